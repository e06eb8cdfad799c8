#pragma once

#include "model/records/GameObj.h"

namespace Zentrik::Common::GameLogic {

struct BaseChest {
    static constexpr std::string_view TypeName = "Zentrik.Common.GameLogic.BaseChest";
    std::int32_t IdUser = 0;
    std::int32_t Type = 0;  // chest kind
    std::int32_t GoldValueMin = 0;
    std::int32_t GoldValueMax = 0;
    std::int32_t CardValue = 0;
    std::int32_t CommonValue = 0;
    std::int32_t RareValue = 0;
    std::int32_t EpicValue = 0;
    std::int32_t LegendaryValue = 0;
    std::int32_t Price = 0;  // gems to open at once
    std::int32_t Arena = 0;
    std::int32_t Count = 0;
    std::int32_t Slot = 0;  // 1..4 in the menu, 0 outside the slots
    NullableString TimeOpen;
    std::int32_t status = 0;

    static constexpr auto Fields() {
        return std::tuple{ZENTRIK_FIELD(BaseChest, IdUser),         ZENTRIK_FIELD(BaseChest, Type),
                          ZENTRIK_FIELD(BaseChest, GoldValueMin),   ZENTRIK_FIELD(BaseChest, GoldValueMax),
                          ZENTRIK_FIELD(BaseChest, CardValue),      ZENTRIK_FIELD(BaseChest, CommonValue),
                          ZENTRIK_FIELD(BaseChest, RareValue),      ZENTRIK_FIELD(BaseChest, EpicValue),
                          ZENTRIK_FIELD(BaseChest, LegendaryValue), ZENTRIK_FIELD(BaseChest, Price),
                          ZENTRIK_FIELD(BaseChest, Arena),          ZENTRIK_FIELD(BaseChest, Count),
                          ZENTRIK_FIELD(BaseChest, Slot),           ZENTRIK_FIELD(BaseChest, TimeOpen),
                          ZENTRIK_FIELD(BaseChest, status)};
    }
};

// A chest. A new one has no opening time (TimeOpen absent), so it cannot be written until set.
class ChestItem final : public GameObj {
    ZENTRIK_RECORD(ChestItem);

public:
    ChestItem() = default;
    // For the decoder (see ForDecode).
    explicit ChestItem(ForDecode tag) : GameObj(tag) {}

    BaseChest Base;
    // Client only.
    std::int32_t kk = 0;

    static constexpr auto Parts() { return std::tuple{ZENTRIK_FIELD(ChestItem, Base)}; }
};

}  // namespace Zentrik::Common::GameLogic
