#pragma once

#include <string_view>

namespace engine {
class Entity;
class World;
}  // namespace engine
class abrirbaus;

// The chest-opening screen's objects, from the resource "Menu/ChestOpening" (JSON):
//   "models"  the four chest models in model order: "name", and "states", the animation states
//             its animator answers ("wooden_start", "wooden_reopen", ...);
//   "tiles"   how many summary tiles the summary panel holds;
//   "sounds"  "SoundCardOpen", "SndCardCommon", "SndCardRare", "SndCardGold": each a sound's
//             "path" and "length" in seconds.
// Both the menu and the scene "ChestOpen" build the screen this way.
namespace ChestOpeningBuilder {

inline constexpr std::string_view Resource = "Menu/ChestOpening";

// Adds the screen to `screen` (which also takes the tap on the whole screen) and returns it. A
// missing or malformed resource is logged and gives a screen without models, tiles or sounds.
abrirbaus& Build(engine::World& world, engine::Entity& screen);

}  // namespace ChestOpeningBuilder
