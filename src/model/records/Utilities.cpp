/*
 * Turns separator-delimited text into integer tables and stores the sign-in tables in the level
 * configurations, which live in slots of the current World. ApplySignInTables sends both texts
 * through GetArrayInt, which splits with GetArrayString and converts part by part with ParseInt32.
 */
#include "model/records/Utilities.h"

#include "model/records/GameBase.h"
#include "model/records/RoleConfig.h"
#include "model/records/UserConfig.h"
#include "platform/core/World.h"

#include <charconv>
#include <stdexcept>

namespace Zentrik::Common::Config {

RoleConfig& RoleConfig::Instance() { return engine::World::Current().Slot<RoleConfig>(); }
UserConfig& UserConfig::Instance() { return engine::World::Current().Slot<UserConfig>(); }

namespace {
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

std::vector<std::string> Utilities::GetArrayString(std::string_view input, char split) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = input.find(split, start);
        if (at == std::string_view::npos) {
            // The text after the last separator is a part even when empty, so "1;2;" gives three
            // parts and GetArrayInt ends with an extra 0.
            parts.emplace_back(input.substr(start));
            return parts;
        }
        parts.emplace_back(input.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::int32_t> Utilities::GetArrayInt(std::string_view input, char split) {
    std::vector<std::int32_t> values;
    // A bad part still takes its place as 0, so later values keep their index: "5;x;7" gives 5, 0,
    // 7.
    for (const auto& part : GetArrayString(input, split)) values.push_back(ParseInt32(part).value_or(0));
    return values;
}

const std::string& Utilities::Require(const NullableString& input) {
    if (!input) throw std::invalid_argument("cannot split an absent text");
    return *input;
}

std::optional<std::int32_t> Utilities::ParseInt32(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is removed here; "+-5" is refused
    // because it would otherwise read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so the end check refuses "12a"; 2147483648 fails
    // through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> ApplySignInTables(const GameLogic::_Base& values) {
    // Both texts are checked before the first write, so the tables never change by halves.
    if (!values.RoleExp) return std::string("sign-in values without the cards' copies table (RoleExp)");
    if (!values.UserExp) return std::string("sign-in values without the players' experience table (UserExp)");
    auto& role = RoleConfig::Instance();
    auto& user = UserConfig::Instance();
    role.LEVEL_MAX = values.MaxLvlRole;
    role.LEVELS_EXP = Utilities::GetArrayInt(values.RoleExp, ';');
    user.LEVEL_MAX = values.MaxLvlUser;
    user.LEVELS_EXP = Utilities::GetArrayInt(values.UserExp, ';');
    return std::nullopt;
}

}  // namespace Zentrik::Common::Config
