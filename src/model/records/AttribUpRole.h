#pragma once

#include "model/records/CardBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One growth rule of a card: the attribute it grows, the level below which it still grows, and the
// growth per level as the card database writes it (read as a number each time it applies).
class AttribUpRole {
public:
    AttribUpRole() {}

    std::string AttribName;
    std::int32_t LimitLvl = 0;
    std::string valueUp;

    // The card's rules, one per ";"-separated entry of IndexLvlUp (empty entries kept), with the
    // entries of LimitLvlUp (a non-number counts 0) and PercentUp at the same place. None when the
    // limits or values have fewer entries than the names.
    static std::optional<std::vector<AttribUpRole>> BuildList(const CardBase& card);
};
