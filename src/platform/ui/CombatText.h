#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace engine::ui {

// Where a floating number drifts: 0 left and down, 1 right and down, 2 up, 3 down, 4 left,
// 5 right, 6 left and up, 7 right and up. Other values drift up.
enum class CombatTextMotion { LeftDown = 0, RightDown, Up, Down, Left, Right, LeftUp, RightUp };

struct CombatTextSpec {
    std::string Text;
    // The bounds it appears over (world space): it starts at their top centre.
    glm::vec3 BoundsCenter{0.0f};
    glm::vec3 BoundsSize{0.0f};
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    int FontSize = 20;
    // World units per second along the motion's direction.
    float Speed = 10.0f;
    // Added to the vertical speed each second, times ScaleFactor.
    float VerticalAcceleration = 0.0f;
    float ScaleFactor = 1.0f;
    int Motion = 2;
    float LifeTime = 1.0f;
};

// Floating combat text as state: each shown text moves, fades (alpha falls from 1 to 0 over its
// life) and is gone after its life time, on the game clock. Tests read the live texts.
class CombatText {
public:
    struct Entry {
        std::uint64_t Id;
        CombatTextSpec Spec;
        glm::vec3 Position;
        glm::vec3 Velocity;
        float Age = 0.0f;
        float Alpha = 1.0f;
    };

    static CombatText& Of(World& world);

    std::uint64_t Show(CombatTextSpec spec);
    const std::vector<Entry>& Live() const { return live_; }
    void Clear() { live_.clear(); }
    static glm::vec3 Direction(int motion);

private:
    void Advance(float dt);

    World* world_ = nullptr;
    std::vector<Entry> live_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine::ui
