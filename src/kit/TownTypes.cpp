#include "kit/TownTypes.h"

namespace HX {

const char* PayTypeName(PayType type) {
    switch (type) {
    case PayType::Gold: return "Gold";
    case PayType::Elixir: return "Elixir";
    case PayType::Gem: return "Gem";
    case PayType::Card: return "Card";
    default: return "None";
    }
}

}  // namespace HX
