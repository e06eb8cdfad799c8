// The game-server client's clan and social events: chat lines and clan news, clan changes, members
// online and offline, donations, friendly-match offers, the clan chest, rankings and friends.
#include "model/state/DataManager.h"
#include "model/state/PaidRequests.h"
#include "model/state/ReplyScreens.h"
#include "net/ReplyReader.h"
#include "net/WorldmapNet.h"
#include "platform/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using namespace Zentrik::Common::GameLogic;
using Zentrik::ReplyError;

// Applies the server's clan and social events to the state in DataManager, then refreshes
// whichever screen shows that state. Screens are looked up through ReplyScreens and may be null,
// so the data is stored whether or not a screen is there to show it. Membership hangs on ClanID in
// the player's record: the handlers for clan changes, feed entries and withdrawn offers compare it
// with the event's clan id before they touch the held clan or the feed. The feed is EventGuild,
// which OnUpdateEventClan extends and OnCancelFriendLy shortens.
void WorldmapNet::OnSendChat(const Reader& event) {
    ReplacePlayer(event, 2);
    if (auto* clans = ReplyScreens::Of(GetWorld()).ClanHub.Get()) clans->LoadEventClan();
}

// A sub-code other than ChestClan returns before ReplacePlayer, so the held player stays. An open
// clan profile is redrawn only after the new record is in place.
void WorldmapNet::OnUserSync(const Reader& event) {
    std::uint8_t sub = event.Byte(0);
    GetLog().Info("user sync  ");
    if (sub != static_cast<std::uint8_t>(Zentrik::Common::SubCode::ChestClan)) return;
    ReplacePlayer(event, 1);
    GetLog().Info("chest Clan  {}", Data().User->Base.Chest5);
    auto* clans = ReplyScreens::Of(GetWorld()).ClanHub.Get();
    if (clans != nullptr && clans->ClanProfileActive()) clans->ClanProfileShowUI();
}

// Both arrays are read before either is stored, so a read that throws on the second cannot leave
// new players beside old clans.
void WorldmapNet::OnRanking(const Reader& event) {
    auto users = event.Array<UserGameKV>(1);
    auto clans = event.Array<Clan>(2);
    DataManager& data = Data();
    data.ListTopUser = std::move(users);
    data.ListTopClan = std::move(clans);
    if (auto* ranking = ReplyScreens::Of(GetWorld()).Ranking.Get()) ranking->TabPlayer_click();
}

void WorldmapNet::OnListFriend(const Reader& event) {
    auto friends = event.Array<UserGameKV>(1);
    Data().ListFriend = friends;
    for (const auto& f : *friends) GetLog().Info("nnick friend {}", f->Base.NickName.value_or(""));
    if (auto* clans = ReplyScreens::Of(GetWorld()).ClanHub.Get()) clans->LoadListFriend();
}

// One clan record can update three places: the player's own clan, the profile on view and the
// search results. When MenuLoaded() is false nothing is taken, the data included.
void WorldmapNet::OnUpdateClan(const Reader& event) {
    if (!MenuLoaded()) return;
    auto clan = event.Record<Clan>(1);
    GetLog().Info("clan update {}", clan->Base.Name.value_or(""));
    DataManager& data = Data();
    auto& screens = ReplyScreens::Of(GetWorld());
    auto* clans = screens.ClanHub.Get();
    UserGameKV& user = *data.User;
    if (clan->Id() == user.Base.ClanID) {
        const auto& members = *clan->MemberUsers;
        bool listed = std::any_of(members.begin(), members.end(), [&](const auto& m) { return m && m->Id() == user.Id(); });
        bool pointsChanged = !user.clan || user.clan->Base.VictoryPoint != clan->Base.VictoryPoint;
        // Membership is given up only when the player is missing from the list and the points are
        // unchanged. With 1200 points held, an update with 1200 and no own entry clears ClanID,
        // while one with 1230 is stored as the new clan record.
        if (listed || pointsChanged) {
            user.clan = clan;
            if (clans != nullptr) clans->LoadMyClan();
        } else {
            user.Base.ClanID = 0;
            GetLog().Info(" ko co toi trong clan");
        }
    }
    if (data.IDClanView == clan->Id() && clans != nullptr) clans->LoadClanProfile(clan);
    if (!data.ListClanSearch) return;
    for (const auto& listed : *data.ListClanSearch) {
        if (!listed || listed->Id() != clan->Id()) continue;
        // Only Base is copied, so the listed entry stays the same object and keeps its own member
        // list.
        listed->Base = clan->Base;
        GetLog().Info("update clan in top");
        if (auto* search = screens.ClanSearch.Get()) search->LoadListClan();
        break;
    }
}

// Sign-on and logout share this handler. An id that is not in the held clan changes nothing and
// redraws nothing.
void WorldmapNet::OnUserOnline(const Reader& event, bool online) {
    std::int32_t id = event.Int(1);
    UserGameKV& user = *Data().User;
    if (user.Base.ClanID < 1 || !user.clan) return;
    for (const auto& member : *user.clan->MemberUsers) {
        if (!member || member->Id() != id) continue;
        member->Base.OnlineServers = online ? 1 : 0;
        if (MenuLoaded()) {
            if (auto* clans = ReplyScreens::Of(GetWorld()).ClanHub.Get()) clans->LoadMyClan();
        }
        return;
    }
}

void WorldmapNet::OnUpdateEventClan(const Reader& event) {
    if (!MenuLoaded()) return;
    // Key 67 decides how the rest is read: for getCard key 2 is a card number, otherwise it is a
    // LogUser record. The getCard branch therefore returns before the record is read.
    const std::string& kind = event.Text(67);
    std::int32_t clanId = event.Int(1);
    DataManager& data = Data();
    auto& screens = ReplyScreens::Of(GetWorld());
    if (!data.EventGuild) data.EventGuild = Zentrik::Common::NewList<LogUser>();

    if (kind == "getCard") {
        std::int32_t card = event.Int(2);
        std::int32_t added = event.Int(3);
        std::int32_t entryId = event.Int(4);
        float receiver = event.Float(72);
        // The id travels as a float; anything that is not a whole-number id is refused rather than
        // converted.
        if (!std::isfinite(receiver) || receiver < -2147483648.0f || receiver >= 2147483648.0f) {
            throw ReplyError(fmt::format("key 72 holds {}, which is no player id", receiver));
        }
        auto player = static_cast<std::int32_t>(receiver);
        if (clanId != data.User->Base.ClanID) return;
        data.UpdateCardReceive(entryId, player, card, added);
        if (auto* chat = screens.ClanChat.Get()) chat->UpdateCardReceive(entryId, player, card, added);
        return;
    }

    auto entry = event.Record<LogUser>(2);
    UserGameKV& user = *data.User;
    std::int32_t ownClan = user.Base.ClanID;
    if (clanId != ownClan) return;
    data.EventGuild->push_back(entry);
    // The own donation reaching the feed answers it.
    if (entry->Base.idLog == 9 && entry->Base.idUser == user.Id()) PaidRequests::Of(GetWorld()).Settle(PaidRequests::kDonation);
    // A kick of the player empties the whole feed, the entry just added included. IDClanView must
    // still hold the viewed clan when the profile test runs, so it is reset afterwards.
    if (kind == "kickClan" && entry->Base.idUserReceive == user.Id()) {
        auto* clans = screens.ClanHub.Get();
        if (data.IDClanView == ownClan && clans != nullptr) clans->ClanProfileClose();
        user.Base.ClanID = 0;
        data.EventGuild->clear();
        data.IDClanView = 0;
        if (clans != nullptr) {
            clans->LoadMyClan();
            clans->LoadEventClan();
            clans->CheckShowBtn();
        }
    }
    if (auto* chat = screens.ClanChat.Get()) {
        chat->RefeshList(false);
        // Scrolls only for the player's own entry: a feed of 5 goes to position 4. After a kick
        // the feed is empty, and without the size test the position would be -1.
        if (entry->Base.idUser == user.Id() && !data.EventGuild->empty()) {
            chat->MoveToPosition(static_cast<int>(data.EventGuild->size()) - 1);
        }
    }
}

void WorldmapNet::OnCancelFriendLy(const Reader& event) {
    std::int32_t clanId = event.Int(1);
    std::int32_t player = event.Int(2);
    DataManager& data = Data();
    if (clanId != data.User->Base.ClanID || !data.EventGuild) return;
    auto& feed = *data.EventGuild;
    auto offer = std::find_if(feed.begin(), feed.end(),
                              [&](const auto& e) { return e && e->Base.idLog == 10 && e->Base.idUser == player; });
    if (offer == feed.end()) return;
    // The id is copied before erase invalidates the iterator; the chat needs it to drop the same
    // entry from its list of shown ids.
    std::int32_t offerId = (*offer)->Id();
    feed.erase(offer);
    if (auto* chat = ReplyScreens::Of(GetWorld()).ClanChat.Get()) {
        auto& shown = chat->indexinList();
        shown.erase(std::remove(shown.begin(), shown.end(), offerId), shown.end());
        chat->RefeshList(false);
    }
}

void WorldmapNet::OnChestClanEvent(const Reader& event) { GetLog().Info("chest clan event {}", event.Int(1)); }
