#pragma once

#include "meta/hub/MenuHubBuilder.h"

// The arena page of the menu scene on the hub's "arenas_tela": the list content with the four
// arenas (name, eight card tiles, the select button and its highlight, and the locked and unlocked
// pictures of arenas 2 to 4), and the arena-change panel with its text, picture and button, all
// wired into the hub. Runs inside the scene's build scope, after the hub's builder.
namespace arena_page {

inline constexpr int kTilesPerArena = 8;

void Build(engine::World& world, const MenuHubBuilder::Built& built);

}  // namespace arena_page
