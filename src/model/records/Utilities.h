#pragma once

#include "model/records/TypeCode.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentrik::Common::GameLogic {
struct _Base;
}

namespace Zentrik::Common::Config {

// Text-to-array splits for the level tables and the card database's per-level lists.
class Utilities {
public:
    // The one three-character text "," (quote, comma, quote); not used by the client.
    static constexpr std::array<std::string_view, 1> CsvSpliter{"\",\""};

    // Splits at every occurrence of split; empty parts remain, a text without it is one part.
    static std::vector<std::string> GetArrayString(std::string_view input, char split);
    // As GetArrayString, each part parsed as a decimal Int32 (optional sign, white space around);
    // a part that is empty, does not parse or overflows gives 0.
    static std::vector<std::int32_t> GetArrayInt(std::string_view input, char split);
    // The same for a string that may be absent; an absent input fails with std::invalid_argument.
    template <std::same_as<NullableString> S>
    static std::vector<std::string> GetArrayString(const S& input, char split) {
        return GetArrayString(std::string_view(Require(input)), split);
    }
    template <std::same_as<NullableString> S>
    static std::vector<std::int32_t> GetArrayInt(const S& input, char split) {
        return GetArrayInt(std::string_view(Require(input)), split);
    }

    // A decimal Int32 with optional sign and white space around the digits; nullopt otherwise.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);

private:
    static const std::string& Require(const NullableString& input);
};

// At sign-in: RoleConfig.LEVEL_MAX = MaxLvlRole, RoleConfig.LEVELS_EXP = RoleExp split at ";",
// UserConfig.LEVEL_MAX = MaxLvlUser, UserConfig.LEVELS_EXP = UserExp split at ";" (whole arrays,
// of the server's length), in the current World. With RoleExp or UserExp absent nothing changes
// and the error is returned.
std::optional<std::string> ApplySignInTables(const GameLogic::_Base& values);

}  // namespace Zentrik::Common::Config
