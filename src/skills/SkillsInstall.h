#pragma once

namespace engine {
class World;
}  // namespace engine

// What the skills, projectiles and effects bring to a battle: the components that the unit table
// names, and the shot and hit-effect templates. Called once per World, before the first battle
// scene is built.
void InstallSkills(engine::World& world);
