#pragma once

#include "battle/units/UnitServices.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Entity;
}  // namespace engine

// The kinds of aim indicator: how the aimed point and rotation follow the finger.
enum class eTypeIndector : int { range = 0, cone = 1, line = 2, projecttile = 3 };

// The aim indicator of a unit's ultimate: a ground decal under the unit that follows the finger
// while the skill icon is held. Each physics step it turns its pivot toward the touch point, moves
// its target marker and keeps the aimed point and rotation that a cast sends. It is off until the
// icon is pressed, so its values stay as they were last set.
class controlindector : public SkillAim {
public:
    controlindector() = default;
    controlindector(const controlindector&) = default;

    // Touch motion is ignored this long after Show.
    static constexpr float kHoldOffSeconds = 0.5f;
    // The ground ray: its length and the one layer it meets.
    static constexpr float kRayLength = 300.0f;
    static constexpr const char* kGroundLayer = "Minimap";
    // How far ahead of the pivot a built cone's marker stands.
    static constexpr float kConeReach = 3.0f;

    eTypeIndector TypeIndector = eTypeIndector::range;
    // The pivot turned toward the touch point; its height is the flattening height.
    engine::Handle<engine::Entity> Player;
    // The target marker (needed by cone and line indicators).
    engine::Handle<engine::Entity> SkillTarget;
    bool isControl = true;
    glm::vec3 posTarget{0.0f};
    glm::vec3 RotTarget{0.0f};
    std::vector<engine::Handle<engine::Entity>> listShow;
    bool WaitForDelay = true;
    // Game-clock seconds of the last Show.
    float timeStart = 0.0f;

    void Show();
    // The ground point under the pointer, or the zero vector when the ray meets no ground.
    glm::vec3 Get3DMousePosition() const;
    glm::vec3 FlattenVector(const glm::vec3& target) const;
    // Whether the first touch is moving, once the hold-off is over.
    bool HasMouseMoved() const;

    glm::vec3 AimPoint() const override { return posTarget; }
    glm::vec3 AimRotation() const override { return RotTarget; }

    void Start() override;
    void FixedUpdate() override;
    void OnCopied(const engine::CopyMap& map) override;

    // Builds an indicator of `kind` on a new, inactive child of a unit's object and makes it the
    // unit's aim indicator: a pivot with its aim decal, a target marker, and for a line the arrow.
    static controlindector& Build(engine::Entity& unit, eTypeIndector kind);

private:
    void ShowParts();
};
