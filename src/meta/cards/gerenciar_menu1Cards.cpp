// The hub's card upgrade operations.
#include "meta/hub/gerenciar_menu1.h"

void gerenciar_menu1::ShowEffectUp() {}
