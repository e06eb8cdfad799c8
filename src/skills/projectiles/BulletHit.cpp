// What a shot's hit does to a unit: the damage request and the buff record.
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "battle/units/UnitServices.h"
#include "platform/realtime/RoomView.h"
#include "skills/projectiles/Bullet.h"

template <typename State, typename Effect>
void BulletRoot<State, Effect>::RequestDamage(std::int32_t dmg) {
    engine::Transform* aimed = target.Get();
    if (aimed == nullptr) return;
    auto* stats = aimed->GetEntity().GetComponent<CharacterStats>();
    auto* building = stats == nullptr ? aimed->GetEntity().GetComponent<TownBuildingDamage>() : nullptr;
    if (stats == nullptr && building == nullptr) return;
    // Every client shows its copy of a networked shot; only the creator's copy asks for the damage.
    auto* view = GetComponent<engine::realtime::RoomView>();
    if (view != nullptr && view->ViewId() != 0 && !view->IsMine()) return;
    if (building != nullptr) {
        // A town building in a conquest: its hit points go down here, on the shot's own copy.
        building->DealDamage(dmg);
        return;
    }
    engine::Transform* shooter = player.Get();
    stats->DealDamage(dmg, glm::vec3(0.0f), shooter != nullptr ? shooter->GetEntity().Name() : std::string(), bShowDmg);
}

template void BulletRoot<BulletState, ParticlesEffect>::RequestDamage(std::int32_t);
template void BulletRoot<BulletState1, ParticlesEffect1>::RequestDamage(std::int32_t);

void Bullet1::CheckBuff(engine::Entity* objtarget, float ad) { ApplyBuffDebuff(buffDebuff, objtarget, ad); }
