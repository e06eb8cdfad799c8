// The hub's chest operations: the chest slots and the crown chest.
#include "meta/hub/gerenciar_menu1.h"

void gerenciar_menu1::ShowChest() {}
void gerenciar_menu1::UpdateChest(int /*id*/, int /*istatus*/, const std::string& /*timeOpen*/) {}
void gerenciar_menu1::OpenChestTower(int /*indexChest*/) {}
void gerenciar_menu1::UpdateChestTower() {}
