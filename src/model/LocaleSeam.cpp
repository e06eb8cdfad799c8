#include "model/LocaleSeam.h"

#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"

#include <vector>

namespace LocaleSeam {

namespace {
std::vector<std::string_view> SplitView(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}
}  // namespace

void TextTable::SetLanguage(std::string_view lang) {
    auto& log = engine::World::Current().GetLog();
    auto column = keyLanguage.find(lang);
    if (column == keyLanguage.end()) {
        log.Error("text table: unknown language '{}'", lang);
        return;
    }
    CurLanguage = std::string(lang);
    TextXmlInfoDict.clear();
    auto asset = engine::Resources::LoadText(ResourcePath);
    if (!asset) {
        log.Error("text table: resource {} is missing", ResourcePath);
        return;
    }
    auto index = static_cast<std::size_t>(column->second);
    for (std::string_view line : SplitView(asset->text, '\n')) {
        auto cells = SplitView(line, '\t');
        if (cells.size() <= 2 || index >= cells.size()) continue;
        std::string id(cells[0]);
        TextXmlInfoDict[id] = TextXmlInfo{id, std::string(cells[index])};
    }
}

engine::Sequence CountryLocator::GetCountryCodeViaIP(TextTable& texts) {
    countryCode = "XX";
    if (!engine::PlayerPrefs::HasKey("Language")) texts.SetLanguage("English");
    co_return;
}

}  // namespace LocaleSeam
