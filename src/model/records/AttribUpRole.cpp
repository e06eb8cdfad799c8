/*
 * Splits three parallel strings of a card and joins them by position into rules, with the names
 * deciding how many there are.
 */
#include "model/records/AttribUpRole.h"

#include "model/records/Utilities.h"

std::optional<std::vector<AttribUpRole>> AttribUpRole::BuildList(const CardBase& card) {
    using Zentrik::Common::Config::Utilities;
    auto names = Utilities::GetArrayString(card.IndexLvlUp.value_or(""), ';');
    auto limits = Utilities::GetArrayInt(card.LimitLvlUp.value_or(""), ';');
    auto values = Utilities::GetArrayString(card.PercentUp.value_or(""), ';');
    // Keeps limits[i] and values[i] in range below. Surplus entries are ignored: 2 names with 3
    // limits can give 2 rules, but 2 names with 1 limit give none.
    if (limits.size() < names.size() || values.size() < names.size()) return std::nullopt;
    std::vector<AttribUpRole> rules(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        rules[i].AttribName = std::move(names[i]);
        rules[i].LimitLvl = limits[i];
        rules[i].valueUp = std::move(values[i]);
    }
    return rules;
}
