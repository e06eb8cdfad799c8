/*
 * Announces a granted achievement with a popup and a sound. AchievementGranter subscribes to the
 * grant event in Awake and, for each grant, turns the popup's entity on and has it fill itself and
 * play its animation. Hide, called by name from a button, turns the entity off again.
 */
#include "meta/rewards/AchievementUIPopup.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Plaudo {

void AchievementUIPopup::SetAchievementValues(const Achievement& a) {
    if (auto* anim = animator.Get()) anim->Play("Achievement_Popup_Base_Animation");
    std::string name = a.iconPath;
    // Leaves the resource name relative to the folder: "Assets/Journal/Resources/Icons/cup.png"
    // becomes "Icons/cup". Subfolders stay in the name, unlike in the list's rows, which load by
    // file name alone.
    for (const char* part : {"Assets/Journal/Resources/", ".png", ".jpeg"}) {
        if (auto at = name.find(part); at != std::string::npos) name.erase(at, std::char_traits<char>::length(part));
    }
    if (auto* icon = achievementIconPopup.Get()) {
        icon->SetSprite(name.empty() ? std::nullopt : engine::Resources::LoadSprite(name));
    }
    if (auto* t = popupTitleText.Get()) t->SetText(a.title + " completed!");
    if (auto* d = popupDescriptionText.Get()) d->SetText(a.description);
    GetWorld().GetLog().Info("show fninish");
}

void AchievementUIPopup::Hide() {
    GetWorld().GetLog().Info("Hide ");
    GetEntity().SetActive(false);
}

const engine::CallTable* AchievementUIPopup::Callables() const {
    static const auto table = engine::CallTable::Of<AchievementUIPopup>().Add("Hide", &AchievementUIPopup::Hide);
    return &table;
}

void AchievementGranter::Awake() {
    // One subscription per granter; a second one would play the sound and fill the popup twice for
    // a grant.
    if (listening_) return;
    listening_ = true;
    engine::Handle<AchievementGranter> self(this);
    AchievementEvents::OnAchievementGrant().push_back([self](Achievement& a) {
        if (auto* granter = self.Get()) granter->Granted(a);
    });
}

void AchievementGranter::Granted(const Achievement& a) {
    if (auto* s = sound.Get()) s->Play();
    auto* p = popup.Get();
    if (p == nullptr) return;
    // Activated first, so that the animation starts on an active entity.
    p->GetEntity().SetActive(true);
    p->SetAchievementValues(a);
}

}  // namespace Plaudo
