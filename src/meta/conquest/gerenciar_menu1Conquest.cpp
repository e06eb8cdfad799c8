// The hub's conquest operations.
#include "meta/hub/gerenciar_menu1.h"

void gerenciar_menu1::LoadListConquest() {}
