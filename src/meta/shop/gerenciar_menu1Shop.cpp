// The hub's shop operations: the daily shop cards and the shop page's chests and prices.
#include "meta/hub/gerenciar_menu1.h"

void gerenciar_menu1::SetCardAppear() {}
void gerenciar_menu1::SetCardShop(engine::Entity& /*tile*/, int /*idCard*/) {}
void gerenciar_menu1::TimeCardAppearInShop() {}
void gerenciar_menu1::LoadChestShop() {}
void gerenciar_menu1::InitPrices() {}
