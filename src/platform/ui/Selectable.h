#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace engine::ui {

// What every pressable widget shares: the interactable flag, combined with the canvas groups
// above it. Waking installs the World's event system, so pointer events reach the widget.
class Selectable : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;

    void Awake() override;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

private:
    bool interactable_ = true;
};

}  // namespace engine::ui
