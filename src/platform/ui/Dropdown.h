#pragma once

#include "platform/core/Handle.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

class Label;
class Image;

struct DropdownOption {
    std::string Text;
    std::optional<Sprite> Image;
};

// A choice of one option. The value is the chosen option's index, kept inside the options; setting
// a different value, from code or by the player's pick, runs OnValueChanged (the "without notify"
// form does not). The caption label shows the chosen option's text. A click opens the list
// (IsExpanded); Pick chooses as the player would and closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Dropdown() = default;
    Dropdown(const Dropdown&) = default;

    const std::vector<DropdownOption>& Options() const { return options_; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& options);
    // Empties the options; the value becomes 0 without notifying.
    void ClearOptions();

    int Value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    Event<int>& OnValueChanged() { return onValueChanged_; }
    // The chosen option's text; empty without options.
    std::string ShownText() const;

    Label* CaptionText() const { return caption_.Get(); }
    void SetCaptionText(Label* label);
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }
    // The player picks option `index` from the open list.
    void Pick(int index);

    void OnPointerClick(const PointerEventData& data) override;
    void OnCopied(const CopyMap& map) override;

private:
    void Set(int value, bool notify);

    std::vector<DropdownOption> options_;
    int value_ = 0;
    bool expanded_ = false;
    Event<int> onValueChanged_;
    Handle<Label> caption_;
};

}  // namespace engine::ui
