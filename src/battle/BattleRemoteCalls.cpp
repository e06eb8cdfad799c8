#include "battle/BattleRemoteCalls.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

using engine::realtime::RemoteCallRule;
using engine::realtime::RoomValue;
using engine::realtime::RoomValueKind;
using engine::realtime::RoomValues;
using engine::realtime::RpcTarget;

namespace {

constexpr RoomValueKind kInt = RoomValueKind::Int;
constexpr RoomValueKind kFloat = RoomValueKind::Float;
constexpr RoomValueKind kBool = RoomValueKind::Bool;
constexpr RoomValueKind kString = RoomValueKind::String;
constexpr RoomValueKind kVector3 = RoomValueKind::Vector3;
constexpr RoomValueKind kQuaternion = RoomValueKind::Quaternion;
// The calls that only the master client sends (its clock, the units' identity and deaths, the
// relayed ultimate, the lobby's start, the friendly room's load, the draft's card lists). From
// anyone else they are dropped at their place in the room's order, on every client.
constexpr std::array<std::string_view, 7> kMasterOnly = {
    battle_call::SyncTimeGamePlay, battle_call::SetPlayerDataNet, battle_call::PlayDieAnim,
    battle_call::AnimKichHoatTuyetKy, battle_call::PrepareLoad, battle_call::LoadGame, battle_call::SendListCard};

RemoteCallRule Rule(std::string_view method, RpcTarget target, std::vector<RoomValueKind> args) {
    const bool master = std::find(kMasterOnly.begin(), kMasterOnly.end(), method) != kMasterOnly.end();
    return {std::string(method), target, std::move(args),
            master ? RemoteCallRule::Senders::MasterClient : RemoteCallRule::Senders::Anyone};
}

const std::vector<RemoteCallRule>& Rules() {
    static const std::vector<RemoteCallRule> rules = {
        Rule(battle_call::SpawnPlayer, RpcTarget::MasterClient, {kInt, kString, kVector3}),
        Rule(battle_call::SpawnEnemy, RpcTarget::MasterClient, {kInt, kString, kVector3}),
        Rule(battle_call::SyncTimeGamePlay, RpcTarget::Others, {kFloat}),
        Rule(battle_call::SetPlayerDataNet, RpcTarget::AllBuffered, {kString, kString, kInt}),
        Rule(battle_call::ApplayDamage, RpcTarget::All, {kInt, kVector3, kString, kBool}),
        Rule(battle_call::PlayDieAnim, RpcTarget::AllBuffered, {}),
        Rule(battle_call::CallReadyTuyetKy, RpcTarget::MasterClient, {kVector3, kVector3}),
        Rule(battle_call::AnimKichHoatTuyetKy, RpcTarget::All, {kVector3, kVector3}),
        Rule(battle_call::ShowEmotion, RpcTarget::All, {kString, kString}),
        Rule(battle_call::MyLoadFinish, RpcTarget::All, {kString}),
        Rule(battle_call::InitTeamInfo, RpcTarget::AllBuffered, {kString, kString, kInt, kInt, kInt}),
        Rule(battle_call::PrepareLoad, RpcTarget::AllBuffered, {}),
        Rule(battle_call::LoadGame, RpcTarget::All, {}),
        Rule(battle_call::SetCardUser, RpcTarget::AllBuffered, {kInt, kInt, kInt}),
        Rule(battle_call::SendListCard, RpcTarget::AllBuffered, {kString}),
    };
    return rules;
}

template <typename T>
const T* Item(const RoomValues& values, std::size_t i) {
    return i < values.size() ? std::get_if<T>(&values[i]) : nullptr;
}

}  // namespace

std::span<const RemoteCallRule> BattleRemoteCalls() { return Rules(); }

void InstallBattleRemoteCalls(engine::realtime::RoomClient& room) { room.AddCallRules(BattleRemoteCalls()); }

std::string UnitResourcePath(std::string_view resource) { return "Heroes/" + std::string(resource); }

std::string UnitObjectName(std::string_view team, std::string_view resource, int counter) {
    bool player = team == kTeamPlayer;
    return std::string(player ? "Player_" : "Enemy_") + std::string(resource) + (player ? "_pindex" : "_eindex") +
           std::to_string(counter);
}

RoomValues UnitInstantiationData::ToValues() const { return {Team, Resource, Index, OwnerId}; }

std::optional<UnitInstantiationData> UnitInstantiationData::Read(const RoomValues& values, bool conquest) {
    if (conquest && engine::realtime::HasKinds(values, {kString, kString, kInt})) {
        return UnitInstantiationData{*Item<std::string>(values, 0), *Item<std::string>(values, 1),
                                     *Item<std::int32_t>(values, 2), 0};
    }
    if (!engine::realtime::HasKinds(values, {kString, kString, kInt, kInt})) return std::nullopt;
    return UnitInstantiationData{*Item<std::string>(values, 0), *Item<std::string>(values, 1),
                                 *Item<std::int32_t>(values, 2), *Item<std::int32_t>(values, 3)};
}

RoomValues AttackInstantiationData::ToValues() const {
    return {CasterTeam, CasterName, AimPoint, TargetName, Damage, OwnerId};
}

RoomValues AttackInstantiationData::ToTownValues() const { return {CasterTeam, CasterName, AimPoint, TargetName, Damage}; }

std::optional<AttackInstantiationData> AttackInstantiationData::Read(const RoomValues& values, bool conquest) {
    if (conquest && engine::realtime::HasKinds(values, {kString, kString, kVector3, kString, kInt})) {
        return AttackInstantiationData{*Item<std::string>(values, 0), *Item<std::string>(values, 1),
                                       *Item<glm::vec3>(values, 2),   *Item<std::string>(values, 3),
                                       *Item<std::int32_t>(values, 4), 0};
    }
    if (!engine::realtime::HasKinds(values, {kString, kString, kVector3, kString, kInt, kInt})) return std::nullopt;
    return AttackInstantiationData{*Item<std::string>(values, 0), *Item<std::string>(values, 1),
                                   *Item<glm::vec3>(values, 2),   *Item<std::string>(values, 3),
                                   *Item<std::int32_t>(values, 4), *Item<std::int32_t>(values, 5)};
}

std::optional<std::int32_t> InstantiationOwnerId(const RoomValues& values) {
    if (values.size() <= 3) return std::nullopt;
    // The text form of item 3: an int reads as itself; a name is text.
    if (const auto* id = Item<std::int32_t>(values, 3)) return *id;
    if (const auto* text = Item<std::string>(values, 3)) {
        std::int32_t parsed = 0;
        const char* end = text->data() + text->size();
        auto [stop, ec] = std::from_chars(text->data(), end, parsed);
        if (!text->empty() && ec == std::errc() && stop == end) return parsed;
    }
    if (const auto* id = Item<std::int32_t>(values, 5)) return *id;
    return std::nullopt;
}

std::span<const RoomValueKind> UnitSyncStreamKinds(bool hasAgent) {
    static constexpr RoomValueKind kinds[] = {kVector3, kQuaternion, kFloat, kInt, kInt, kBool};
    return std::span<const RoomValueKind>(kinds, hasAgent ? 6 : 5);
}

std::span<const RoomValueKind> UnitStatsStreamKinds() {
    static constexpr RoomValueKind kinds[] = {kInt, kInt, kInt, kFloat, kFloat};
    return kinds;
}
