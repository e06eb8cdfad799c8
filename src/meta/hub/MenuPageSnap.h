#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/PageSnap.h"

namespace engine {
class Animator;
class Entity;
}  // namespace engine

// The page snapper of the menu's page strip, with two additions of the menu: moving to page 0 (the
// shop) plays "CardShopShow" from its start on the shop animator it holds, and every frame the page
// highlight stands at local x = strip local x / -45 - 42 (its own y kept), z = 1.
class MenuPageSnap : public engine::ui::PageSnap {
public:
    MenuPageSnap() = default;
    MenuPageSnap(const MenuPageSnap&) = default;

    engine::Handle<engine::Animator> ShopAnimator;
    engine::Handle<engine::Entity> Highlight;
    // The strip whose local x the highlight follows: the scroll view's content.
    engine::Handle<engine::Entity> Strip;

    void Awake() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;
};
