#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace engine::ui {

// What labels and images share: a colour (red, green, blue, alpha in 0..1) and whether the
// pointer can hit it. Only objects with a graphic that is a raycast target are found under the
// pointer.
class Graphic : public Component {
public:
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget_ = true;
};

namespace colors {
inline constexpr glm::vec4 White{1, 1, 1, 1};
inline constexpr glm::vec4 Black{0, 0, 0, 1};
inline constexpr glm::vec4 Red{1, 0, 0, 1};
inline constexpr glm::vec4 Green{0, 1, 0, 1};
inline constexpr glm::vec4 Yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr glm::vec4 Clear{0, 0, 0, 0};
}  // namespace colors

}  // namespace engine::ui
