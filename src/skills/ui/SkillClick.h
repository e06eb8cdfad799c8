#pragma once

#include "battle/units/UnitServices.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerEvents.h"

#include <vector>

namespace engine {
class Collider;
class Entity;
}  // namespace engine

class CharacterControl;
class controlindector;

// The skill icon that floats over a hero of the local player, on the icon's child "Icon".
// Pressing it shows the hero's aim indicator, dragging aims, releasing settles the target by the
// skill's target kind, spends the skill mana and asks the hero to cast. While an enemy-target
// skill is aimed, the enemy nearest the marker wears the battle's selection effect.
class SkillClick : public engine::Component,
                   public SkillIconRole,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler {
public:
    SkillClick() = default;
    SkillClick(const SkillClick&) = default;

    // Enemies this near the marker count as aimed at.
    static constexpr float kMarkerRadius = 1.5f;

    engine::Handle<CharacterStats> Stats;

    void SetRole(CharacterStats& statsRole) override;
    void ActiveSkill();

    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;
    void Update() override;
    const engine::CallTable* Callables() const override;

private:
    CharacterControl* Control() const;
    controlindector* Indicator() const;
    // The battle units of the other team among `colliders`, in their order.
    std::vector<engine::Collider*> Enemies(const std::vector<engine::Collider*>& colliders) const;
    engine::Collider* NearestEnemyToMarker(const controlindector& indicator) const;
    void SearchWithoutMarker(CharacterControl& control, controlindector& indicator);
    void SearchAtMarker(CharacterControl& control, controlindector& indicator);
    void SpendAndCast(CharacterControl& control);
    void Hide();
};
