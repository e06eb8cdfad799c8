#pragma once

#include "platform/core/Component.h"

namespace engine::ui {

// The alpha and the interaction switches of an object and everything below it. A group that does
// not block raycasts lets the pointer through to what lies behind; a group that is not
// interactable makes the widgets below it ignore presses. Groups multiply down the hierarchy
// until one that ignores its parents.
class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float Alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // Over the groups from the object upward (enabled groups only).
    static float EffectiveAlpha(const Entity& entity);
    static bool AllowsInteraction(const Entity& entity);
    static bool AllowsRaycasts(const Entity& entity);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
