/*
 * Picks nearest targets, decides which tags are hostile to a team, changes or searches whole
 * transform trees, and divides numbers at random. The nearest-target searches share one template,
 * which gets a live transform from each item through Pick and skips the rest. Tree operations
 * recurse through the children and differ in whether the starting object is included. Random
 * splitting draws on generator state kept in the World, which is seeded on first use and again
 * after a restart.
 */
#include "model/state/Helper.h"

#include "model/records/Utilities.h"
#include "platform/anim/Renderer.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {
// Starting bound of the nearest search: an item at this distance or farther is never chosen.
constexpr float FarBound = 9999999.0f;

constexpr std::string_view HostileToEnemy[] = {"Player", "torre_player", "torre_player_rei", "FlyPlayer",
                                               "heroes_tower"};
constexpr std::string_view HostileToPlayerListed[] = {"Enemy",    "torre_enemy", "torre_enemy_rei",
                                                      "FlyEnemy", "Building",    "heroes_tower_enemy"};

// Reduces the three kinds of item to a transform, with null for both a null pointer and a
// destroyed object, so callers need a single test.
engine::Transform* Pick(const Helper::NearItem& item) {
    if (auto* const* c = std::get_if<engine::Collider*>(&item)) {
        return *c != nullptr && !(*c)->IsDestroyed() ? &(*c)->GetTransform() : nullptr;
    }
    if (auto* const* e = std::get_if<engine::Entity*>(&item)) {
        return *e != nullptr && !(*e)->IsDestroyed() ? &(*e)->GetTransform() : nullptr;
    }
    auto* t = std::get<engine::Transform*>(item);
    return t != nullptr && !t->GetEntity().IsDestroyed() ? t : nullptr;
}

template <typename Range, typename ToTransform>
engine::Transform* Nearest(const Range& items, const engine::Transform& obj, ToTransform toTransform) {
    engine::Transform* best = nullptr;
    float bound = FarBound;
    glm::vec3 from = obj.Position();
    for (const auto& item : items) {
        engine::Transform* t = toTransform(item);
        if (t == nullptr) continue;
        float d = glm::distance(t->Position(), from);
        // The comparison is strict, so of two items at the same distance the earlier one in the
        // list wins. An empty list, or one with no live item, returns null.
        if (d < bound) {
            best = t;
            bound = d;
        }
    }
    return best;
}
}  // namespace

// A team other than "Enemy" or "Player" gets an empty list, just as CheckTagEnemy answers false
// for it.
std::vector<std::string> Helper::listTagEnemy(std::string_view myTeam) {
    std::vector<std::string> tags;
    if (myTeam == "Enemy") {
        for (auto t : HostileToEnemy) tags.emplace_back(t);
    } else if (myTeam == "Player") {
        for (auto t : HostileToPlayerListed) tags.emplace_back(t);
    }
    return tags;
}

bool Helper::CheckTagEnemy(std::string_view myTeam, std::string_view TagTarget) {
    if (myTeam == "Enemy") {
        return std::find(std::begin(HostileToEnemy), std::end(HostileToEnemy), TagTarget) != std::end(HostileToEnemy);
    }
    if (myTeam == "Player") {
        // "Wall" is hostile to the player in this check only. listTagEnemy doesn't return it, so a
        // search over those tags won't find walls although this check accepts them.
        return TagTarget == "Wall" || std::find(std::begin(HostileToPlayerListed), std::end(HostileToPlayerListed),
                                                TagTarget) != std::end(HostileToPlayerListed);
    }
    return false;
}

engine::Transform* Helper::NearRest(std::span<engine::Collider* const> listObj, const engine::Transform& obj) {
    return Nearest(listObj, obj, [](engine::Collider* c) { return Pick(NearItem(c)); });
}

engine::Transform* Helper::NearRest(std::span<const NearItem> listObj, const engine::Transform& obj) {
    return Nearest(listObj, obj, [](const NearItem& item) { return Pick(item); });
}

// Only the children are handed to the World for destruction; go itself stays.
void Helper::DestroyAllChild(engine::Transform& go) {
    auto& world = go.GetEntity().GetWorld();
    for (engine::Transform* child : go.Children()) world.Destroy(child->GetEntity());
}

// The object and its direct children always get the layer; allChild decides whether deeper levels
// follow.
void Helper::SetLayerAllChild(engine::Transform& go, int ilayer, bool allChild) {
    go.GetEntity().SetLayer(ilayer);
    for (engine::Transform* child : go.Children()) {
        child->GetEntity().SetLayer(ilayer);
        if (allChild && child->ChildCount() > 0) SetLayerAllChild(*child, ilayer, true);
    }
}

// Unlike SetLayerAllChild, this leaves the starting object alone and always goes down to the
// deepest level. A child without a renderer is passed over, but its own children are still
// coloured.
void Helper::SetColorAllChild(engine::Transform& transform, float color_r, float color_g, float color_b,
                              float color_a) {
    for (engine::Transform* child : transform.Children()) {
        if (auto* renderer = child->GetEntity().GetComponent<engine::Renderer>()) {
            for (auto& material : renderer->Materials) material.Color = {color_r, color_g, color_b, color_a};
        }
        if (child->ChildCount() > 0) SetColorAllChild(*child, color_r, color_g, color_b, color_a);
    }
}

// Searches depth first, so a match deep under the first child is found before a direct second
// child of the same name. Parent itself isn't compared.
engine::Transform* Helper::FindGoInAllChild(std::string_view name, engine::Transform& Parent) {
    for (engine::Transform* child : Parent.Children()) {
        if (child->GetEntity().Name() == name) return child;
        if (auto* found = FindGoInAllChild(name, *child)) return found;
    }
    return nullptr;
}

// Drops number units one by one into random buckets, so for a number of 0 or more the buckets add
// up to it and some may stay 0. The work grows with number.
std::vector<std::int32_t> Helper::divider(std::int32_t number, std::int32_t divisions) {
    if (divisions <= 0) return {};
    // The local generator takes one draw from the shared one as its seed, so the shared sequence
    // moves on equally far whatever number is.
    engine::RandomGenerator generator(engine::Random::Generator().NextUInt32());
    std::vector<std::int32_t> buckets(static_cast<std::size_t>(divisions), 0);
    for (std::int32_t n = 0; n < number; ++n) {
        ++buckets[static_cast<std::size_t>(generator.Next(divisions))];
    }
    return buckets;
}

// Cuts the range 0..number at random points and returns the gaps. For 10 in 3 parts, cuts at 4 and
// 7 give 4, 3 and 3. Two equal cuts give a part of 0.
std::vector<std::int32_t> Helper::Split(std::int32_t number, std::int32_t number_of_parts) {
    if (number_of_parts <= 0) return {};
    auto& rand = Generators().rand_;
    std::vector<std::int32_t> points{0, number};
    points.reserve(static_cast<std::size_t>(number_of_parts) + 1);
    // n parts need n + 1 points, two of which are the ends; for one part no cut is drawn and the
    // result is number itself.
    while (points.size() < static_cast<std::size_t>(number_of_parts) + 1) {
        // A cut in 1 .. number - 1; with no room for one (number below 2) the cut falls on 0.
        points.push_back(number >= 2 ? rand.Next(number - 1) + 1 : 0);
    }
    // The ends were put in first and the cuts behind them, so the differences below make sense
    // only after sorting.
    std::sort(points.begin(), points.end());
    std::vector<std::int32_t> parts;
    parts.reserve(static_cast<std::size_t>(number_of_parts));
    for (std::size_t k = 0; k + 1 < points.size(); ++k) parts.push_back(points[k + 1] - points[k]);
    return parts;
}

std::vector<std::string> Helper::GetArrayString(std::string_view input, char split) {
    return Zentrik::Common::Config::Utilities::GetArrayString(input, split);
}

// Only the flag is cleared; the new seeds are drawn at the next use, which looks at the current
// World, not the one passed here.
void Helper::RestartGenerators(engine::World& world) { world.Slot<GeneratorState>().seeded = false; }

Helper::GeneratorState& Helper::Generators() {
    auto& state = engine::World::Current().Slot<GeneratorState>();
    if (!state.seeded) {
        auto& world = engine::Random::Generator();
        // Seeding takes four draws from the shared generator, so the first use after a restart
        // also shifts what its other users draw next.
        state.rng.Seed((std::uint64_t{world.NextUInt32()} << 32) | world.NextUInt32());
        state.rand_.Seed((std::uint64_t{world.NextUInt32()} << 32) | world.NextUInt32());
        state.seeded = true;
    }
    return state;
}
