#pragma once

#include "meta/hub/MenuHubBuilder.h"

// The player's log window on the hub's "LogPanel": the tab buttons, the battle history page with its
// list and row templates "Battle1" and "Battle2", the mail page, the achievement page, and the 2v2
// battle detail panel (the hub's InfoBattlePvP2). Runs inside the scene's build scope, after the
// hub's builder; without a "LogPanel" in the layout it builds nothing (logged).
namespace log_window {

void Build(engine::World& world, const MenuHubBuilder::Built& built);

}  // namespace log_window
