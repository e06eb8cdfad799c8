#pragma once

#include "platform/anim/Renderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <vector>

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// A line through a list of points, as state: its colour and width run from the first point to the
// last; points are in world space unless told otherwise. Nothing is drawn.
class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    bool useWorldSpace = true;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // New points start at the origin; a negative count is taken as 0.
    void SetPositionCount(int count) { points_.resize(count > 0 ? static_cast<std::size_t>(count) : 0u); }
    // An index outside the points is ignored (and reads the origin).
    void SetPosition(int index, const glm::vec3& position) {
        if (index >= 0 && index < positionCount()) points_[static_cast<std::size_t>(index)] = position;
    }
    glm::vec3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? points_[static_cast<std::size_t>(index)] : glm::vec3(0.0f);
    }
    void SetPositions(const std::vector<glm::vec3>& positions) { points_ = positions; }
    const std::vector<glm::vec3>& Positions() const { return points_; }

private:
    std::vector<glm::vec3> points_;
};

}  // namespace engine
