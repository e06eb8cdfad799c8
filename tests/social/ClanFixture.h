/*
 * Builds player and clan records for the clan screen tests and holds the fixture that drives those
 * screens on client 0. A test makes records with Player and MakeClan, ties the client's player to
 * a clan with Join, works the screens inside On(0, ...), then compares labels, visibility and the
 * requests in Sent. Records are shared pointers, so a test can still change one after handing it
 * to a screen.
 */
#pragma once

#include "support/BattleEntryFixture.h"

#include "model/records/Clan.h"
#include "model/records/UserGameKV.h"
#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "social/clan/ClanProfile.h"
#include "social/clan/ClanSearch.h"
#include "social/clan/PlayerProfile.h"
#include "social/clan/SettingClan.h"
#include "social/clan/TopRank.h"
#include "social/clan/clanManager.h"
#include "social/lists/ScrollListFamily.h"

#include <ostream>

namespace testing_support {
// GoogleTest finds PrintTo by argument lookup, so it stays in this namespace; a failed comparison
// then prints a request as SendJoinClan('7' ).
inline void PrintTo(const SentRequest& r, std::ostream* os) {
    *os << r.Name << "(";
    for (const auto& a : r.Args) *os << "'" << a << "' ";
    *os << ")";
}
}  // namespace testing_support

namespace clan_test {

using Zentrik::Common::NewList;
using Zentrik::Common::NewShared;
using Zentrik::Common::Ptr;
using Zentrik::Common::GameLogic::Clan;
using Zentrik::Common::GameLogic::UserGameKV;
using testing_support::SentRequest;

inline Ptr<UserGameKV> Player(int id, std::string nick, int clanId = 0) {
    auto user = NewShared<UserGameKV>();
    user->SetId(id);
    user->Base.NickName = std::move(nick);
    user->Base.ClanID = clanId;
    return user;
}

inline Ptr<Clan> MakeClan(int id, std::string name, std::vector<Ptr<UserGameKV>> members = {}) {
    auto clan = NewShared<Clan>();
    clan->SetId(id);
    clan->Base.Name = std::move(name);
    clan->Base.idIcon = 3;
    // Counted once, from the list passed in: members pushed later leave it as it is, and the test
    // must set it itself.
    clan->Base.CountMember = static_cast<int>(members.size());
    clan->MemberUsers = NewList<UserGameKV>();
    for (auto& m : members) clan->MemberUsers->push_back(m);
    return clan;
}

// One menu client (user 100, "nick0") with its clan page.
class ClanTest : public battle_test::BattleEntryTest {
protected:
    void SetUp() override { AddClient(); }

    clanManager& ClanHub() { return *Find<clanManager>(0); }
    DataManager& Data() { return BattleEntryTest::Data(0); }
    std::vector<SentRequest>& Sent() { return Server(0).Sent; }
    std::vector<SentRequest> Named(const std::string& name) { return Server(0).Named(name); }
    std::string Text(const std::string& id) {
        std::string text;
        On(0, [&] { text = Data().TranslateText(id); });
        return text;
    }
    // Makes the player a member of `clan`.
    void Join(const Ptr<Clan>& clan) {
        // Sets both the id and the record, but does not add the player to the clan's MemberUsers.
        Data().User->Base.ClanID = clan->Id();
        Data().User->clan = clan;
    }
    // The wall clock at a UTC time, in the UTC zone.
    void SetNow(const engine::DateTime& utc) {
        h.World(0).GetWallClock().SetZoneOffsetMinutes(0);
        h.World(0).GetWallClock().SetUtcNowTicks(utc.Ticks());
    }
    static std::string Label(const engine::Handle<engine::ui::Label>& label) { return label.Get() ? label->Text() : "<none>"; }
    // An empty handle counts as not shown, so EXPECT_FALSE(Shown(...)) also passes when the object
    // is missing.
    static bool Shown(const engine::Handle<engine::Entity>& object) { return object.Get() && object->ActiveSelf(); }
};

}  // namespace clan_test
