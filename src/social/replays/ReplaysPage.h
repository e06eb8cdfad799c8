#pragma once

#include "meta/hub/MenuHubBuilder.h"

// The replays page of the menu scene on the hub's "TiviPage": the shared-battle panel
// "SharedBattlePanel" (ListLordReplayCtrl with its arena buttons, its two arena labels and its list
// "ListReplay" of battle rows "Battle1" and "Battle2") and the list of every shared battle
// "TiviList" (tiviList). Runs inside the scene's build scope, after the hub's builder.
namespace replays_page {

void Build(engine::World& world, const MenuHubBuilder::Built& built);

}  // namespace replays_page
