#pragma once

#include "platform/core/Component.h"
#include "platform/core/Random.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class Collider;
class Entity;
class Transform;
}  // namespace engine

// Helpers shared by the battle, the menu, the clans and the town: which tags are hostile to a team,
// the nearest of a set of objects, operations over an object's children, shuffling, random
// splitting of a number and splitting a text. A component with no state of its own; every operation
// is static. The two generators belong to the current World.
class Helper : public engine::Component {
public:
    Helper() = default;
    Helper(const Helper&) = default;

    // An element of a mixed array for NearRest.
    using NearItem = std::variant<engine::Collider*, engine::Entity*, engine::Transform*>;

    // The tags hostile to a team, in a fixed order; empty for any text but "Player" and "Enemy".
    static std::vector<std::string> listTagEnemy(std::string_view myTeam);
    // Whether a tag is hostile to a team. "Wall" counts against "Player" here although
    // listTagEnemy("Player") does not list it.
    static bool CheckTagEnemy(std::string_view myTeam, std::string_view TagTarget);

    // The transform of the element nearest to `obj` (strictly nearer wins, so ties keep the earlier
    // element); null when the array is empty or everything is 9999999 or farther. Null and
    // destroyed elements are skipped.
    static engine::Transform* NearRest(std::span<engine::Collider* const> listObj, const engine::Transform& obj);
    static engine::Transform* NearRest(std::span<const NearItem> listObj, const engine::Transform& obj);

    // Destroys every direct child at the end of the frame.
    static void DestroyAllChild(engine::Transform& go);
    // Sets the layer of `go` and its direct children, and with `allChild` of every descendant.
    static void SetLayerAllChild(engine::Transform& go, int ilayer, bool allChild);
    // Tints every material instance of the renderers below `transform` (not its own).
    static void SetColorAllChild(engine::Transform& transform, float color_r, float color_g, float color_b,
                                 float color_a);
    // The first descendant named `name`, depth first in child order; `Parent` itself is not tested.
    static engine::Transform* FindGoInAllChild(std::string_view name, engine::Transform& Parent);

    // Shuffles in place (Fisher-Yates from the end) and returns the same list.
    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        auto& rng = Generators().rng;
        for (std::size_t i = list.size(); i >= 2; --i) {
            auto j = static_cast<std::size_t>(rng.Next(static_cast<int>(i)));
            std::swap(list[j], list[i - 1]);
        }
        return list;
    }

    // Spreads `number` units over `divisions` buckets at random; the elements sum to `number` (all
    // zero for 0 or less). No buckets gives an empty array.
    static std::vector<std::int32_t> divider(std::int32_t number, std::int32_t divisions);
    // Cuts `number` into `number_of_parts` random parts that sum to it; Split(n, 1) is {n}. A
    // `number` below 2 with several parts gives parts of 0 beside `number`; no parts gives none.
    static std::vector<std::int32_t> Split(std::int32_t number, std::int32_t number_of_parts);
    // The parts between occurrences of `split`, empty ones included.
    static std::vector<std::string> GetArrayString(std::string_view input, char split);
    static void TimMaxTrongList() {}

    struct GeneratorState {
        bool seeded = false;
        engine::RandomGenerator rng;    // Shuffle
        engine::RandomGenerator rand_;  // Split
    };
    // Seeded from the World's generator on first use, so a seeded World repeats its shuffles.
    static GeneratorState& Generators();
    // Seeds them again from the World's generator at their next use (a battle that starts its draws anew).
    static void RestartGenerators(engine::World& world);
};
