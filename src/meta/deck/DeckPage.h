#pragma once

#include "meta/hub/MenuHubBuilder.h"

// The Deck page of the menu scene, on the hub's layout: the slot tiles on "card1" .. "card8" and a
// ninth for the king-tower hero, three tabs, the replace panel, the eight king candidates, the
// collection tiles on the layout's tiles (one hero tile per card of the game, eight tower tiles
// with their king candidate controls), the information panel and the level-up panel, all wired
// into the hub. Runs inside the scene's build scope, after the hub's builder.
namespace deck_page {

inline constexpr int kTowerTiles = 8;
inline constexpr int kKingCandidates = 8;

void Build(engine::World& world, const MenuHubBuilder::Built& built);

}  // namespace deck_page
