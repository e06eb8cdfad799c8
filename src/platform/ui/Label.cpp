#include "platform/ui/Label.h"

#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag.starts_with('/')) tag.remove_prefix(1);
                static constexpr std::string_view known[] = {"b", "i", "color", "size", "material", "quad"};
                bool isTag = std::any_of(std::begin(known), std::end(known), [&](std::string_view k) {
                    return tag.starts_with(k) && (tag.size() == k.size() || tag[k.size()] == '=');
                });
                if (isTag) {
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

int CharacterCount(std::string_view text) {
    int count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string Label::ShownText() const { return richText_ ? StripRichText(text_) : text_; }

float Label::PreferredWidth() const {
    std::string shown = ShownText();
    float widest = 0.0f;
    std::size_t start = 0;
    while (start <= shown.size()) {
        std::size_t end = shown.find('\n', start);
        if (end == std::string::npos) end = shown.size();
        widest = std::max(widest, AdvanceOf(std::string_view(shown).substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

float Label::AdvanceOf(std::string_view text) const {
    return static_cast<float>(CharacterCount(text)) * static_cast<float>(fontSize_) * 0.5f;
}

int Label::LineCount() const {
    std::string shown = ShownText();
    float charWidth = static_cast<float>(fontSize_) * 0.5f;
    float width = 0.0f;
    if (auto* rect = GetEntity().GetComponent<RectTransform>()) width = rect->SizeDelta().x;
    int perLine = (width > 0.0f && charWidth > 0.0f) ? std::max(1, static_cast<int>(width / charWidth)) : 0;
    int lines = 0;
    std::size_t start = 0;
    while (start <= shown.size()) {
        std::size_t end = shown.find('\n', start);
        if (end == std::string::npos) end = shown.size();
        int chars = CharacterCount(std::string_view(shown).substr(start, end - start));
        lines += perLine > 0 ? std::max(1, (chars + perLine - 1) / perLine) : 1;
        start = end + 1;
    }
    return lines;
}

float Label::PreferredHeight() const {
    return static_cast<float>(LineCount()) * static_cast<float>(fontSize_) * 1.15f * lineSpacing_;
}

}  // namespace engine::ui
