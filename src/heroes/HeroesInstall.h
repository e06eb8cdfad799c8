#pragma once

namespace engine {
class World;
}  // namespace engine

// The hero attack scripts, by the names the unit table gives them in "components". Called once per
// World, beside InstallSkills.
void InstallHeroes(engine::World& world);
