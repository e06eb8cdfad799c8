#pragma once

#include "platform/ui/Graphic.h"

#include <string>
#include <string_view>

namespace engine::ui {

// A text label: the string, colour, font size and whether rich-text tags ("<color=red>",
// "<b>", "<size=20>") are read as markup. Nothing is drawn; tests read Text() or ShownText().
class Label : public Graphic {
public:
    Label() { SetRaycastTarget(false); }
    explicit Label(std::string text) : Label() { text_ = std::move(text); }
    Label(const Label&) = default;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

    // The text a player reads: with rich text, the markup tags are left out.
    std::string ShownText() const;
    // A headless estimate of the laid-out text: characters are half the font size wide, lines
    // wrap at the rectangle's width (when the object has one) and are font size x 1.15 x line
    // spacing high. Rows that size themselves to their text use these.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The headless width of one line of text at this label's font size: each character advances
    // half the font size.
    float AdvanceOf(std::string_view text) const;
    int LineCount() const;

private:
    std::string text_;
    int fontSize_ = 14;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
};

// The text without rich-text tags ("<b>x</b>" reads "x"). An unclosed '<' is kept as text.
std::string StripRichText(std::string_view text);
// Characters (UTF-8 code points) in a text.
int CharacterCount(std::string_view text);

}  // namespace engine::ui
