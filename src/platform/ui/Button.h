#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

// A button: a click of the pointer on it (or Press from code) runs OnClick's listeners while it is
// interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    Event<>& OnClick() { return onClick_; }
    // As a player's press: nothing happens while the button is not interactable. Returns whether
    // the listeners ran.
    bool Press();

    void OnPointerClick(const PointerEventData& data) override;
    void OnCopied(const CopyMap& map) override { onClick_.Remap(map); }

private:
    Event<> onClick_;
};

}  // namespace engine::ui
