// The hub's achievement operations.
#include "meta/hub/gerenciar_menu1.h"

void gerenciar_menu1::openAchivement() {}
