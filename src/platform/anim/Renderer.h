#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {

// A material instance of a renderer: what game code reads and tints. Nothing is drawn.
// Its one colour stands for every colour property (the effects' "_TintColor" among them). The render
// queue orders drawing: higher queues draw later, over lower ones.
struct Material {
    static constexpr int GeometryQueue = 2000;

    std::string Name;
    glm::vec4 Color{1.0f};
    int renderQueue = GeometryQueue;
};

// What draws an object, as state: its own material instances (copied with the object, so tinting
// one object's materials leaves the template's as they were) and whether it is shown.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer&) = default;

    bool Visible = true;
    // The size of the world-space box around what it draws (scene data; nothing measures a mesh).
    glm::vec3 BoundsSize{0.0f};
    std::vector<Material> Materials{Material{}};
};

}  // namespace engine
