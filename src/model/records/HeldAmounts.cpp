#include "model/records/HeldAmounts.h"

#include "model/records/GameBase.h"
#include "model/records/UserGameKV.h"

#include <fmt/format.h>

#include <tuple>
#include <type_traits>

namespace Zentrik::Common {

namespace {

std::optional<std::string> Currency(std::string_view what, std::int64_t amount) {
    if (amount >= 0 && amount <= MaxHeldCurrency) return std::nullopt;
    return fmt::format("{} {} is outside 0..{}", what, amount, MaxHeldCurrency);
}

std::optional<std::string> NotNegative(std::string_view what, std::int64_t amount) {
    if (amount >= 0) return std::nullopt;
    return fmt::format("{} {} is negative", what, amount);
}

}  // namespace

std::optional<std::string> UnheldAmount(const GameLogic::UserGameKV& player) {
    if (auto why = Currency("gold", player.Base.Gold)) return why;
    if (auto why = Currency("gems", player.Base.Gems)) return why;
    if (!player.ListChest) return std::nullopt;
    for (const auto& chest : *player.ListChest) {
        if (!chest) continue;
        const auto& base = chest->Base;
        const std::string of = fmt::format(" of chest {}", chest->Id());
        if (auto why = NotNegative("the gem price" + of, base.Price)) return why;
        if (auto why = NotNegative("the least gold" + of, base.GoldValueMin)) return why;
        if (auto why = NotNegative("the most gold" + of, base.GoldValueMax)) return why;
    }
    return std::nullopt;
}

std::optional<std::string> UnheldAmount(const GameLogic::_Base& values) {
    std::optional<std::string> why;
    std::apply(
        [&](const auto&... field) {
            auto check = [&](const auto& f) {
                using T = typename std::decay_t<decltype(f)>::Type;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    if (!why) why = NotNegative(f.Name, values.*(f.Member));
                }
            };
            (check(field), ...);
        },
        GameLogic::_Base::Fields());
    return why;
}

}  // namespace Zentrik::Common
