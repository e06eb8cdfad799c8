#pragma once

#include "model/records/GameObj.h"

namespace Zentrik::Common::GameLogic {

class UserGameKV;

struct ClanBase {
    static constexpr std::string_view TypeName = "Zentrik.Common.GameLogic.ClanBase";
    NullableString Name;
    std::int32_t idIcon = 0;  // badge number
    NullableString Desc;
    std::int32_t Status = 0;  // clan type
    std::int32_t RequireVictory = 0;
    NullableString Location;
    std::int32_t VictoryPoint = 0;
    std::int32_t CountMember = 0;
    std::int32_t Leader = 0;
    std::int32_t coLeader = 0;
    std::int32_t TotalDonate = 0;
    std::int32_t totalCrown = 0;
    std::int32_t curCrown = 0;
    NullableString timeChest;

    static constexpr auto Fields() {
        return std::tuple{ZENTRIK_FIELD(ClanBase, Name),           ZENTRIK_FIELD(ClanBase, idIcon),
                          ZENTRIK_FIELD(ClanBase, Desc),           ZENTRIK_FIELD(ClanBase, Status),
                          ZENTRIK_FIELD(ClanBase, RequireVictory), ZENTRIK_FIELD(ClanBase, Location),
                          ZENTRIK_FIELD(ClanBase, VictoryPoint),   ZENTRIK_FIELD(ClanBase, CountMember),
                          ZENTRIK_FIELD(ClanBase, Leader),         ZENTRIK_FIELD(ClanBase, coLeader),
                          ZENTRIK_FIELD(ClanBase, TotalDonate),    ZENTRIK_FIELD(ClanBase, totalCrown),
                          ZENTRIK_FIELD(ClanBase, curCrown),       ZENTRIK_FIELD(ClanBase, timeChest)};
    }
};

// A clan with its members (each a full player record). Include "model/records/UserGameKV.h" to use them.
class Clan final : public GameObj {
    ZENTRIK_RECORD(Clan);

public:
    Clan();
    // For the decoder (see ForDecode): transmitted strings start absent.
    explicit Clan(ForDecode tag);

    ClanBase Base;
    ListRef<UserGameKV> MemberUsers;

    static constexpr auto Parts() { return std::tuple{ZENTRIK_FIELD(Clan, Base), ZENTRIK_FIELD(Clan, MemberUsers)}; }
};

}  // namespace Zentrik::Common::GameLogic
