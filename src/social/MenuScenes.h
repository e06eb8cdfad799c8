#pragma once

#include <string_view>

namespace engine {
class World;
}

// The menu scenes, which hold the hub (src/meta), the battle-entry panels (src/battle) and the clan
// chat (src/social):
//   "load_menu"  loads "menu" behind the scene-loading screen;
//   "menu"       the hub gerenciar_menu1 with the main page, the ranked lobby panel "PvPPanel", the
//                training panel "TrainingPanel", the friendly rooms "FriendlyRoom" and the clan chat
//                "ChatClan" with its feed rows "Battle1" and "Battle2".
// Registering also registers the loading scene "load_battle".
void RegisterMenuScenes(engine::World& world);

namespace menuscenes {
inline constexpr std::string_view LoadMenuScene = "load_menu";
inline constexpr std::string_view MenuScene = "menu";
}  // namespace menuscenes
