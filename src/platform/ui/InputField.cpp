#include "platform/ui/InputField.h"

#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"

namespace engine::ui {

std::string FirstCharacters(std::string_view text, int count) {
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == count) return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}

void InputField::Set(std::string text, bool notify) {
    if (characterLimit_ > 0) text = FirstCharacters(text, characterLimit_);
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::Show() {
    if (Label* label = textComponent_.Get()) label->SetText(text_);
}

void InputField::SetTextComponent(Label* label) {
    textComponent_ = Handle<Label>(label);
    Show();
}

bool InputField::IsFocused() const {
    return editing_ && EventSystem::Of(GetWorld()).Selected() == static_cast<const Component*>(this);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem::Of(GetWorld()).SetSelected(this);
    editing_ = true;
}

void InputField::DeactivateInputField() {
    if (!editing_) return;
    editing_ = false;
    auto& system = EventSystem::Of(GetWorld());
    if (system.Selected() == this) system.SetSelected(nullptr);
    onEndEdit_.Invoke(text_);
}

void InputField::OnDeselect() {
    if (editing_) DeactivateInputField();
}

void InputField::OnDisable() { OnDeselect(); }

void InputField::Type(std::string_view typed) {
    std::string text = text_;
    text.append(typed);
    Set(std::move(text), true);
}

void InputField::OnPointerDown(const PointerEventData&) { ActivateInputField(); }

bool InputField::OnKey(InputEventKind kind, const std::string& key) {
    if (!editing_) return false;
    if (kind != InputEventKind::KeyDown) return true;
    if (key == "Return" || key == "KeypadEnter") {
        std::string submitted = text_;
        onSubmit_.Invoke(submitted);
        DeactivateInputField();
    } else if (key == "Escape") {
        DeactivateInputField();
    } else if (key == "Backspace") {
        int count = CharacterCount(text_);
        if (count > 0) Set(FirstCharacters(text_, count - 1), true);
    } else if (CharacterCount(key) == 1) {
        Type(key);
    }
    return true;
}

void InputField::OnCopied(const CopyMap& map) {
    onValueChanged_.Remap(map);
    onEndEdit_.Remap(map);
    onSubmit_.Remap(map);
    textComponent_ = map.Map(textComponent_);
    editing_ = false;
}

}  // namespace engine::ui
