#include "platform/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

Toggle::Toggle(const Toggle& other)
    : Selectable(other), isOn_(other.isOn_), onValueChanged_(other.onValueChanged_), group_(other.group_) {}

void Toggle::OnCopied(const CopyMap& map) {
    onValueChanged_.Remap(map);
    ToggleGroup* group = map.Map(group_).Get();
    group_.Reset();
    SetGroup(group);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        std::erase_if(old->toggles_, [this](const Handle<Toggle>& t) { return !t || t.Get() == this; });
    }
    group_ = Handle<ToggleGroup>(group);
    if (group != nullptr) {
        group->toggles_.push_back(Handle<Toggle>(this));
        if (isOn_) group->NotifyOn(*this, false);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* group = group_.Get();
    if (!on && group != nullptr && !group->AllowSwitchOff() && IsActiveAndEnabled()) {
        // The last toggle on in such a group stays on, unless another takes over.
        bool otherOn = std::any_of(group->toggles_.begin(), group->toggles_.end(),
                                   [this](const Handle<Toggle>& t) { return t && t.Get() != this && t->isOn_; });
        if (!otherOn) return;
    }
    isOn_ = on;
    if (on && group != nullptr) group->NotifyOn(*this, notify);
    if (notify) onValueChanged_.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
    auto toggles = toggles_;
    for (auto& t : toggles) {
        Toggle* other = t.Get();
        if (other == nullptr || other == &on || !other->isOn_) continue;
        other->isOn_ = false;
        if (notify) other->onValueChanged_.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_) {
        if (t && t->IsOn()) out.push_back(t.Get());
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    auto toggles = toggles_;
    for (auto& t : toggles) {
        Toggle* toggle = t.Get();
        if (toggle == nullptr || !toggle->isOn_) continue;
        toggle->isOn_ = false;
        if (notify) toggle->onValueChanged_.Invoke(false);
    }
}

}  // namespace engine::ui
