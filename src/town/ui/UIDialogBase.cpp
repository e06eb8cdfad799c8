/*
 * Opens and closes a dialog by starting tweens on two objects, the backdrop and the panel inside
 * it. ShowProcess switches the object on and raises the scene's shared modal flag, and _Hide
 * lowers the flag and switches the object off later. Both touch the flag only when SetModal is on,
 * so SetModal should not change while the dialog is open.
 */
#include "town/ui/UIDialogBase.h"

#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "town/SceneTown.h"
#include "kit/HXTween.h"

namespace HX {

void UIDialogBase::OnCopied(const engine::CopyMap& map) { Dialog = map.Map(Dialog); }

void UIDialogBase::ShowProcess() {
    auto& self = GetEntity();
    GetTransform().SetLocalPosition(glm::vec3(0.0f));
    self.SetActive(true);
    if (SetModal) SceneTown::Statics().isModalShow = true;
    // The backdrop starts fully clear, and the last tween then dims it to half opacity.
    if (auto* backdrop = GetComponent<engine::ui::Image>()) backdrop->SetColor(engine::ui::colors::Clear);
    if (auto* panel = Dialog.Get()) {
        auto& object = panel->GetEntity();
        object.GetTransform().SetLocalScale(glm::vec3(0.7f));
        if (auto* group = object.GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(0.0f);
        HXTween::scale(object, 0.2f, glm::vec3(0.6f), glm::vec3(0.7f, 0.7f, 1.0f))->method = HXTweenMethod::easeOutBack;
        HXTween::alpha(object, 0.2f, 0.0f, 1.0f)->method = HXTweenMethod::easeOut;
    }
    HXTween::alpha(self, 0.2f, 0.0f, 0.5f)->method = HXTweenMethod::easeOut;
}

void UIDialogBase::_Hide() {
    GetWorld().GetTime().SetTimeScale(1.0f);
    auto& self = GetEntity();
    if (auto* panel = Dialog.Get()) {
        auto& object = panel->GetEntity();
        HXTween::scale(object, 0.2f, glm::vec3(1.0f), glm::vec3(1.3f))->method = HXTweenMethod::easeOut;
        HXTween::alpha(object, 0.2f, 1.0f, 0.0f)->method = HXTweenMethod::easeOut;
    }
    HXTween::alpha(self, 0.2f, 0.5f, 0.0f)->method = HXTweenMethod::easeOut;
    // The delay is longer than the 0.2 s fades, so the object is not switched off in the middle of
    // them.
    HXTween::enable(self, 0.01f, false)->delay = 0.3f;
    if (SetModal) SceneTown::Statics().isModalShow = false;
}

}  // namespace HX
