#pragma once

#include "meta/hub/MenuHubBuilder.h"

// The hub's conquest panel of the menu scene, from the objects of the hub's layout: "ConquestPanel"
// with its rows (the children of "ListConquest", each with "Nick", "Lvl", "DefaultIcon" and
// "KillIcon"), and the opponent panel "PanelOppConquest" with "NickOpp" and its buttons
// "PreviewOppBtn", "FightBtn" and "CloseOppBtn". Gives every row its UserConquest and the opponent
// panel its PanelOpenOpp, wired into the hub. A missing object is logged and left out. Runs inside
// the scene's build scope, after the hub's builder.
namespace conquest_page {

void Build(engine::World& world, const MenuHubBuilder::Built& built);

}  // namespace conquest_page
