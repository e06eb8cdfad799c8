#pragma once

#include <nlohmann/json_fwd.hpp>

class SceneTown;

namespace engine {
class Transform;
class World;
}  // namespace engine

// The conquest's panels in the town scene, from the "conquest" entry of the scene's layout: the
// controller beside the town's, its hand and summary card views, stars, clock, start and quit
// views, the result panels with the three reward boxes and their opening clip. Throws the JSON
// library's exceptions on a damaged entry.
namespace conquest_scene {

void Build(engine::World& world, const nlohmann::json& layout, engine::Transform* canvas, SceneTown& town);

}  // namespace conquest_scene
