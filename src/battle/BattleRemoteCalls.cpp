#include "battle/BattleRemoteCalls.h"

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
constexpr auto kAnyone = RemoteCallRule::Senders::Anyone;
constexpr auto kMaster = RemoteCallRule::Senders::MasterClient;

const std::vector<RemoteCallRule>& Rules() {
    static const std::vector<RemoteCallRule> rules = {
        {std::string(battle_call::SpawnPlayer), RpcTarget::MasterClient, {kInt, kString, kVector3}, kAnyone},
        {std::string(battle_call::SpawnEnemy), RpcTarget::MasterClient, {kInt, kString, kVector3}, kAnyone},
        {std::string(battle_call::SyncTimeGamePlay), RpcTarget::Others, {kFloat}, kMaster},
        {std::string(battle_call::SetPlayerDataNet), RpcTarget::AllBuffered, {kString, kString, kInt}, kMaster},
        {std::string(battle_call::ApplayDamage), RpcTarget::All, {kInt, kVector3, kString, kBool}, kAnyone},
        {std::string(battle_call::PlayDieAnim), RpcTarget::AllBuffered, {}, kMaster},
        {std::string(battle_call::CallReadyTuyetKy), RpcTarget::MasterClient, {kVector3, kVector3}, kAnyone},
        {std::string(battle_call::AnimKichHoatTuyetKy), RpcTarget::All, {kVector3, kVector3}, kMaster},
        {std::string(battle_call::ShowEmotion), RpcTarget::All, {kString, kString}, kAnyone},
        {std::string(battle_call::MyLoadFinish), RpcTarget::All, {kString}, kAnyone},
        {std::string(battle_call::InitTeamInfo), RpcTarget::AllBuffered, {kString, kString, kInt, kInt, kInt}, kAnyone},
        {std::string(battle_call::PrepareLoad), RpcTarget::AllBuffered, {}, kMaster},
        {std::string(battle_call::LoadGame), RpcTarget::All, {}, kAnyone},
        {std::string(battle_call::SetCardUser), RpcTarget::AllBuffered, {kInt, kInt, kInt}, kAnyone},
        {std::string(battle_call::SendListCard), RpcTarget::AllBuffered, {kString}, kMaster},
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
