/*
 * Keeps a client's own account of what the other participants may do in a match: their elixir, the
 * pace of their units' hits and the points where they may place a unit. StartMatch must run first,
 * since it fills the elixir table that Regenerate raises and Pay draws from. UltimateStarted opens
 * a time window that makes HitInPace count hits per target instead of pacing them. The checks only
 * answer yes or no, and Refuse logs a refusal.
 */
#include "battle/match/PeerChecks.h"

#include "battle/match/gerenciar_jogo1.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider.h"
#include "platform/realtime/RoomClient.h"

#include <algorithm>
#include <array>
#include <cmath>

PeerChecks& PeerChecks::Of(engine::World& world) { return world.Slot<PeerChecks>(); }

// The own user gets no entry, so Pay accepts that id without charging it and ElixirOf gives
// nullopt.
void PeerChecks::StartMatch(const std::vector<std::int32_t>& userIds, std::int32_t ownUserId, float elixir) {
    elixir_.clear();
    pace_.clear();
    ultimates_.clear();
    for (std::int32_t id : userIds) {
        if (id != ownUserId) elixir_[id] = elixir;
    }
}

void PeerChecks::UltimateStarted(const std::string& unit, double now, const glm::vec3& aim, const std::string& target) {
    Ultimate& ultimate = ultimates_[unit];
    ultimate.At = now;
    ultimate.Aim = aim;
    ultimate.Target = target;
    ultimate.Hits.clear();
}

const PeerChecks::Ultimate* PeerChecks::UltimateOf(const std::string& unit, double now) const {
    auto it = ultimates_.find(unit);
    if (it == ultimates_.end() || now < it->second.At || now - it->second.At > kUltimateSeconds) return nullptr;
    return &it->second;
}

// Outside an ultimate, each unit and target pair has an allowance of at most 2 that regains 1 per
// interval, and a hit costs 1. With an interval of 2 s, hits at 0 and 0.5 s pass and leave 0.25;
// one at 1 s finds 0.5 and is refused; one at 2 s finds 1.0 and passes.
bool PeerChecks::HitInPace(const std::string& unit, const std::string& target, double interval, double now) {
    if (auto it = ultimates_.find(unit); it != ultimates_.end() && UltimateOf(unit, now) != nullptr) {
        int& hits = it->second.Hits[target];
        if (hits >= kUltimateHitsPerTarget) return false;
        ++hits;
        return true;
    }
    constexpr double kBunched = 2.0;
    auto [it, fresh] = pace_.try_emplace({unit, target}, Pace{kBunched, now});
    Pace& pace = it->second;
    if (!fresh && interval > 0.0) pace.Allowance = std::min(kBunched, pace.Allowance + (now - pace.At) / interval);
    // Without a positive interval there is nothing to divide by, so the allowance is refilled and
    // the hit passes.
    if (!fresh && interval <= 0.0) pace.Allowance = kBunched;
    // Moves on even when the hit is refused, because the time up to now is already credited and
    // would otherwise count twice.
    pace.At = now;
    if (pace.Allowance < 1.0) return false;
    pace.Allowance -= 1.0;
    return true;
}

void PeerChecks::Regenerate(float amount) {
    // The same tick as the match manager's own: it tests "below 10" before it adds.
    for (auto& [id, value] : elixir_) {
        if (value < 10.0f) value += amount;
    }
}

bool PeerChecks::Pay(std::int32_t userId, float cost) {
    auto it = elixir_.find(userId);
    if (it == elixir_.end()) return true;
    // The sender's clock started a moment apart from ours and its request took a moment to come:
    // one elixir of slack, no more.
    constexpr float kSlack = 1.0f;
    if (it->second + kSlack < cost) return false;
    // The slack is a debt, not a gift per card: with 3.5 elixir a cost of 4 passes and leaves
    // -0.5, after which a cost of 1 is refused.
    it->second -= cost;
    return true;
}

std::optional<float> PeerChecks::ElixirOf(std::int32_t userId) const {
    auto it = elixir_.find(userId);
    if (it == elixir_.end()) return std::nullopt;
    return it->second;
}

void PeerChecks::Refuse(engine::World& world, std::string_view what, std::string_view reason, int actor,
                        const std::string& detail) {
    const std::string& room = engine::realtime::RoomClient::Of(world).RoomName();
    if (room != room_) {
        room_ = room;
        logged_.clear();
    }
    // The detail is not part of the key, so only the first one per actor, what and reason is
    // logged in a room.
    if (!logged_.emplace(std::string(what) + "/" + std::string(reason), actor).second) return;
    world.GetLog().Error("{} of participant {} refused: {} (further ones like it are dropped unlogged)", what, actor, detail);
}

namespace {

// Compares the footprint only: height is ignored and the edges count as inside.
bool Within(const engine::Entity* area, const glm::vec3& pos) {
    if (area == nullptr) return false;
    const auto* collider = area->GetComponent<engine::Collider>();
    if (collider == nullptr) return false;
    const engine::Bounds b = collider->GetBounds();
    return pos.x >= b.Min.x && pos.x <= b.Max.x && pos.z >= b.Min.z && pos.z <= b.Max.z;
}

}  // namespace

bool PeerChecks::PlaceOpen(engine::World& world, const gerenciar_jogo1& match, std::string_view team, const glm::vec3& pos) {
    // NaN fails every comparison in Within, so no closed area would catch it.
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) return false;
    if (engine::Entity* ground = world.Find("Ground"); ground != nullptr && !Within(ground, pos)) return false;
    // Closed to both teams while they stand: the towers, the river and the back wall.
    static constexpr std::array<std::string_view, 10> kClosed = {
        "enemyRight", "enemyLeft", "enemyMain", "PlayerRight", "PlayerLeft",
        "PlayerMain", "areaRiverLock", "areaRiverLock1", "areaRiverLock2", "walllock"};
    for (std::string_view name : kClosed) {
        engine::Entity* area = world.Find(std::string(name));
        if (area != nullptr && area->ActiveInHierarchy() && Within(area, pos)) return false;
    }
    // The other half's lock area as the team's own client shows it: which one depends on the
    // other side's fallen side towers. The master hides the areas that close its own half, so
    // they count whether shown here or not.
    const bool enemy = team == "Enemy";
    // An active object here marks a fallen tower: for "Enemy", dest1a active and dest1b not
    // selects AreaLockLeftEnemy.
    const auto& towerA = enemy ? match.dest1a : match.dest2a;
    const auto& towerB = enemy ? match.dest1b : match.dest2b;
    const bool aDown = towerA && towerA->ActiveInHierarchy();
    const bool bDown = towerB && towerB->ActiveInHierarchy();
    const auto& lock = !aDown && !bDown ? (enemy ? match.AreaLockFullEnemy : match.AreaLockFullPlayer)
                       : aDown && !bDown ? (enemy ? match.AreaLockLeftEnemy : match.AreaLockLeftPlayer)
                       : !aDown && bDown ? (enemy ? match.AreaLockRightEnemy : match.AreaLockRightPlayer)
                                         : (enemy ? match.AreaLockEndEnemy : match.AreaLockEndPlayer);
    return !(lock && Within(lock.Get(), pos));
}
