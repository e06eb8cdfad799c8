/*
 * Turns a confirmation press into a call on the menu hub. cardDeckReplace sends the method name
 * held in callbackFunc to the hub's object, so it must be set before Replace runs, while
 * replacekingEvent calls the hub interface directly and does nothing without a hub.
 */
#include "meta/cards/cardDeckReplace.h"

#include "meta/cards/DeckHub.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

void cardDeckReplace::Replace() {
    auto& hub = DeckHubRef::Of(GetWorld()).Hub;
    engine::Entity* target = hub.Object();
    if (target == nullptr) {
        GetWorld().GetLog().Warning("replace panel: no menu hub for {}", callbackFunc);
        return;
    }
    target->SendMessage(callbackFunc);
}

const engine::CallTable* cardDeckReplace::Callables() const {
    static const auto table = engine::CallTable::Of<cardDeckReplace>().Add("Replace", &cardDeckReplace::Replace);
    return &table;
}

void replacekingEvent::Replace() {
    if (auto* hub = DeckHubRef::Of(GetWorld()).Hub.Get()) hub->socket9_hero();
}

const engine::CallTable* replacekingEvent::Callables() const {
    static const auto table = engine::CallTable::Of<replacekingEvent>().Add("Replace", &replacekingEvent::Replace);
    return &table;
}
