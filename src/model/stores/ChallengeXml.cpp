/*
 * Converts the challenge state between its record and XML text. Reading parses the text, checks
 * the root's name, converts the typed children and then rejects negative payouts, stopping at the
 * first failure. Writing emits the same element names, so both directions must change together.
 */
#include "model/stores/ChallengeXml.h"

#include "model/stores/XmlNumbers.h"
#include "platform/storage/XmlText.h"

#include <sstream>
#include <utility>

namespace {
constexpr const char* Root = "ChallengeCollection";

// Reads one optional child into `field`; false (with the reason) when it is there but does not read.
template <typename T, typename Parse>
bool ReadChild(const pugi::xml_node& root, const char* name, T& field, Parse parse, std::string& error) {
    // An absent child isn't an error: the field keeps the record's default.
    auto text = xmltext::ChildText(root, name);
    if (!text) return true;
    auto value = parse(*text);
    if (!value) {
        error = std::string("challenge state: ") + name + " is not a valid value";
        return false;
    }
    field = *value;
    return true;
}
}  // namespace

std::optional<ChallengeXml> ChallengeXml::FromXml(std::string_view text, std::string& error) {
    // Cleared first because a foreign root below returns nullopt without a reason; an empty error
    // is how the caller tells that case from a malformed state.
    error.clear();
    pugi::xml_document doc;
    if (auto failure = xmltext::Parse(text, doc)) {
        error = "challenge state is not well-formed XML: " + *failure;
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != Root) return std::nullopt;

    ChallengeXml record;
    auto ints = [](const std::string& t) { return xmltext::ParseInt(t); };
    auto bools = [](const std::string& t) { return xmltext::ParseBool(t); };
    // The && chain stops at the first child that fails, so error names that child and isn't
    // overwritten by a later one.
    bool ok = ReadChild(root, "totalWin", record.totalWin, ints, error) &&
              ReadChild(root, "totalLosses", record.totalLosses, ints, error) &&
              ReadChild(root, "totalGold", record.totalGold, ints, error) &&
              ReadChild(root, "totalCard", record.totalCard, ints, error) &&
              ReadChild(root, "totalGem", record.totalGem, ints, error) &&
              ReadChild(root, "clamed", record.clamed, bools, error) &&
              ReadChild(root, "Joined", record.Joined, bools, error) &&
              ReadChild(root, "IDChallenge", record.IDChallenge, ints, error);
    if (!ok) return std::nullopt;
    // What the challenge pays out is credited from these: none of them can be below 0.
    for (auto [name, amount] : {std::pair{"totalGold", record.totalGold}, std::pair{"totalCard", record.totalCard},
                                std::pair{"totalGem", record.totalGem}}) {
        // Zero passes. A totalGold of -5 rejects the whole record with "challenge state: totalGold
        // -5 is negative".
        if (amount < 0) {
            error = std::string("challenge state: ") + name + " " + std::to_string(amount) + " is negative";
            return std::nullopt;
        }
    }
    // Taken as text without checking that it is a date; it stays unset when the child is absent.
    if (auto date = xmltext::ChildText(root, "dateTimeNext")) record.dateTimeNext = *date;
    return record;
}

std::string ChallengeXml::ToXml() const {
    pugi::xml_document doc;
    auto root = xmltext::AppendSerializerRoot(doc, Root);
    auto add = [&](const char* name, const std::string& value) {
        auto element = root.append_child(name);
        // An empty value still leaves its element, so a date set to "" is written as an empty
        // element, while an unset date writes none.
        if (!value.empty()) element.text().set(value.c_str());
    };
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    add("totalWin", std::to_string(totalWin));
    add("totalLosses", std::to_string(totalLosses));
    add("totalGold", std::to_string(totalGold));
    add("totalCard", std::to_string(totalCard));
    add("totalGem", std::to_string(totalGem));
    add("clamed", flag(clamed));
    if (dateTimeNext) add("dateTimeNext", *dateTimeNext);
    add("Joined", flag(Joined));
    add("IDChallenge", std::to_string(IDChallenge));

    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    // pugixml ends indented output with a line break; the loop below strips it so the text ends at
    // the closing tag.
    std::string text = out.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}
