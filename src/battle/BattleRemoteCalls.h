#pragma once

#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomValue.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What battle clients send one another through the room layer: the remote calls (name, target,
// arguments, who may send them), the two instantiation-data layouts, unit object names and the
// unit state streams.

namespace battle_call {
inline constexpr std::string_view SpawnPlayer = "SpawnPlayer";
inline constexpr std::string_view SpawnEnemy = "SpawnEnemy";
inline constexpr std::string_view SyncTimeGamePlay = "SyncTimeGamePlay";
inline constexpr std::string_view SetPlayerDataNet = "SetPlayerDataNet";
inline constexpr std::string_view ApplayDamage = "ApplayDamage";
inline constexpr std::string_view PlayDieAnim = "PlayDieAnim";
inline constexpr std::string_view CallReadyTuyetKy = "CallReadyTuyetKy";
inline constexpr std::string_view AnimKichHoatTuyetKy = "AnimKichHoatTuyetKy";
inline constexpr std::string_view ShowEmotion = "ShowEmotion";
inline constexpr std::string_view MyLoadFinish = "MyLoadFinish";
inline constexpr std::string_view InitTeamInfo = "InitTeamInfo";
inline constexpr std::string_view PrepareLoad = "PrepareLoad";
inline constexpr std::string_view LoadGame = "LoadGame";
inline constexpr std::string_view SetCardUser = "SetCardUser";
inline constexpr std::string_view SendListCard = "SendListCard";
}  // namespace battle_call

// Every remote call of the battle. Calls that only the master client may send are dropped from
// anyone who was not master when the call took its place in the room's order.
std::span<const engine::realtime::RemoteCallRule> BattleRemoteCalls();
// Puts the battle's rules into a World's room layer.
void InstallBattleRemoteCalls(engine::realtime::RoomClient& room);

// Teams.
inline constexpr std::string_view kTeamPlayer = "Player";
inline constexpr std::string_view kTeamEnemy = "Enemy";

// "Heroes/" + resource name: where units are created from.
std::string UnitResourcePath(std::string_view resource);
// "Player_" + resource + "_pindex" + n, or "Enemy_" + resource + "_eindex" + n, where n is the
// team's unit counter before the spawn (0 for a team's first unit).
std::string UnitObjectName(std::string_view team, std::string_view resource, int counter);

// The data a unit is created with: team, resource name, its index within the team counted from 1
// (the counter before the spawn plus 1), and the owner's user id. A unit of a conquest has no
// owner id (three values).
struct UnitInstantiationData {
    std::string Team;
    std::string Resource;
    std::int32_t Index = 0;
    std::int32_t OwnerId = 0;

    engine::realtime::RoomValues ToValues() const;
    // Nullopt unless the values are exactly string, string, int, int; in a conquest also string,
    // string, int (OwnerId 0).
    static std::optional<UnitInstantiationData> Read(const engine::realtime::RoomValues& values, bool conquest = false);
};

// The data an attack, skill, death-skill or projectile object is created with. A town tower's
// shot has no owner id (five values).
struct AttackInstantiationData {
    std::string CasterTeam;
    std::string CasterName;
    glm::vec3 AimPoint{0.0f};
    std::string TargetName;  // empty (or "NoTarget") without a target
    std::int32_t Damage = 0;
    std::int32_t OwnerId = 0;

    engine::realtime::RoomValues ToValues() const;
    // The five values of a town tower's shot: OwnerId left out.
    engine::realtime::RoomValues ToTownValues() const;
    // Nullopt unless the values are exactly string, string, vector3, string, int, int; in a
    // conquest also the first five alone (OwnerId 0).
    static std::optional<AttackInstantiationData> Read(const engine::realtime::RoomValues& values, bool conquest = false);
    // Whether the target name names no object (empty or "NoTarget").
    bool HasNoTarget() const { return TargetName.empty() || TargetName == "NoTarget"; }
};

// The owner's user id from data of either layout: item 3 when its text form is a 32-bit integer
// (unit data), item 5 otherwise (attack data). Nullopt when the item it names is missing or not an int.
std::optional<std::int32_t> InstantiationOwnerId(const engine::realtime::RoomValues& values);

// The value kinds of the unit state streams, in order. The sync stream carries the navigation
// agent's enabled flag only when the unit has an agent.
std::span<const engine::realtime::RoomValueKind> UnitSyncStreamKinds(bool hasAgent);
std::span<const engine::realtime::RoomValueKind> UnitStatsStreamKinds();
