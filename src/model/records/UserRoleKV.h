#pragma once

#include "model/records/GameObj.h"

namespace Zentrik::Common::GameLogic {

// An owned card's identity and progress.
struct RoleBase {
    static constexpr std::string_view TypeName = "Zentrik.Common.GameLogic.RoleBase";
    std::int32_t UserId = 0;
    std::int32_t RoleId = 0;  // card id
    std::int32_t ElemID = 0;
    std::int32_t Star = 0;
    std::int32_t Level = 0;
    std::int32_t Exp = 0;  // copies held toward the next level
    std::int32_t MaxExp = 0;
    std::int32_t AIMode = 0;
    std::int32_t Energy = 0;  // trained troops for the conquest mode
    std::int32_t Slot = 0;    // 1..8 in the battle deck, 9 the king-tower hero, 0 not in it
    std::int32_t CountItemSupport = 0;
    NullableString UnlockTime;
    NullableString UnlockExprires;
    std::int32_t UseTimes = 0;

    static constexpr auto Fields() {
        return std::tuple{ZENTRIK_FIELD(RoleBase, UserId),           ZENTRIK_FIELD(RoleBase, RoleId),
                          ZENTRIK_FIELD(RoleBase, ElemID),           ZENTRIK_FIELD(RoleBase, Star),
                          ZENTRIK_FIELD(RoleBase, Level),            ZENTRIK_FIELD(RoleBase, Exp),
                          ZENTRIK_FIELD(RoleBase, MaxExp),           ZENTRIK_FIELD(RoleBase, AIMode),
                          ZENTRIK_FIELD(RoleBase, Energy),           ZENTRIK_FIELD(RoleBase, Slot),
                          ZENTRIK_FIELD(RoleBase, CountItemSupport), ZENTRIK_FIELD(RoleBase, UnlockTime),
                          ZENTRIK_FIELD(RoleBase, UnlockExprires),   ZENTRIK_FIELD(RoleBase, UseTimes)};
    }
};

// An owned card's battle values at its level.
struct RoleAttrib {
    static constexpr std::string_view TypeName = "Zentrik.Common.GameLogic.RoleAttrib";
    float TimeRequest = 0;  // elixir cost
    float Health = 0;
    float Mana = 0;
    std::int32_t MaxHP = 0;
    float HPRegen = 0;
    std::int32_t MaxEng = 0;
    std::int32_t EPRegen = 0;
    float MoveSpeed = 0;
    float HitSpeed = 0;  // seconds between hits
    float Range = 0;
    float Count = 0;  // units the card deploys
    std::int32_t Damage = 0;
    float DelayAttack = 0;
    float SpawnTime = 0;
    std::int32_t ShieldHitPoint = 0;
    std::int32_t AreaDamage = 0;
    std::int32_t DeathDamage = 0;
    std::int32_t CrowTowerDamage = 0;

    static constexpr auto Fields() {
        return std::tuple{ZENTRIK_FIELD(RoleAttrib, TimeRequest),    ZENTRIK_FIELD(RoleAttrib, Health),
                          ZENTRIK_FIELD(RoleAttrib, Mana),           ZENTRIK_FIELD(RoleAttrib, MaxHP),
                          ZENTRIK_FIELD(RoleAttrib, HPRegen),        ZENTRIK_FIELD(RoleAttrib, MaxEng),
                          ZENTRIK_FIELD(RoleAttrib, EPRegen),        ZENTRIK_FIELD(RoleAttrib, MoveSpeed),
                          ZENTRIK_FIELD(RoleAttrib, HitSpeed),       ZENTRIK_FIELD(RoleAttrib, Range),
                          ZENTRIK_FIELD(RoleAttrib, Count),          ZENTRIK_FIELD(RoleAttrib, Damage),
                          ZENTRIK_FIELD(RoleAttrib, DelayAttack),    ZENTRIK_FIELD(RoleAttrib, SpawnTime),
                          ZENTRIK_FIELD(RoleAttrib, ShieldHitPoint), ZENTRIK_FIELD(RoleAttrib, AreaDamage),
                          ZENTRIK_FIELD(RoleAttrib, DeathDamage),    ZENTRIK_FIELD(RoleAttrib, CrowTowerDamage)};
    }
};

// An owned hero card.
class UserRoleKV final : public GameObj {
    ZENTRIK_RECORD(UserRoleKV);

public:
    static constexpr std::int32_t MAGIC_MAX = 8;

    UserRoleKV();
    // For the decoder (see ForDecode): transmitted strings start absent.
    explicit UserRoleKV(ForDecode tag);

    RoleBase Base;
    RoleAttrib Attrib;
    // Client only.
    std::int32_t newvar = 0;

    static constexpr auto Parts() { return std::tuple{ZENTRIK_FIELD(UserRoleKV, Base), ZENTRIK_FIELD(UserRoleKV, Attrib)}; }

    // Shallow copy.
    Ptr<UserRoleKV> Clone() const { return NewShared<UserRoleKV>(*this); }
    // Adds received copies while the card is below the card level cap; a negative or overflowing
    // amount is refused (logged).
    void AddExp(std::int32_t exp);
    // Spends the copies of the current level and goes up one level (not past the cap).
    void UpLvl();
    void InitAttrib() {}
};

}  // namespace Zentrik::Common::GameLogic
