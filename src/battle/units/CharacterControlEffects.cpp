// Effects on a battle unit: one timed buff at a time, named by its template (damage cut, attack
// and walk speed, heal or hurt every second), instant heals, and stuns that freeze the unit.
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "battle/units/UnitMath.h"
#include "platform/core/World.h"

#include <cstdint>
#include <limits>

namespace {

constexpr float kTickSeconds = 1.0f;

std::int32_t SaturatingAdd(std::int32_t hp, std::int32_t amount) {
    std::int64_t result = static_cast<std::int64_t>(hp) + amount;
    if (result > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (result < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(result);
}

// A copy of an effect template named like it, on the anchor at its origin, gone after `seconds`.
engine::Entity* AttachEffect(engine::World& world, engine::Entity& prefab, engine::Entity* anchor, float seconds) {
    engine::Entity* copy = world.Instantiate(prefab);
    if (copy == nullptr) return nullptr;
    copy->SetName(prefab.Name());
    engine::Transform& t = copy->GetTransform();
    if (anchor != nullptr) t.SetParent(&anchor->GetTransform(), true);
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    world.Destroy(*copy, seconds);
    return copy;
}

}  // namespace

void CharacterControl::SetBuff_Effect(engine::Entity* buffPrefab, float fTime, float fValue, float ad) {
    if (!BuffPos || buffPrefab == nullptr) return;
    engine::World& world = GetWorld();
    CharacterStats* stats = PlayerStats ? PlayerStats.Get() : GetComponent<CharacterStats>();
    const std::string& name = buffPrefab->Name();
    if (fTime == 0.0f) {
        // Instant effects change the HP held here; elsewhere the owner's next stream overwrites it.
        if (stats == nullptr) return;
        if (name == "BuffHealthOneTime") {
            stats->HP = SaturatingAdd(stats->HP, unit_math::TruncToInt(fValue / 100.0f * static_cast<float>(stats->MaxHP)));
        } else if (name == "dmgtohp") {
            const std::int32_t amount = unit_math::TruncToInt(fValue * ad);
            stats->HP = SaturatingAdd(stats->HP, amount);
            world.GetLog().Info("{} dmg to hp {}", GetEntity().Name(), amount);
        }
        return;
    }
    if (BuffEffect) world.Destroy(*BuffEffect);
    BuffEffect = nullptr;
    ResetAllBuff();
    TimeEndBuff = fTime;
    TimeStartBuff = world.GetTime().Seconds();
    engine::Entity* copy = AttachEffect(world, *buffPrefab, BuffPos.Get(), fTime);
    if (copy == nullptr) return;
    BuffEffect = copy;
    if (name == "giam50satthuong") {
        BuffGiam50SatThuong = true;
        ValueBuff = fValue;
    } else if (name == "x2SpeedAtk") {
        if (stats != nullptr) stats->HitSpeedAdd = 2.0f;
    } else if (name == "downSpeedx2") {
        if (stats != nullptr) stats->HitSpeedAdd = 0.5f;
    } else if (name == "buffhealth3s") {
        BuffHealthSecond = true;
    } else if (name == "downhealth") {
        DownHealth = true;
        ValueBuff = fValue * ad;
    } else if (name == "stun") {
        StunEffect = copy;
    }
}

void CharacterControl::SetStun_Effect(engine::Entity* stunPrefab, float fTime, float /*fValue*/) {
    if (stunPrefab == nullptr) return;
    engine::World& world = GetWorld();
    world.GetLog().Info("add stun");
    StunTime = fTime;
    // A newer stun takes the reference; an older one runs out on its own timer.
    StunEffect = AttachEffect(world, *stunPrefab, BuffPos.Get(), StunTime);
}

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

void CharacterControl::UpdateBuffs() {
    if (TimeStartBuff == 0.0f) return;
    const float now = GetWorld().GetTime().Seconds();
    CharacterStats* stats = PlayerStats.Get();
    // The tick clock is shared by every buff: a new buff's first tick comes a second after the
    // previous tick of any buff.
    if ((BuffHealthSecond || DownHealth) && now - TimeCheckBuff >= kTickSeconds) {
        if (IsMine() && stats != nullptr) {
            if (BuffHealthSecond) {
                const std::int32_t heal = unit_math::TruncToInt(static_cast<float>(stats->MaxHP) * 0.1f);
                stats->DealDamage(-heal, glm::vec3(0.0f), GetEntity().Name(), false);
            } else {
                stats->DealDamage(unit_math::TruncToInt(ValueBuff), glm::vec3(0.0f), "buff", false);
            }
        }
        TimeCheckBuff = now;
    }
    if (now - TimeStartBuff >= TimeEndBuff) {
        ResetAllBuff();
        TimeStartBuff = 0.0f;
    }
}
