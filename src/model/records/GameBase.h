#pragma once

#include "model/records/GameObj.h"

namespace Zentrik::Common::GameLogic {

// The server's shop, pack, level-table and challenge values. Shop chests are numbered 1 to 3.
struct _Base {
    static constexpr std::string_view TypeName = "Zentrik.Common.GameLogic._Base";
    std::int32_t GoldUpHero = 0;
    std::int32_t GemsChest1_Shop = 0;
    std::int32_t GemsChest2_Shop = 0;
    std::int32_t GemsChest3_Shop = 0;
    std::int32_t CardsChest1_Shop = 0;
    std::int32_t CardsChest2_Shop = 0;
    std::int32_t CardsChest3_Shop = 0;
    std::int32_t GoldMinChest1_Shop = 0;
    std::int32_t GoldMinChest2_Shop = 0;
    std::int32_t GoldMinChest3_Shop = 0;
    std::int32_t GoldMaxChest1_Shop = 0;
    std::int32_t GoldMaxChest2_Shop = 0;
    std::int32_t GoldMaxChest3_Shop = 0;
    std::int32_t CommonChest1_Shop = 0;
    std::int32_t RareChest1_Shop = 0;
    std::int32_t EpicChest1_Shop = 0;
    std::int32_t LegendaryChest1_Shop = 0;
    std::int32_t CommonChest2_Shop = 0;
    std::int32_t RareChest2_Shop = 0;
    std::int32_t EpicChest2_Shop = 0;
    std::int32_t LegendaryChest2_Shop = 0;
    std::int32_t CommonChest3_Shop = 0;
    std::int32_t RareChest3_Shop = 0;
    std::int32_t EpicChest3_Shop = 0;
    std::int32_t LegendaryChest3_Shop = 0;
    std::int32_t GemsSpecial = 0;
    std::int32_t CardsSpecial = 0;
    std::int32_t GoldMinSpecial = 0;
    std::int32_t GoldMaxSpecial = 0;
    std::int32_t CommonSpecial = 0;
    std::int32_t RareSpecial = 0;
    std::int32_t EpicSpecial = 0;
    std::int32_t LegendarySpecial = 0;
    std::int32_t GemsPack1 = 0;
    std::int32_t GemsPack2 = 0;
    std::int32_t GemsPack3 = 0;
    std::int32_t GemsPack4 = 0;
    std::int32_t GemsPack5 = 0;
    std::int32_t GemsPack6 = 0;
    float PriceGemsPack1 = 0;
    float PriceGemsPack2 = 0;
    float PriceGemsPack3 = 0;
    float PriceGemsPack4 = 0;
    float PriceGemsPack5 = 0;
    float PriceGemsPack6 = 0;
    std::int32_t GoldPack1 = 0;
    std::int32_t GoldPack2 = 0;
    std::int32_t GoldPack3 = 0;
    std::int32_t PriceGoldPack1 = 0;
    std::int32_t PriceGoldPack2 = 0;
    std::int32_t PriceGoldPack3 = 0;
    NullableString UserExp;  // players' experience table, ";"-separated
    NullableString RoleExp;  // cards' copies table, ";"-separated
    std::int32_t MaxLvlUser = 0;
    std::int32_t MaxLvlRole = 0;
    std::int32_t GoldSpecialChallenge = 0;
    std::int32_t GemSpecialChallenge = 0;
    std::int32_t CardSpecialChallenge = 0;
    std::int32_t MinuteOpenChallenge = 0;

    static constexpr auto Fields() {
        return std::tuple{
            ZENTRIK_FIELD(_Base, GoldUpHero),
            ZENTRIK_FIELD(_Base, GemsChest1_Shop),
            ZENTRIK_FIELD(_Base, GemsChest2_Shop),
            ZENTRIK_FIELD(_Base, GemsChest3_Shop),
            ZENTRIK_FIELD(_Base, CardsChest1_Shop),
            ZENTRIK_FIELD(_Base, CardsChest2_Shop),
            ZENTRIK_FIELD(_Base, CardsChest3_Shop),
            ZENTRIK_FIELD(_Base, GoldMinChest1_Shop),
            ZENTRIK_FIELD(_Base, GoldMinChest2_Shop),
            ZENTRIK_FIELD(_Base, GoldMinChest3_Shop),
            ZENTRIK_FIELD(_Base, GoldMaxChest1_Shop),
            ZENTRIK_FIELD(_Base, GoldMaxChest2_Shop),
            ZENTRIK_FIELD(_Base, GoldMaxChest3_Shop),
            ZENTRIK_FIELD(_Base, CommonChest1_Shop),
            ZENTRIK_FIELD(_Base, RareChest1_Shop),
            ZENTRIK_FIELD(_Base, EpicChest1_Shop),
            ZENTRIK_FIELD(_Base, LegendaryChest1_Shop),
            ZENTRIK_FIELD(_Base, CommonChest2_Shop),
            ZENTRIK_FIELD(_Base, RareChest2_Shop),
            ZENTRIK_FIELD(_Base, EpicChest2_Shop),
            ZENTRIK_FIELD(_Base, LegendaryChest2_Shop),
            ZENTRIK_FIELD(_Base, CommonChest3_Shop),
            ZENTRIK_FIELD(_Base, RareChest3_Shop),
            ZENTRIK_FIELD(_Base, EpicChest3_Shop),
            ZENTRIK_FIELD(_Base, LegendaryChest3_Shop),
            ZENTRIK_FIELD(_Base, GemsSpecial),
            ZENTRIK_FIELD(_Base, CardsSpecial),
            ZENTRIK_FIELD(_Base, GoldMinSpecial),
            ZENTRIK_FIELD(_Base, GoldMaxSpecial),
            ZENTRIK_FIELD(_Base, CommonSpecial),
            ZENTRIK_FIELD(_Base, RareSpecial),
            ZENTRIK_FIELD(_Base, EpicSpecial),
            ZENTRIK_FIELD(_Base, LegendarySpecial),
            ZENTRIK_FIELD(_Base, GemsPack1),
            ZENTRIK_FIELD(_Base, GemsPack2),
            ZENTRIK_FIELD(_Base, GemsPack3),
            ZENTRIK_FIELD(_Base, GemsPack4),
            ZENTRIK_FIELD(_Base, GemsPack5),
            ZENTRIK_FIELD(_Base, GemsPack6),
            ZENTRIK_FIELD(_Base, PriceGemsPack1),
            ZENTRIK_FIELD(_Base, PriceGemsPack2),
            ZENTRIK_FIELD(_Base, PriceGemsPack3),
            ZENTRIK_FIELD(_Base, PriceGemsPack4),
            ZENTRIK_FIELD(_Base, PriceGemsPack5),
            ZENTRIK_FIELD(_Base, PriceGemsPack6),
            ZENTRIK_FIELD(_Base, GoldPack1),
            ZENTRIK_FIELD(_Base, GoldPack2),
            ZENTRIK_FIELD(_Base, GoldPack3),
            ZENTRIK_FIELD(_Base, PriceGoldPack1),
            ZENTRIK_FIELD(_Base, PriceGoldPack2),
            ZENTRIK_FIELD(_Base, PriceGoldPack3),
            ZENTRIK_FIELD(_Base, UserExp),
            ZENTRIK_FIELD(_Base, RoleExp),
            ZENTRIK_FIELD(_Base, MaxLvlUser),
            ZENTRIK_FIELD(_Base, MaxLvlRole),
            ZENTRIK_FIELD(_Base, GoldSpecialChallenge),
            ZENTRIK_FIELD(_Base, GemSpecialChallenge),
            ZENTRIK_FIELD(_Base, CardSpecialChallenge),
            ZENTRIK_FIELD(_Base, MinuteOpenChallenge)};
    }
};

// A new one has UserExp and RoleExp absent.
class GameBase final : public GameObj {
    ZENTRIK_RECORD(GameBase);

public:
    _Base Base;

    static constexpr auto Parts() { return std::tuple{ZENTRIK_FIELD(GameBase, Base)}; }
};

}  // namespace Zentrik::Common::GameLogic
