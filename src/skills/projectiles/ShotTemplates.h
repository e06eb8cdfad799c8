#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Entity;
class World;
}  // namespace engine

// The shot templates "Bullet/" + name and their hit effects "Effects/" + name, built from the
// resource "Battle/Bullets" (JSON): each shot's kind, speed, life, hit effect and whether it shows
// damage numbers. See resources/README.md.
namespace ShotTemplates {

inline constexpr std::string_view Resource = "Battle/Bullets";

// Registers every template of the table (a path already registered is left as it is); returns the
// shot paths registered, empty (and logged) when the table is missing or damaged.
std::vector<std::string> Register(engine::World& world);

// Registers the table's shots once more under `folder` (one hero's networked basic attack lives
// under "Skills/"); its effects stay under "Effects/".
std::vector<std::string> RegisterShotsUnder(engine::World& world, std::string_view folder);

// The spread spawner (`EffectNWayMotion1`) that a template's "nway" object describes, on `root`:
// its child effect is a tinted spark named "child", which in ring mode is also the networked shot
// or skill object "Bullet/" + that name that each further direction becomes.
void AddSpread(engine::Entity& root, const nlohmann::json& nway);

}  // namespace ShotTemplates
