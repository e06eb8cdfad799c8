#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Entity;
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

// A part that another area adds to every battle scene once it stands (the challenge draft panel):
// it gets the World and a lookup of the scene's objects by name.
using Addition = std::function<void(engine::World&, const std::function<engine::Entity*(std::string_view)>&)>;
void AddToEveryScene(engine::World& world, Addition addition);

}  // namespace BattleScenes
