/*
 * Polls the tower's handle each frame and swaps models once it is empty.
 */
#include "battle/match/controledetorre.h"

#include "platform/core/Entity.h"

void controledetorre::Update() {
    if (arqueiro) return;
    if (torre_boa) torre_boa->SetActive(false);
    if (torre_destruida) torre_destruida->SetActive(true);
}
