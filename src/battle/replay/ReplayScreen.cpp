#include "battle/replay/ReplayScreen.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/BattleScenes.h"
#include "battle/match/BattleResources.h"
#include "model/stores/SaveData.h"
#include "platform/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace {

using Zentrik::Common::GameLogic::BaseReplay;
using nlohmann::json;

// Elixir as a real battle gives it to one player (the match manager's rules): 5 on the first
// frame, at most 0.05 every 0.1 s (0.25 a second, doubled in the last minute and in overtime) while
// below 10. The clock is set back to 0 two seconds after the first frame; those two seconds give
// their half elixir before the clock's zero. Steps carry whole seconds, which a second of regeneration
// per spawn covers, with the one elixir of slack the master allows its guests.
constexpr double kStartElixir = 5.0 + 2 * 0.25;
constexpr double kMaxElixir = 10.05;
constexpr double kSlack = 1.0;
constexpr double Regeneration(std::int64_t second) { return second >= 120 ? 0.5 : 0.25; }

// The field as the battle scenes' layout lays it out: the ground's box, its place summed over its
// parents (the arena's objects are not turned).
struct Field {
    double MinX, MaxX, MinY, MaxY, MinZ, MaxZ;
    bool Holds(const BaseReplay& step) const {
        return step.posX_Spawn >= MinX && step.posX_Spawn <= MaxX && step.posY_Spawn >= MinY &&
               step.posY_Spawn <= MaxY && step.posZ_Spawn >= MinZ && step.posZ_Spawn <= MaxZ;
    }
};

std::optional<double> Number(const json& item, const char* key, std::size_t index) {
    auto it = item.find(key);
    if (it == item.end() || !it->is_array() || it->size() != 3 || !(*it)[index].is_number()) return std::nullopt;
    const double v = (*it)[index].get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<Field> FieldOf(engine::World& world) {
    auto layout = LoadBattleJson(world, BattleScenes::LayoutResource, "replay");
    if (!layout || !layout->contains("objects") || !(*layout)["objects"].is_array()) return std::nullopt;
    const json& objects = (*layout)["objects"];
    // A name's first object, as the scene reaches it.
    std::map<std::string, const json*, std::less<>> byName;
    for (const auto& item : objects) {
        auto name = item.find("name");
        if (name != item.end() && name->is_string()) byName.emplace(name->get<std::string>(), &item);
    }
    auto ground = byName.find("Ground");
    if (ground == byName.end()) return std::nullopt;
    double centre[3] = {0, 0, 0};
    const json* at = ground->second;
    for (std::size_t hops = 0; at != nullptr && hops <= objects.size(); ++hops) {
        for (std::size_t i = 0; i < 3; ++i) centre[i] += Number(*at, "pos", i).value_or(0.0);
        auto parent = at->find("parent");
        if (parent == at->end() || !parent->is_string()) break;
        auto next = byName.find(parent->get<std::string>());
        at = next != byName.end() ? next->second : nullptr;
    }
    double size[3];
    for (std::size_t i = 0; i < 3; ++i) {
        auto s = Number(*ground->second, "box", i);
        if (!s || *s <= 0) return std::nullopt;
        size[i] = *s;
    }
    // Units stand on the ground; a spawn may come from above it, no higher than the field is long.
    const double top = centre[1] + size[1] / 2;
    const double reach = std::max(size[0], size[2]) / 2;
    return Field{centre[0] - size[0] / 2, centre[0] + size[0] / 2, centre[1] - size[1] / 2, top + reach,
                 centre[2] - size[2] / 2, centre[2] + size[2] / 2};
}

// The clock's second of a step that the battle's clock can show, or none.
std::optional<std::int64_t> ClockSecond(const BaseReplay& step) {
    if (step.minute < 0 || step.second < 0 || step.second >= 60 || step.milisecond < 0) return std::nullopt;
    const std::int64_t second = std::int64_t{step.minute} * 60 + step.second;
    // Past the last second, or sixths before its own second: no frame of the battle plays it.
    if (second > kReplayLastSecond || std::int64_t{step.milisecond} < second * 6) return std::nullopt;
    return second;
}

// A card's cost in the card database; a unit that is no card costs what the cheapest card does.
// No card is free.
double CostOf(std::string_view resource) {
    const auto& cards = SaveData::actorBaseContainer();
    double cheapest = 0;
    std::optional<std::int32_t> id;
    constexpr std::string_view kPrefix = "p1_hero";
    if (resource.starts_with(kPrefix)) {
        std::int32_t n = 0;
        const char* last = resource.data() + resource.size();
        auto [end, ec] = std::from_chars(resource.data() + kPrefix.size(), last, n);
        if (ec == std::errc() && end == last) id = n;
    }
    if (cards) {
        bool first = true;
        for (const auto& card : cards->actors) {
            if (!card) continue;
            if (id && card->id == *id) return std::max(1.0, static_cast<double>(card->timeRequest));
            if (first || card->timeRequest < cheapest) cheapest = card->timeRequest;
            first = false;
        }
    }
    return std::max(1.0, cheapest);
}

// One side's elixir over the replay: all its players' together.
struct Purse {
    double players = 1;
    double elixir = 0;
    std::int64_t clock = 0;
    bool Pay(std::int64_t second, double cost) {
        // The clock's reset after the intro makes later steps earlier; no time passes then.
        for (; clock < second; ++clock) elixir = std::min(kMaxElixir * players, elixir + Regeneration(clock) * players);
        if (elixir + kSlack < cost) return false;
        elixir -= cost;
        return true;
    }
};

}  // namespace

std::string ReplayScreening::Reasons() const {
    std::string text;
    auto add = [&](std::size_t n, std::string_view what) {
        if (n == 0) return;
        if (!text.empty()) text += ", ";
        text += fmt::format("{} {}", n, what);
    };
    add(NoUnit, "name no unit");
    add(OutOfTime, "come at no time of the battle's clock");
    add(OffField, "stand off the field");
    add(OverElixir, "cost more elixir than their side could have had");
    return text;
}

ReplayScreening ScreenReplay(engine::World& world, const Zentrik::Common::ListRef<Zentrik::Common::GameLogic::BattleReplay>& steps,
                             const Zentrik::Common::ListRef<Zentrik::Common::GameLogic::UserGameKV>& participants) {
    ReplayScreening result;
    if (!steps) return result;
    const std::optional<Field> field = FieldOf(world);
    Purse player, enemy;
    if (participants) {
        double players = 0, enemies = 0;
        for (const auto& user : *participants) {
            if (!user) continue;
            (user->Base.Team == kTeamPlayer ? players : enemies) += 1;
        }
        player.players = std::max(1.0, players);
        enemy.players = std::max(1.0, enemies);
    }
    player.elixir = kStartElixir * player.players;
    enemy.elixir = kStartElixir * enemy.players;
    auto& templates = world.GetTemplates();
    for (const auto& record : *steps) {
        if (!record) continue;
        BaseReplay& step = record->Base;
        if (step.Spawned || step.SpawnOrDelete.value_or("") != "spawn") continue;
        ++result.Spawns;
        const std::string resource = step.ResourceSpawn.value_or("");
        const std::optional<std::int64_t> second = ClockSecond(step);
        bool refused = true;
        if (resource.empty() || !templates.Has(UnitResourcePath(resource))) {
            ++result.NoUnit;
        } else if (!second) {
            ++result.OutOfTime;
        } else if (!std::isfinite(step.posX_Spawn) || !std::isfinite(step.posY_Spawn) || !std::isfinite(step.posZ_Spawn) ||
                   (field && !field->Holds(step))) {
            ++result.OffField;
        } else if (!(step.Team.value_or("") == kTeamPlayer ? player : enemy).Pay(*second, CostOf(resource))) {
            ++result.OverElixir;
        } else {
            refused = false;
        }
        if (refused) step.Spawned = true;
    }
    if (result.Refused() > 0) {
        world.GetLog().Error("replay: {} of {} spawns refused before the battle: {}", result.Refused(), result.Spawns,
                             result.Reasons());
    }
    return result;
}
