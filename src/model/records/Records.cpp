/*
 * Builds the records and passes them to and from the serializer. A default constructor fills in
 * starting texts for a new record, while the ForDecode one leaves them to the incoming bytes; in
 * both, the lists made here start empty rather than null. Serialize runs the GameObj part first
 * and then the record's own parts, and the same code serves reading and writing.
 */
#include "model/records/BattleLogNew.h"
#include "model/records/BattleReplay.h"
#include "model/records/ChestItem.h"
#include "model/records/Clan.h"
#include "model/records/GameBase.h"
#include "model/records/LogUser.h"
#include "model/records/UserGameKV.h"

namespace Zentrik::Common::GameLogic {

// Each record's ForDecode constructor makes what its default constructor makes, less the defaults
// of transmitted strings; the nested clan is made for decoding too.
UserGameKV::UserGameKV(ForDecode tag)
    : GameObj(tag),
      UserRoles(NewList<UserRoleKV>()),
      clan(NewForDecode<Clan>()),
      ListChest(NewList<ChestItem>()),
      ListLog(NewList<LogUser>()),
      ListBattleLog(NewList<BattleLogNew>()),
      RolesBattle(NewList<UserRoleKV>()),
      ListVipUnlock(NewShared<std::vector<std::int32_t>>()) {
    // Set here as well because this is a number, not a transmitted string; UserBase alone would
    // start it at 0.
    Base.IDBattle = -1;
}

UserGameKV::UserGameKV()
    : UserRoles(NewList<UserRoleKV>()),
      clan(NewShared<Clan>()),
      ListChest(NewList<ChestItem>()),
      ListLog(NewList<LogUser>()),
      ListBattleLog(NewList<BattleLogNew>()),
      RolesBattle(NewList<UserRoleKV>()),
      ListVipUnlock(NewShared<std::vector<std::int32_t>>()) {
    // Writing an absent string fails, so the strings in Base all get a value; Acc, UserFBInvited
    // and ChallengeXml may stay absent because Parts leaves them out.
    Base.NickName = "";
    Base.Country = "";
    Base.IdFB = "";
    Base.Team = "team";
    Base.IDBattle = -1;
}

// The member list starts empty, which ends the nesting: a player makes a clan, but a clan makes no
// players.
Clan::Clan(ForDecode tag) : GameObj(tag), MemberUsers(NewList<UserGameKV>()) {}

Clan::Clan() : MemberUsers(NewList<UserGameKV>()) {
    Base.Name = "No Clan";
    Base.Desc = "noname";
    Base.Location = "noname";
    Base.timeChest = "dateTime";
}

LogUser::LogUser(ForDecode tag) : GameObj(tag) {}

LogUser::LogUser() {
    Base.nicksend = "text";
    Base.content = "text";
    Base.dateTime = "text";
    Base.NickReceive = "text";
    Base.clanName = "text";
    Base.Tittle = "text";
}

BattleLogNew::BattleLogNew(ForDecode tag) : GameObj(tag), listPlayers(NewList<UserGameKV>()) {}

BattleLogNew::BattleLogNew() : listPlayers(NewList<UserGameKV>()) {
    Base.totalTime = "minutesecond";
    Base.dateTime = "date";
}

#define ZENTRIK_SERIALIZE_RECORD(Class)                    \
    void Class::Serialize(BinSerializer& serializer) {     \
        GameObj::Serialize(serializer);                    \
        SerializeParts(serializer, *this);                 \
    }
ZENTRIK_SERIALIZE_RECORD(UserGameKV)
ZENTRIK_SERIALIZE_RECORD(UserRoleKV)
ZENTRIK_SERIALIZE_RECORD(Clan)
ZENTRIK_SERIALIZE_RECORD(ChestItem)
ZENTRIK_SERIALIZE_RECORD(LogUser)
ZENTRIK_SERIALIZE_RECORD(BattleLogNew)
ZENTRIK_SERIALIZE_RECORD(BattleReplay)
ZENTRIK_SERIALIZE_RECORD(GameBase)
#undef ZENTRIK_SERIALIZE_RECORD

}  // namespace Zentrik::Common::GameLogic
