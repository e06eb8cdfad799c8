#include "locale/DictionaryText.h"

#include "platform/storage/XmlText.h"
#include "platform/core/Text.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"

#include <fmt/format.h>

MissingTextError::MissingTextError(std::string_view id)
    : TextTableError(fmt::format("text id '{}' is not in the text table", id)), id_(id) {}

DictionaryText::DictionaryText() : keyLanguage{{std::string(English), 1}, {std::string(Vietnam), 2}} {}

void DictionaryText::SetLanguage(std::string_view lang) {
    CurLanguage = std::string(lang);
    LoadLocalization();
}

void DictionaryText::LoadLocalization() {
    auto asset = engine::Resources::LoadText(ResourcePath);
    if (!asset) {
        throw TextTableError(fmt::format("the text resource '{}' is missing", ResourcePath));
    }
    if (!engine::text::IsValidUtf8(asset->text)) {
        throw TextTableError(fmt::format("the text resource '{}' is not UTF-8 text", ResourcePath));
    }

    TextXmlInfoDict.clear();
    for (const std::string& line : engine::text::Split(asset->text, '\n')) {
        auto cells = engine::text::Split(line, '\t');
        if (cells.size() < 3) continue;
        auto column = keyLanguage.find(CurLanguage);
        if (column == keyLanguage.end()) {
            throw TextTableError(fmt::format("'{}' is not a language of the text table", CurLanguage));
        }
        ReadItemText item{cells[0], cells[static_cast<std::size_t>(column->second)]};
        auto [it, added] = TextXmlInfoDict.try_emplace(item.IDText, std::move(item));
        if (!added) {
            throw TextTableError(
                fmt::format("text id '{}' occurs twice in '{}'; the rows after it are not loaded", it->first,
                            ResourcePath));
        }
    }
}

const std::string& DictionaryText::Text(std::string_view id) const {
    if (const std::string* text = Find(id)) return *text;
    throw MissingTextError(id);
}

const std::string* DictionaryText::Find(std::string_view id) const {
    auto it = TextXmlInfoDict.find(id);
    return it == TextXmlInfoDict.end() ? nullptr : &it->second.content;
}

pugi::xml_document DictionaryText::loadXml(const engine::TextAsset& resource) {
    pugi::xml_document doc;
    std::optional<std::string> error = xmltext::Parse(resource.text, doc);
    if (engine::World* world = engine::World::TryCurrent()) {
        if (error) world->GetLog().Error("Error loading {}:\n{}", resource.name, *error);
        world->GetLog().Info("{} loaded", resource.name);
    }
    return doc;
}
