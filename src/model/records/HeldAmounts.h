#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Zentrik::Common {

namespace GameLogic {
struct _Base;
class UserGameKV;
}  // namespace GameLogic

// The most gold, or gems, a player can hold. The counters count in double, which is exact up to
// here, and the client's own additions of 32-bit rewards stay far inside the 64-bit field.
inline constexpr std::int64_t MaxHeldCurrency = (std::int64_t{1} << 53) - 1;

// What in a player record from the server no player can have: gold or gems below 0 or above
// MaxHeldCurrency, a chest whose gem price or gold is negative. nullopt when every amount can be held.
std::optional<std::string> UnheldAmount(const GameLogic::UserGameKV& player);

// The same for the server's economy table: every one of its whole numbers (prices, the gold, gems
// and cards of packs and chests, the level tables' bounds) is an amount, and none is negative.
std::optional<std::string> UnheldAmount(const GameLogic::_Base& values);

}  // namespace Zentrik::Common
