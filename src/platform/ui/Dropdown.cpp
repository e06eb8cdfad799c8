#include "platform/ui/Dropdown.h"

#include "platform/ui/Label.h"

#include <algorithm>

namespace engine::ui {

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    options_ = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& text : texts) options_.push_back({text, std::nullopt});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    int last = std::max(0, static_cast<int>(options_.size()) - 1);
    value = std::clamp(value, 0, last);
    if (value == value_) return;
    value_ = value;
    RefreshShownValue();
    if (notify) onValueChanged_.Invoke(value_);
}

std::string Dropdown::ShownText() const {
    if (value_ < 0 || value_ >= static_cast<int>(options_.size())) return {};
    return options_[static_cast<std::size_t>(value_)].Text;
}

void Dropdown::SetCaptionText(Label* label) {
    caption_ = Handle<Label>(label);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Label* label = caption_.Get()) label->SetText(ShownText());
}

void Dropdown::Show() {
    if (IsInteractable() && !options_.empty()) expanded_ = true;
}

void Dropdown::Pick(int index) {
    if (!expanded_) Show();
    if (!expanded_ || index < 0 || index >= static_cast<int>(options_.size())) return;
    expanded_ = false;
    SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnCopied(const CopyMap& map) {
    onValueChanged_.Remap(map);
    caption_ = map.Map(caption_);
    expanded_ = false;
}

}  // namespace engine::ui
