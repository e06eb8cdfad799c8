/*
 * Converts a draft offer between XML text and two lists of card ids. FromXml parses the text,
 * checks the root name and fills both lists through ReadList, while ToXml writes the same list and
 * entry names, so the two must change together. A failure at any step drops the whole offer, so a
 * caller never receives a half-filled one.
 */
#include "meta/arena/InfoSelectChallenge.h"

#include "model/stores/XmlNumbers.h"
#include "platform/storage/XmlText.h"

#include <pugixml.hpp>

#include <sstream>

namespace {

constexpr const char* kRoot = "InfoSelectChallenge";

// An absent list counts as success and leaves `out` empty, and children not named "int" are
// skipped. Ids are not checked for range or duplicates here.
bool ReadList(const pugi::xml_node& root, const char* name, std::size_t maxCount, std::vector<std::int32_t>& out,
              std::string& error) {
    pugi::xml_node list = root.child(name);
    if (!list) return true;
    for (pugi::xml_node entry = list.child("int"); entry; entry = entry.next_sibling("int")) {
        // Tested before the entry is parsed: with a limit of 8, the ninth "int" fails whatever its
        // text is.
        if (out.size() >= maxCount) {
            error = std::string("draft offer: ") + name + " holds more than " + std::to_string(maxCount) + " cards";
            return false;
        }
        auto value = xmltext::ParseInt(xmltext::InnerText(entry));
        if (!value) {
            error = std::string("draft offer: an entry of ") + name + " is no number";
            return false;
        }
        out.push_back(*value);
    }
    return true;
}

}  // namespace

std::optional<InfoSelectChallenge> InfoSelectChallenge::FromXml(std::string_view text, std::size_t maxPerList,
                                                                std::string& error) {
    error.clear();
    pugi::xml_document doc;
    if (auto failure = xmltext::Parse(text, doc)) {
        error = "draft offer is not well-formed XML: " + *failure;
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    // A missing root yields a null node with an empty name, so it is rejected here too.
    if (std::string_view(root.name()) != kRoot) {
        error = "draft offer: the root is not " + std::string(kRoot);
        return std::nullopt;
    }
    InfoSelectChallenge offer;
    // The player list is read first and a failure stops there, so `error` describes the first
    // problem found.
    if (!ReadList(root, "listToChoosePlayerTeam", maxPerList, offer.listToChoosePlayerTeam, error) ||
        !ReadList(root, "listToChooseEnemyTeam", maxPerList, offer.listToChooseEnemyTeam, error)) {
        return std::nullopt;
    }
    return offer;
}

std::string InfoSelectChallenge::ToXml() const {
    pugi::xml_document doc;
    auto root = xmltext::AppendSerializerRoot(doc, kRoot);
    auto add = [&](const char* name, const std::vector<std::int32_t>& ids) {
        auto list = root.append_child(name);
        // An empty vector still gets its list element, which ReadList reads back as an empty list.
        for (std::int32_t id : ids) list.append_child("int").text().set(std::to_string(id).c_str());
    };
    add("listToChoosePlayerTeam", listToChoosePlayerTeam);
    add("listToChooseEnemyTeam", listToChooseEnemyTeam);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string text = out.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}
