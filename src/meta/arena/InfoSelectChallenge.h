#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The offer of a challenge draft: the 8 cards each team drafts from. It travels between the
// battle's clients as XML text (root "InfoSelectChallenge", each list one "int" element per card).
struct InfoSelectChallenge {
    std::vector<std::int32_t> listToChoosePlayerTeam;
    std::vector<std::int32_t> listToChooseEnemyTeam;

    // Reads the XML text; nullopt with the reason in `error` for a text that is not well-formed, has
    // another root, holds an entry that is no number, or holds more entries than `maxPerList`.
    static std::optional<InfoSelectChallenge> FromXml(std::string_view text, std::size_t maxPerList, std::string& error);
    // A declaration, the root with the schema namespaces, elements indented by two spaces.
    std::string ToXml() const;

    bool operator==(const InfoSelectChallenge&) const = default;
};
