#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Entity;
class World;
}

// The challenge draft panel in every battle scene: hidden under the battle's canvas, two choice
// tiles with their rest points, eight own and eight opponent tiles, and the countdown; the battle
// controller shows it when the offer arrives.
namespace challenge_draft_panel {

void Register(engine::World& world);
// Builds the panel under the scene's "CanvasRoot" and hands it to its "MainController".
void Build(engine::World& world, const std::function<engine::Entity*(std::string_view)>& find);

}  // namespace challenge_draft_panel
