// The hub's card upgrade operations: the level-up panel's reply.
#include "meta/hub/gerenciar_menu1.h"

#include "meta/cards/evolucaook.h"

void gerenciar_menu1::ShowEffectUp() {
    if (auto* panel = LvlUpPanel.Get()) panel->ShowEffectUp();
}
