#include "model/ui/TestPlayAnimUI.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

void TestPlayAnimUI::Update() {
    auto* animator = GetComponent<engine::Animator>();
    if (animator == nullptr) return;
    auto& input = GetWorld().GetInput();
    if (input.KeyPressedThisFrame("1")) animator->Play("AnimBlueTower", 0, 0.0f);
    if (input.KeyPressedThisFrame("2")) animator->Play("AnimRedTOwer", 0, 0.0f);
}
