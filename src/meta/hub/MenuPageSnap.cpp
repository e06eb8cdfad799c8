/*
 * Extends the page snapper with a shop animation, hooked up once in Awake, and a highlight that is
 * repositioned each frame after the base class has updated.
 */
#include "meta/hub/MenuPageSnap.h"

#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"

void MenuPageSnap::Awake() {
    OnGoToPage().AddListener([this](int page) {
        if (page != 0) return;
        if (auto* anim = ShopAnimator.Get()) anim->Play("CardShopShow", -1, 0.0f);
    });
}

void MenuPageSnap::Update() {
    PageSnap::Update();
    auto* highlight = Highlight.Get();
    auto* strip = Strip.Get();
    if (highlight == nullptr || strip == nullptr) return;
    glm::vec3 at = highlight->GetTransform().LocalPosition();
    // A strip at local x -900 puts the highlight at 20 - 42 = -22.
    at.x = strip->GetTransform().LocalPosition().x / -45.0f - 42.0f;
    at.z = 1.0f;
    highlight->GetTransform().SetLocalPosition(at);
}

void MenuPageSnap::OnCopied(const engine::CopyMap& map) {
    PageSnap::OnCopied(map);
    ShopAnimator = map.Map(ShopAnimator);
    Highlight = map.Map(Highlight);
    Strip = map.Map(Strip);
}
