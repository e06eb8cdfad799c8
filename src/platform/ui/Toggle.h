#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <vector>

namespace engine::ui {

class ToggleGroup;

// An on/off switch. A click flips it; in a group that does not allow all off, clicking the toggle
// that is on keeps it on. Changing the value from code runs OnValueChanged too (unless "without
// notify"); setting the value it already has runs nothing.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle&);

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Event<bool>& OnValueChanged() { return onValueChanged_; }

    ToggleGroup* Group() const { return group_.Get(); }
    // Joins a group (leaving the one before); null leaves it.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& data) override;
    void OnCopied(const CopyMap& map) override;
    void OnDestroy() override { SetGroup(nullptr); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    bool isOn_ = false;
    Event<bool> onValueChanged_;
    Handle<ToggleGroup> group_;
};

// At most one toggle of the group is on; with AllowSwitchOff, none may be.
class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff_(other.allowSwitchOff_) {}

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Handle<Toggle>>& Toggles() const { return toggles_; }

private:
    friend class Toggle;
    void NotifyOn(Toggle& on, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
