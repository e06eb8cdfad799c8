#pragma once

#include "model/records/GameObj.h"
#include "model/records/UserGameKV.h"

namespace Zentrik::Common::GameLogic {

struct BattleBase {
    static constexpr std::string_view TypeName = "Zentrik.Common.GameLogic.BattleBase";
    std::int32_t result = 0;
    NullableString totalTime;
    std::int32_t Arena = 0;
    std::int32_t Mode = 0;
    std::int32_t GameType = 0;
    std::int32_t CardVersion = 0;
    NullableString dateTime;
    std::int32_t EnemyTeamScore = 0;   // crowns of the "Enemy" side
    std::int32_t PlayerTeamScore = 0;  // crowns of the "Player" side
    std::int32_t share = 0;
    std::int32_t Views = 0;

    static constexpr auto Fields() {
        return std::tuple{ZENTRIK_FIELD(BattleBase, result),         ZENTRIK_FIELD(BattleBase, totalTime),
                          ZENTRIK_FIELD(BattleBase, Arena),          ZENTRIK_FIELD(BattleBase, Mode),
                          ZENTRIK_FIELD(BattleBase, GameType),       ZENTRIK_FIELD(BattleBase, CardVersion),
                          ZENTRIK_FIELD(BattleBase, dateTime),       ZENTRIK_FIELD(BattleBase, EnemyTeamScore),
                          ZENTRIK_FIELD(BattleBase, PlayerTeamScore), ZENTRIK_FIELD(BattleBase, share),
                          ZENTRIK_FIELD(BattleBase, Views)};
    }
};

// A finished battle with its participants (each Base.Team "Player" or "Enemy").
class BattleLogNew final : public GameObj {
    ZENTRIK_RECORD(BattleLogNew);

public:
    BattleLogNew();
    // For the decoder (see ForDecode): transmitted strings start absent.
    explicit BattleLogNew(ForDecode tag);

    BattleBase Base;
    ListRef<UserGameKV> listPlayers;
    // Client only.
    engine::DateTime TimeStart;
    NullableString xmlListPlayer;

    static constexpr auto Parts() {
        return std::tuple{ZENTRIK_FIELD(BattleLogNew, Base), ZENTRIK_FIELD(BattleLogNew, listPlayers)};
    }
};

}  // namespace Zentrik::Common::GameLogic
