// Effects on a battle unit: timed buffs, instant effects and stuns.
//
// Least form: a unit takes no buffs and is never stunned yet; ResetAllBuff clears the marks.
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"

void CharacterControl::SetBuff_Effect(engine::Entity* /*buffPrefab*/, float /*fTime*/, float /*fValue*/, float /*ad*/) {}

void CharacterControl::SetStun_Effect(engine::Entity* /*stunPrefab*/, float /*fTime*/, float /*fValue*/) {}

void CharacterControl::SetSlow_Effect(engine::Entity* /*slowPrefab*/, float /*fTime*/, float /*fValue*/) {}

void CharacterControl::SetDot_Effect(engine::Entity* /*dotPrefab*/, float /*fTime*/, float /*fValue*/) {}

bool CharacterControl::IsStun() const { return static_cast<bool>(StunEffect); }

void CharacterControl::ResetAllBuff() {
    BuffGiam50SatThuong = false;
    BuffHealthSecond = false;
    DownHealth = false;
    ValueBuff = 0.0f;
    if (PlayerStats) PlayerStats->HitSpeedAdd = 1.0f;
}

void CharacterControl::GotHit(float /*time*/) {}

void CharacterControl::UpdateBuffs() {}
