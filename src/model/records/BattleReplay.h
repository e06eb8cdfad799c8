#pragma once

#include "model/records/GameObj.h"

namespace Zentrik::Common::GameLogic {

struct BaseReplay {
    static constexpr std::string_view TypeName = "Zentrik.Common.GameLogic.BaseReplay";
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t milisecond = 0;  // sixths of a second on the match clock
    NullableString ResourceSpawn;
    NullableString Team;
    float posX_Spawn = 0;
    float posY_Spawn = 0;
    float posZ_Spawn = 0;
    bool Spawned = false;  // set by the client when it plays the step
    NullableString SpawnOrDelete;  // "spawn", "delete", "emotion" or "AnimKichHoatTuyetKy"
    std::int32_t IDUser = 0;
    NullableString NameObject;

    static constexpr auto Fields() {
        return std::tuple{ZENTRIK_FIELD(BaseReplay, minute),        ZENTRIK_FIELD(BaseReplay, second),
                          ZENTRIK_FIELD(BaseReplay, milisecond),    ZENTRIK_FIELD(BaseReplay, ResourceSpawn),
                          ZENTRIK_FIELD(BaseReplay, Team),          ZENTRIK_FIELD(BaseReplay, posX_Spawn),
                          ZENTRIK_FIELD(BaseReplay, posY_Spawn),    ZENTRIK_FIELD(BaseReplay, posZ_Spawn),
                          ZENTRIK_FIELD(BaseReplay, Spawned),       ZENTRIK_FIELD(BaseReplay, SpawnOrDelete),
                          ZENTRIK_FIELD(BaseReplay, IDUser),        ZENTRIK_FIELD(BaseReplay, NameObject)};
    }
};

// One timed step of a battle replay. A new one has its four strings absent.
class BattleReplay final : public GameObj {
    ZENTRIK_RECORD(BattleReplay);

public:
    BaseReplay Base;

    static constexpr auto Parts() { return std::tuple{ZENTRIK_FIELD(BattleReplay, Base)}; }
};

}  // namespace Zentrik::Common::GameLogic
