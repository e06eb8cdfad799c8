/*
 * Keeps a card's copies and level in step with the current World's RoleConfig: AddExp collects
 * copies in Base.Exp and UpLvl spends them on a level.
 */
#include "model/records/UserRoleKV.h"

#include "model/records/CountAdd.h"
#include "model/records/RoleConfig.h"
#include "platform/core/World.h"

namespace Zentrik::Common::GameLogic {

UserRoleKV::UserRoleKV(ForDecode tag) : GameObj(tag) {}

UserRoleKV::UserRoleKV() {
    Base.UnlockTime = "text";
    Base.UnlockExprires = "text";
}


void UserRoleKV::AddExp(std::int32_t exp) {
    // LEVEL_MAX is 0 before sign-in, so a card at level 0 or above gains nothing until then.
    if (Base.Level >= Config::RoleConfig::Instance().LEVEL_MAX) return;
    if (auto sum = AddCount(Base.Exp, exp, "copies of card " + std::to_string(Base.RoleId))) Base.Exp = *sum;
}

void UserRoleKV::UpLvl() {
    auto& config = Config::RoleConfig::Instance();
    std::int32_t level = Base.Level;
    if (level >= config.LEVEL_MAX) return;
    // A level the copies table does not reach cannot be paid for: the card stays as it is.
    if (level < 0 || static_cast<std::size_t>(level) >= config.LEVELS_EXP.size()) {
        if (auto* world = engine::World::TryCurrent()) {
            world->GetLog().Warning("UpLvl: no copies entry for card level {} (card {})", level, Base.RoleId);
        }
        return;
    }
    // With LEVEL_MAX above 2, a level 1 card holding 300 copies pays 240 by the default table and
    // keeps 60.
    Base.Exp -= config.LEVELS_EXP[static_cast<std::size_t>(level)];
    Base.Level = level + 1;
    Base.Energy = config.ENERGY_MAX;
    // Copies left over at the cap are dropped, and AddExp adds none from there on.
    if (Base.Level == config.LEVEL_MAX) Base.Exp = 0;
}

}  // namespace Zentrik::Common::GameLogic
