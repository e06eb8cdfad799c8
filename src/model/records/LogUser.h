#pragma once

#include "model/records/GameObj.h"

namespace Zentrik::Common::GameLogic {

struct LogBase {
    static constexpr std::string_view TypeName = "Zentrik.Common.GameLogic.LogBase";
    std::int32_t idLog = 0;  // kind of entry
    std::int32_t idUser = 0;
    NullableString nicksend;
    NullableString content;
    NullableString dateTime;
    std::int32_t idUserReceive = 0;
    NullableString NickReceive;
    std::int32_t idBattleLog = 0;
    std::int32_t resultBattle = 0;
    std::int32_t status = 0;
    std::int32_t arena = 0;
    std::int32_t mode = 0;
    std::int32_t idCardRequest = 0;
    std::int32_t totalCardRequest = 0;
    std::int32_t totalCardReceive = 0;
    std::int32_t quantityCardSend = 0;
    std::int32_t clanIcon = 0;
    NullableString clanName;
    NullableString Tittle;

    static constexpr auto Fields() {
        return std::tuple{ZENTRIK_FIELD(LogBase, idLog),         ZENTRIK_FIELD(LogBase, idUser),
                          ZENTRIK_FIELD(LogBase, nicksend),      ZENTRIK_FIELD(LogBase, content),
                          ZENTRIK_FIELD(LogBase, dateTime),      ZENTRIK_FIELD(LogBase, idUserReceive),
                          ZENTRIK_FIELD(LogBase, NickReceive),   ZENTRIK_FIELD(LogBase, idBattleLog),
                          ZENTRIK_FIELD(LogBase, resultBattle),  ZENTRIK_FIELD(LogBase, status),
                          ZENTRIK_FIELD(LogBase, arena),         ZENTRIK_FIELD(LogBase, mode),
                          ZENTRIK_FIELD(LogBase, idCardRequest), ZENTRIK_FIELD(LogBase, totalCardRequest),
                          ZENTRIK_FIELD(LogBase, totalCardReceive), ZENTRIK_FIELD(LogBase, quantityCardSend),
                          ZENTRIK_FIELD(LogBase, clanIcon),      ZENTRIK_FIELD(LogBase, clanName),
                          ZENTRIK_FIELD(LogBase, Tittle)};
    }
};

// A mail, invitation or clan event entry.
class LogUser final : public GameObj {
    ZENTRIK_RECORD(LogUser);

public:
    LogUser();
    // For the decoder (see ForDecode): transmitted strings start absent.
    explicit LogUser(ForDecode tag);

    LogBase Base;

    static constexpr auto Parts() { return std::tuple{ZENTRIK_FIELD(LogUser, Base)}; }
};

}  // namespace Zentrik::Common::GameLogic
