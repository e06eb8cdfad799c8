/*
 * Lookups and formatting shared by the card widgets. Pictures come from the GuiManager,
 * definitions and owned records from the DataManager, and the level requirement from RoleConfig.
 * Absent managers or data show up as null or nullopt, which callers must check.
 */
#include "model/ui/CardView.h"

#include "model/records/RoleConfig.h"
#include "model/state/DataManager.h"
#include "model/ui/GuiManager.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace card_view {

std::optional<engine::Sprite> Picture(std::int32_t id) {
    if (auto* gui = GuiManager::Instance()) return gui->GetCardSpriteByID(id);
    // Without a GuiManager the sprite is loaded by path, "cards/12" for id 12; the grey variant
    // adds an "a".
    return engine::Resources::LoadSprite("cards/" + std::to_string(id));
}

std::optional<engine::Sprite> MonoPicture(std::int32_t id) {
    if (auto* gui = GuiManager::Instance()) return gui->GetCardSpriteMonoByID(id);
    return engine::Resources::LoadSprite("cards/" + std::to_string(id) + "a");
}

std::optional<engine::Sprite> RarityFrame(std::string_view rarity) {
    if (auto* gui = GuiManager::Instance()) return gui->GetSpriteRarity(rarity);
    return std::nullopt;
}

std::optional<engine::Sprite> RarityFrame(const std::optional<std::string>& rarity) {
    if (!rarity) return std::nullopt;
    return RarityFrame(std::string_view(*rarity));
}

Ptr<CardBase> Definition(std::int32_t id) {
    if (auto* data = DataManager::Instance()) return data->GetCardBase(id);
    return nullptr;
}

// Returns the shared record itself, not a copy, so changes made through it reach the player's
// data. Null entries in the list are skipped.
Ptr<UserRoleKV> OwnRecord(std::int32_t id) {
    auto* data = DataManager::Instance();
    if (data == nullptr || !data->User || !data->User->UserRoles) return nullptr;
    auto& roles = *data->User->UserRoles;
    auto found = std::find_if(roles.begin(), roles.end(), [&](const Ptr<UserRoleKV>& r) { return r && r->Base.RoleId == id; });
    return found != roles.end() ? *found : nullptr;
}

std::optional<std::int32_t> ExpNeed(const UserRoleKV& role) {
    return Zentrik::Common::Config::RoleConfig::Instance().ExpNeed(role.Base.Level);
}

// A level without a requirement is never upgradable; the same case shows as a bare count and a
// full bar below.
bool Upgradable(const UserRoleKV& role) {
    auto need = ExpNeed(role);
    return need && role.Base.Exp >= *need;
}

std::string CopiesText(const UserRoleKV& role) {
    auto need = ExpNeed(role);
    if (!need) return std::to_string(role.Base.Exp);
    return std::to_string(role.Base.Exp) + "/" + std::to_string(*need);
}

// Not capped: 7 copies of 10 give 0.7, but 15 of 10 give 1.5.
float CopiesFill(const UserRoleKV& role) {
    auto need = ExpNeed(role);
    if (!need) return 1.0f;
    return static_cast<float>(role.Base.Exp) / static_cast<float>(*need);
}

// Cuts toward zero, so 9.99 becomes 9; infinities and NaN become 0. The clamp comes before the
// cast because converting an out-of-range double to an integer is undefined, and double holds both
// int32 limits exactly where float does not.
std::int64_t WholePrice(float price) {
    if (!std::isfinite(price)) return 0;
    double whole = std::trunc(static_cast<double>(price));
    return static_cast<std::int64_t>(std::clamp(whole, double{std::numeric_limits<std::int32_t>::min()},
                                                double{std::numeric_limits<std::int32_t>::max()}));
}

}  // namespace card_view
