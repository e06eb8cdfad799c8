#pragma once

#include "model/records/GameObj.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The challenge-mode progress of the player, kept by the game server as an XML text (root
// "ChallengeCollection", one child element per field). A new record has every value zero, false
// or absent.
class ChallengeXml {
public:
    std::int32_t totalWin = 0;
    std::int32_t totalLosses = 0;
    std::int32_t totalGold = 0;
    std::int32_t totalCard = 0;
    std::int32_t totalGem = 0;
    bool clamed = false;
    Zentrik::Common::NullableString dateTimeNext;  // opening time of the next run, as date text
    bool Joined = false;
    std::int32_t IDChallenge = 0;

    // Reads the XML text. Missing elements keep the new record's values; unknown ones are ignored.
    // A text that is not well-formed, or a value that does not read, gives nullopt and the reason in
    // `error`; a document whose root is not "ChallengeCollection" gives nullopt with `error` empty.
    static std::optional<ChallengeXml> FromXml(std::string_view text, std::string& error);
    // The text the game server keeps: a declaration, the root with the schema namespaces, one
    // element per field indented by two spaces; an absent dateTimeNext writes no element.
    std::string ToXml() const;

    bool operator==(const ChallengeXml&) const = default;
};
