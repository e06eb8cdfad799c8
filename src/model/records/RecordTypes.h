#pragma once

#include "model/records/BattleLogNew.h"
#include "model/records/BattleReplay.h"
#include "model/records/ChestItem.h"
#include "model/records/Clan.h"
#include "model/records/GameBase.h"
#include "model/records/LogUser.h"
#include "model/records/UserGameKV.h"
#include "model/records/UserRoleKV.h"

#include <string_view>
#include <type_traits>

namespace Zentrik::Common::GameLogic {

template <typename... T>
struct TypeList {};

// The wire records that a record list may name by their full type name.
using WireRecordTypes =
    TypeList<UserGameKV, UserRoleKV, Clan, ChestItem, LogUser, BattleLogNew, BattleReplay, GameBase>;

namespace detail {
template <typename F, typename... T>
void ForEachType(F& f, TypeList<T...>) {
    (f(std::type_identity<T>{}), ...);
}
}  // namespace detail

// Calls f(std::type_identity<T>{}) for each wire record type T.
template <typename F>
void ForEachRecordType(F&& f) {
    detail::ForEachType(f, WireRecordTypes{});
}

using RecordFactory = Ptr<GameObj> (*)();
// The maker of the named wire record type, or null for a name that is not one of them.
RecordFactory FindRecordFactory(std::string_view fullTypeName);

// A new record of the named type ("Zentrik.Common.GameLogic.Clan"), or null for a name that is not
// one of the wire records.
Ptr<GameObj> CreateRecordByTypeName(std::string_view fullTypeName);

}  // namespace Zentrik::Common::GameLogic
