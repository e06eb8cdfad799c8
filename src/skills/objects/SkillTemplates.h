#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}  // namespace engine

// The skill-object templates "Bullet/" + name, their effects "Effects/" + name and the hero models'
// action-effect sets, built from the resource "Battle/Skills" (JSON; see resources/README.md).
namespace SkillTemplates {

inline constexpr std::string_view Resource = "Battle/Skills";

// Registers every template of the table (a path already registered is left as it is) and each
// action-effect set as a unit component; returns the skill paths registered, empty (and logged)
// when the table is missing or damaged.
std::vector<std::string> Register(engine::World& world);

}  // namespace SkillTemplates
