#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace engine::ui {

class Label;

// A one-line text entry. A press on it takes the key focus; while focused, key events type into
// it: a key of one character is typed, "Backspace" removes the last character, "Return" or
// "KeypadEnter" submits (OnSubmit, then OnEndEdit, and the focus goes), "Escape" ends the edit
// (OnEndEdit). Pressing elsewhere ends the edit too. The character limit (0: none) counts
// characters, not bytes; text set from code is cut to it as well and runs OnValueChanged when it
// changed. The shown text goes to TextComponent when one is set.
class InputField : public Selectable, public IPointerDownHandler, public IKeyHandler, public IDeselectHandler {
public:
    InputField() = default;
    InputField(const InputField&) = default;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    // Types text at the end, as keys would (respecting the limit). Needs no focus.
    void Type(std::string_view text);

    Event<std::string>& OnValueChanged() { return onValueChanged_; }
    Event<std::string>& OnEndEdit() { return onEndEdit_; }
    Event<std::string>& OnSubmit() { return onSubmit_; }

    Label* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Label* label);

    void OnPointerDown(const PointerEventData& data) override;
    bool OnKey(InputEventKind kind, const std::string& key) override;
    void OnDeselect() override;
    void OnDisable() override;
    void OnCopied(const CopyMap& map) override;

private:
    void Set(std::string text, bool notify);
    void Show();

    std::string text_;
    int characterLimit_ = 0;
    bool editing_ = false;
    Event<std::string> onValueChanged_;
    Event<std::string> onEndEdit_;
    Event<std::string> onSubmit_;
    Handle<Label> textComponent_;
};

// The first `count` characters (UTF-8 code points) of a text.
std::string FirstCharacters(std::string_view text, int count);

}  // namespace engine::ui
