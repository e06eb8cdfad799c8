/*
 * Plays the model's first animation and passes the end of its intro to the card information panel
 * through the registered hub; without either, the signal is dropped.
 */
#include "meta/cards/IntroAnim.h"

#include "meta/cards/DeckHub.h"
#include "meta/cards/dados_hero.h"
#include "platform/anim/Animator.h"

namespace {

void PanelNextState() {
    if (auto* hub = DeckHubRef::Current()) {
        if (auto* panel = hub->InfoPanel()) panel->NextState();
    }
}

}  // namespace

void IntroAnim::Start() {
    animator = GetComponent<engine::Animator>();
    if (auto* a = animator.Get()) a->Play(AnimInit);
    // With no intro to wait for, the panel is told at once.
    if (!bShowInro) PanelNextState();
}

void IntroAnim::ActionDone(std::string actionName) {
    if (actionName == "Victory") PanelNextState();
}

const engine::CallTable* IntroAnim::Callables() const {
    static const auto table = engine::CallTable::Of<IntroAnim>().Add("ActionDone", &IntroAnim::ActionDone);
    return &table;
}
