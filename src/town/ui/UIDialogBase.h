#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Image;
}

namespace HX {

// The base of the town's modal dialogs: the same opening and closing animation, and the modal flag
// that suspends the town's touch handling while one shows. The component's object is the
// full-screen backdrop (with an image); Dialog is the panel (with a canvas group).
class UIDialogBase : public engine::Component {
public:
    UIDialogBase() = default;
    UIDialogBase(const UIDialogBase&) = default;

    engine::Handle<engine::ui::Image> Dialog;
    bool SetModal = true;

    void OnCopied(const engine::CopyMap& map) override;
    void ShowProcess();
    // Closes with the animation; the object goes off 0.3 s later. Puts the time scale back to 1.
    void _Hide();
};

}  // namespace HX
