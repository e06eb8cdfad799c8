/*
 * Refills the skill mana every frame at the running match's rate and caps it at 1; without a match
 * nothing is added.
 */
#include "battle/gerenciar_mobs.h"

#include "battle/gerenciar_jogo1.h"
#include "platform/core/World.h"

#include <algorithm>

void gerenciar_mobs::Update() {
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
    float rate = match != nullptr ? match->AddValueMana : 0.0f;
    manaSkill = std::min(manaSkill + GetWorld().GetTime().DeltaTime() * rate, 1.0f);
}
