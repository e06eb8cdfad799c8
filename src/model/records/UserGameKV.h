#pragma once

#include "model/records/ChestItem.h"
#include "model/records/Clan.h"
#include "model/records/GameObj.h"
#include "model/records/Guid.h"
#include "model/records/LogUser.h"
#include "model/records/UserRoleKV.h"

#include <vector>

namespace Zentrik::Common::GameLogic {

class BattleLogNew;

struct UserBase {
    static constexpr std::string_view TypeName = "Zentrik.Common.GameLogic.UserBase";
    NullableString NickName;
    std::int32_t Avatar = 0;
    std::int64_t Gems = 0;
    std::int64_t Gold = 0;
    std::int32_t Level = 0;
    std::int32_t Exp = 0;
    std::int32_t MaxExp = 0;
    std::int32_t LevelRank = 0;  // selected deck tab
    std::int32_t ArenaUnlock = 0;
    std::int32_t ArenaSelect = 0;
    std::int32_t ClanID = 0;  // 0 or less: no clan
    std::int32_t TowerPoint = 0;
    std::int32_t HonorRank = 0;
    std::int32_t VictoryPoint = 0;  // trophies
    std::int32_t TotalWin = 0;
    std::int32_t TotalDraw = 0;
    std::int32_t TotalLost = 0;
    std::int32_t TutorStep = 0;
    std::int32_t TowerDestroy = 0;
    std::int32_t TodayAttack = 0;
    std::int32_t TodayDefence = 0;
    std::int32_t SilverWon = 0;
    std::int32_t SilverLost = 0;
    std::int32_t OnlineAwardStep = 0;
    std::int32_t LastAwardTime = 0;
    std::int32_t CurrentAwardTime = 0;
    std::int32_t PointAllHeroes = 0;
    std::int32_t Chest1 = 0;
    std::int32_t Chest2 = 0;
    std::int32_t Chest3 = 0;
    std::int32_t Chest4 = 0;
    std::int32_t Chest5 = 0;  // clan chests ready to open
    std::int32_t NextCardNormal = 0;
    std::int32_t NextCardLegendary = 0;
    std::int32_t IndexClan = 0;
    NullableString Team;  // "Player" or "Enemy" in a battle's player list
    std::int32_t Online = 0;
    std::int32_t OnlineServers = 0;
    NullableString Country;
    std::int32_t IDBattle = 0;
    std::int32_t Donate = 0;
    NullableString IdFB;
    std::int32_t HighestVictory = 0;

    static constexpr auto Fields() {
        return std::tuple{
            ZENTRIK_FIELD(UserBase, NickName),         ZENTRIK_FIELD(UserBase, Avatar),
            ZENTRIK_FIELD(UserBase, Gems),             ZENTRIK_FIELD(UserBase, Gold),
            ZENTRIK_FIELD(UserBase, Level),            ZENTRIK_FIELD(UserBase, Exp),
            ZENTRIK_FIELD(UserBase, MaxExp),           ZENTRIK_FIELD(UserBase, LevelRank),
            ZENTRIK_FIELD(UserBase, ArenaUnlock),      ZENTRIK_FIELD(UserBase, ArenaSelect),
            ZENTRIK_FIELD(UserBase, ClanID),           ZENTRIK_FIELD(UserBase, TowerPoint),
            ZENTRIK_FIELD(UserBase, HonorRank),        ZENTRIK_FIELD(UserBase, VictoryPoint),
            ZENTRIK_FIELD(UserBase, TotalWin),         ZENTRIK_FIELD(UserBase, TotalDraw),
            ZENTRIK_FIELD(UserBase, TotalLost),        ZENTRIK_FIELD(UserBase, TutorStep),
            ZENTRIK_FIELD(UserBase, TowerDestroy),     ZENTRIK_FIELD(UserBase, TodayAttack),
            ZENTRIK_FIELD(UserBase, TodayDefence),     ZENTRIK_FIELD(UserBase, SilverWon),
            ZENTRIK_FIELD(UserBase, SilverLost),       ZENTRIK_FIELD(UserBase, OnlineAwardStep),
            ZENTRIK_FIELD(UserBase, LastAwardTime),    ZENTRIK_FIELD(UserBase, CurrentAwardTime),
            ZENTRIK_FIELD(UserBase, PointAllHeroes),   ZENTRIK_FIELD(UserBase, Chest1),
            ZENTRIK_FIELD(UserBase, Chest2),           ZENTRIK_FIELD(UserBase, Chest3),
            ZENTRIK_FIELD(UserBase, Chest4),           ZENTRIK_FIELD(UserBase, Chest5),
            ZENTRIK_FIELD(UserBase, NextCardNormal),   ZENTRIK_FIELD(UserBase, NextCardLegendary),
            ZENTRIK_FIELD(UserBase, IndexClan),        ZENTRIK_FIELD(UserBase, Team),
            ZENTRIK_FIELD(UserBase, Online),           ZENTRIK_FIELD(UserBase, OnlineServers),
            ZENTRIK_FIELD(UserBase, Country),          ZENTRIK_FIELD(UserBase, IDBattle),
            ZENTRIK_FIELD(UserBase, Donate),           ZENTRIK_FIELD(UserBase, IdFB),
            ZENTRIK_FIELD(UserBase, HighestVictory)};
    }
};

// A player: profile and currencies, owned cards, clan (always a full Clan record on the wire, also
// for a player without a clan), chests.
class UserGameKV final : public GameObj {
    ZENTRIK_RECORD(UserGameKV);

public:
    UserGameKV();
    // For the decoder (see ForDecode): transmitted strings start absent.
    explicit UserGameKV(ForDecode tag);

    UserBase Base;
    ListRef<UserRoleKV> UserRoles;
    Ptr<Clan> clan;  // must be present to be written or read
    ListRef<ChestItem> ListChest;

    // Client only: filled from other replies and events, never from the record's bytes.
    ListRef<LogUser> ListLog;
    ListRef<BattleLogNew> ListBattleLog;
    // Client only and not used by the client.
    NullableString Acc;
    Guid ClientId;
    std::int32_t IDJRB = 0;
    ListRef<UserRoleKV> RolesBattle;
    Ptr<std::vector<std::int32_t>> ListVipUnlock;
    NullableString UserFBInvited;
    NullableString ChallengeXml;

    static constexpr auto Parts() {
        return std::tuple{ZENTRIK_FIELD(UserGameKV, Base), ZENTRIK_FIELD(UserGameKV, UserRoles),
                          ZENTRIK_FIELD(UserGameKV, clan), ZENTRIK_FIELD(UserGameKV, ListChest)};
    }

    // Shallow copy: shares the lists and the clan record.
    Ptr<UserGameKV> Clone() const { return NewShared<UserGameKV>(*this); }
};

}  // namespace Zentrik::Common::GameLogic
