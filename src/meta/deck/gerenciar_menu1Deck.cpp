// The hub's deck operations: the deck tab, the deck slots and the collection tiles.
#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "platform/core/Entity.h"

void gerenciar_menu1::TabDeck_click(int tab) {
    DataManager* data = DataManager::Instance();
    if (data == nullptr) return;
    data->TabDeck = tab;
    // Selecting the tab the hub showed last sends nothing; a new hub has shown none.
    if (tab != tabDeckPrevious) data->SendUpdateRoleDeckSel();
    tabDeckPrevious = tab;
}

void gerenciar_menu1::LoadCollectTile(engine::Entity& tile, int id) {
    tile.SetActive(true);
    tile.SetName(std::to_string(id));
}

void gerenciar_menu1::LoadCardJoinBattle() {}
void gerenciar_menu1::CheckElixir() {}
void gerenciar_menu1::UpdateCardReplace() {}
void gerenciar_menu1::ReplaceSlot(int /*slot*/) {}
