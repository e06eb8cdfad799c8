#pragma once

#include "meta/hub/MenuHubBuilder.h"

// The shop page of the menu scene on the hub's layout: the shop controller with its price labels,
// the three gold packs and three chests, the daily card tiles on the layout's "CardAppear_Shop"
// tiles, the card purchase panel with its flying card template, and the lucky wheel panel with its
// twelve sectors, all wired into the hub. Runs inside the scene's build scope, after the hub's
// builder.
namespace shop_page {

inline constexpr std::string_view HeroIconTemplate = "Menu/HeroIcon";

void Build(engine::World& world, const MenuHubBuilder::Built& built);

}  // namespace shop_page
