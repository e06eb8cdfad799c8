// The hub's arena operations.
#include "meta/hub/gerenciar_menu1.h"

void gerenciar_menu1::CheckUnlockArena() {}
