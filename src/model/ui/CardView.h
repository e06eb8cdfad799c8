#pragma once

#include "model/records/CardBase.h"
#include "model/records/UserRoleKV.h"
#include "platform/storage/Resources.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What every card screen reads the same way: pictures through the shared UI component (straight
// from the resources while it is absent), the definition, the player's own record of a card, the
// copies a record needs, and texts by id.
namespace card_view {

using Zentrik::Common::Ptr;
using Zentrik::Common::GameLogic::UserRoleKV;

std::optional<engine::Sprite> Picture(std::int32_t id);      // "cards/<id>"
std::optional<engine::Sprite> MonoPicture(std::int32_t id);  // "cards/<id>a"
std::optional<engine::Sprite> RarityFrame(std::string_view rarity);
std::optional<engine::Sprite> RarityFrame(const std::optional<std::string>& rarity);

Ptr<CardBase> Definition(std::int32_t id);
// The first owned record of the card in the player's cards; null when not owned.
Ptr<UserRoleKV> OwnRecord(std::int32_t id);
// The copies the record's level needs; none for a level the table lacks.
std::optional<std::int32_t> ExpNeed(const UserRoleKV& role);
// Whether the copies reach the level's need; a level without an entry is not upgradable.
bool Upgradable(const UserRoleKV& role);
// "12/20", or the copies alone when the level has no entry.
std::string CopiesText(const UserRoleKV& role);
// The copies bar's fill: copies / need, full when the level has no entry.
float CopiesFill(const UserRoleKV& role);

// A card's price as the shop counts it: the float truncated toward zero to a whole number, kept
// inside 32 bits (the card database is outside data); not a number counts as 0.
std::int64_t WholePrice(float price);

}  // namespace card_view
