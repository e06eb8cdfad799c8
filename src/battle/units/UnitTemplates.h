#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Entity;
class World;
}  // namespace engine

// The unit templates "Heroes/p1_hero" + card id, built from the resource "Battle/Units" (JSON):
// per-template values over shared defaults, and the clip timelines of the hero models, and the
// values of the scene's side towers. See resources/README.md.
namespace UnitTemplates {

inline constexpr std::string_view Resource = "Battle/Units";

// Registers every unit template the table names (a path already registered is left as it is).
// Returns the card ids registered, empty (and logged) when the table is missing or damaged.
std::vector<int> Register(engine::World& world);

// Makes `object` the unit of a side tower of `team`: its stats, targeting, behaviour and a scene
// view of identity `viewId` that streams its stats.
void MakeTower(engine::Entity& object, const std::string& team, int viewId);

}  // namespace UnitTemplates
