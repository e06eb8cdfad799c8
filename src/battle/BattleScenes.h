#pragma once

#include <string_view>

namespace engine {
class World;
}  // namespace engine

// The battle scenes "gameplay1PVP" to "gameplay4PVP", "gameplayAI" and "gameplaySkill", and the
// templates they use, built from the resource "Battle/BattleScenes": the arena (ground, river,
// bridges, towers, spawn and target points, placement and lock areas, cameras), the match screen's
// objects, the match manager and the deployment controller with every field bound.
namespace BattleScenes {

inline constexpr std::string_view LayoutResource = "Battle/BattleScenes";

// Registers every battle scene and the battle's templates in the World.
void Register(engine::World& world);
// Builds the named battle scene into the World (what the registered builders run); false, logged,
// when the layout is missing or does not name the scene.
bool Build(engine::World& world, std::string_view scene);

}  // namespace BattleScenes
