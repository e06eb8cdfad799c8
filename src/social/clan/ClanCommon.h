#pragma once

#include "model/records/Clan.h"
#include "model/records/UserGameKV.h"
#include "platform/core/DateTime.h"
#include "platform/core/Handle.h"
#include "platform/storage/Resources.h"

#include <optional>
#include <string>
#include <string_view>

class DataManager;
class GameServerClient;
namespace engine {
class Entity;
class World;
}  // namespace engine

// What the clan screens share: the client state, the game-server client, toasts, the click sound,
// the member roles and the clan-chest countdown.
namespace clan_common {

using Clan = Zentrik::Common::GameLogic::Clan;
using UserGameKV = Zentrik::Common::GameLogic::UserGameKV;

inline constexpr int kMaxMembers = 10;

DataManager* Data();
// Null while there is no game-server client: the request is then dropped, as any request is while
// the connection is down.
GameServerClient* Net();
// A floating message with the text of an id.
void Toast(std::string_view id);
void Click();
bool IsActive(const engine::Handle<engine::Entity>& object);

// The signed-in player's values (0 or empty without a player).
int OwnClanID();
int OwnId();
std::string OwnNick();

// Opens one of the player's clan chests (UserBase.Chest5): one fewer locally, the chest-opening
// screen on the clan chest's template returning to "menu", and the open request (8, 0, not paid
// with gold, 0), whose reply replaces the player. False, with nothing done, when Chest5 is 0.
bool OpenClanChest();

// The flag of a country name (the flag of "XX" for a name the country table lacks).
std::optional<engine::Sprite> FlagOf(std::string_view countryName);
// The rank medal of a 0-based place; none past the medals.
std::optional<engine::Sprite> Medal(int index);

// 1 for the clan's leader, else 2 for its co-leader, else 0.
int Role(const Clan& clan, const UserGameKV& member);

// The countdown to a clan chest's date (a text; one without a time zone counts as UTC), against
// the device's local now. None, logged, for a text that is not a date and time.
std::optional<engine::TimeSpan> ChestSpan(engine::World& world, std::string_view timeChest);
// "{0} d " "{0} h " "{0} m" of the whole days, hours and minutes; zero parts left out.
std::string ChestLabel(const engine::TimeSpan& span);
// The time has passed by one second or more: some component is negative.
bool ChestOver(const engine::TimeSpan& span);

}  // namespace clan_common
