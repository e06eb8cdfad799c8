#pragma once

#include "platform/core/Component.h"

#include <string>

// The replace panel's confirmation: calls the hub method named `callbackFunc` ("ReplaceSlot1" ..
// "ReplaceSlot8", set by the slot taps) on the hub's object.
class cardDeckReplace : public engine::Component {
public:
    cardDeckReplace() = default;
    cardDeckReplace(const cardDeckReplace&) = default;

    std::string callbackFunc;

    void Replace();
    const engine::CallTable* Callables() const override;
};

// The Deck screen's king-slot confirmation: the hub's socket9_hero.
class replacekingEvent : public engine::Component {
public:
    replacekingEvent() = default;
    replacekingEvent(const replacekingEvent&) = default;

    void Replace();
    const engine::CallTable* Callables() const override;
};
