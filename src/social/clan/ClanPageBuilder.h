#pragma once

#include "meta/hub/MenuHubBuilder.h"

// The clan page of the menu scene, on the hub's layout: the clan hub with its five tabs and their
// buttons, the own-clan card, the create form with its icon picker, the two clan search panels,
// the guilds list, the location list, the friend action panel, the clan profile with its two
// member lists, the clan settings panel, the player profile, and the rankings window on the
// layout's "RankPanel". Runs inside the scene's build scope, after the hub's builder.
namespace clan_page {

inline constexpr int kClanIcons = 24;

// The sprite of clan icon n (1 to 24) and of the no-clan picture.
std::string IconPath(int n);
inline constexpr const char* NoClanPicture = "Clan/NoClan";

void Build(engine::World& world, const MenuHubBuilder::Built& built);

}  // namespace clan_page
