#pragma once

#include <string_view>

namespace engine {
class World;
}

// The menu scenes, which hold the hub (src/meta), the battle-entry panels (src/battle) and the clan
// chat (src/social):
//   "load_menu"  1.5 s, then loads "menu" in the background (load_menu1);
//   "procurar_user2"  the older offline search: a bare scene with a button back to "menu";
//   "menu"       the hub gerenciar_menu1 with its pages (MenuHubBuilder), the ranked lobby panel "PvPPanel", the
//                training panel "TrainingPanel", the friendly rooms "FriendlyRoom" and the clan chat
//                "ChatClan" with its feed rows "Battle1" and "Battle2"; its fixed labels are given
//                their texts by TranslateMenuScene on "MenuLabels".
void InstallMenuScenes(engine::World& world);

namespace menuscenes {
inline constexpr std::string_view LoadMenuScene = "load_menu";
inline constexpr std::string_view MenuScene = "menu";
inline constexpr std::string_view OfflineSearchScene = "procurar_user2";
}  // namespace menuscenes
