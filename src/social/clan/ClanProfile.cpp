/*
 * Fills the clan summary cards, the clan profile panel and its two member lists from clan records,
 * and turns button taps into requests to the game server. ClanProfile::LoadClan stores the record
 * and fills the header, so it must run before ShowUI, which hands the same record to both lists.
 * Each list then pulls its rows on demand through OnGetItemByIndex, which works out role and place
 * and leaves the drawing to the row component. DataManager's IDClanView names the clan on view:
 * LoadClan sets it, and Close, join and leave put it back to 0.
 */
#include "social/clan/ClanProfile.h"

#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "model/state/Journal.h"
#include "model/state/TextTable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "social/clan/ClanCommon.h"
#include "social/clan/SettingClan.h"
#include "social/clan/clanManager.h"

#include <fmt/format.h>

using namespace clan_common;
using engine::ui::SetActive;
using engine::ui::SetText;

namespace {

// Switches the label's parent rather than the label, so whatever surrounds the number goes with
// it. A missing label or one without a parent is passed over.
void SetParentActive(const engine::Handle<engine::ui::Label>& label, bool active) {
    engine::ui::Label* l = label.Get();
    engine::Transform* parent = l != nullptr ? l->GetTransform().Parent() : nullptr;
    if (parent != nullptr) parent->GetEntity().SetActive(active);
}

void ShowImage(const engine::Handle<engine::ui::Image>& image, bool active) {
    if (auto* i = image.Get()) i->GetEntity().SetActive(active);
}

// The fold expression runs one assignment per handle, replacing it with what the map gives for the
// copy. A handle field added to one of these components must also be added to its OnCopied list,
// or the copy keeps the handle it was copied with.
template <typename... H>
void MapAll(const engine::CopyMap& map, H&... handles) {
    ((handles = map.Map(handles)), ...);
}

}  // namespace

// ---- ClanInfo ----

void ClanInfo::OnCopied(const engine::CopyMap& map) {
    MapAll(map, IconClan, bg_stt, bgPoint, CountryImg, NameClan, CountMember, Victory, stt, TxtUpRank, TxtDownRank, onlineTx,
           LblclanScore, LblRequestBtn, NoClan, EqualRank);
}

void ClanInfo::Start() {
    if (LblclanScore.Get() != nullptr) SetText(LblclanScore, text_table::TextLogged("ClanPoint"));
    if (LblRequestBtn.Get() != nullptr) SetText(LblRequestBtn, text_table::TextLogged("LblRequesCard"));
}

// Fills the card from one record and can be called again on the same card for another clan.
// Several handles are optional, because cards of different layouts share this code. It blanks the
// place label, so SetStt has to come after it.
void ClanInfo::SetInfo(const Clan& clan) {
    const auto* members = clan.MemberUsers.get();
    if (onlineTx.Get() != nullptr) {
        int online = 0, count = 0;
        if (members != nullptr) {
            for (const auto& m : *members) {
                // An empty entry still counts towards the total but never as online: three
                // entries, one of them empty and one online, give "Online 1/3".
                ++count;
                if (m && m->Base.OnlineServers == 1) ++online;
            }
        }
        SetText(onlineTx, fmt::format("Online {}/{}", online, count));
    }
    // Kept so that ViewInfo can ask for the clan later without holding on to the record.
    IDClan = clan.Id();
    SetText(NameClan, clan.Base.Name.value_or(""));
    SetText(CountMember, fmt::format("{}/{}", clan.Base.CountMember, kMaxMembers));
    SetText(Victory, std::to_string(clan.Base.VictoryPoint));
    if (auto* image = IconClan.Get()) {
        if (clanManager* hub = clanManager::Instance(GetWorld())) image->SetSprite(hub->IconSprite(clan.Base.idIcon, false));
    }
    if (stt.Get() != nullptr) SetText(stt, "");
    // All three markers go off first, since a card filled before may still show another one. The
    // block depends on EqualRank alone: a card without it gets no rank marker at all.
    if (engine::Entity* equal = EqualRank.Get()) {
        equal->SetActive(false);
        SetParentActive(TxtUpRank, false);
        SetParentActive(TxtDownRank, false);
        // The clan record carries no rank movement: the marker is drawn anew on every fill.
        engine::RandomGenerator& random = engine::Random::Of(GetWorld());
        // 3 shows the equal marker, 2 the down marker, and the remaining case the up marker. The
        // number beside an arrow is a second, separate draw.
        const int kind = random.Range(1, 4);
        if (kind == 3) {
            equal->SetActive(true);
        } else if (kind == 2) {
            SetParentActive(TxtDownRank, true);
            SetText(TxtDownRank, std::to_string(random.Range(1, 4)));
        } else {
            SetParentActive(TxtUpRank, true);
            SetText(TxtUpRank, std::to_string(random.Range(1, 4)));
        }
    }
    if (bgPoint.Get() != nullptr || CountryImg.Get() != nullptr) {
        auto flag = FlagOf(clan.Base.Location.value_or(""));
        if (auto* image = bgPoint.Get()) image->SetSprite(flag);
        if (auto* image = CountryImg.Get()) image->SetSprite(flag);
    }
}

// Takes a place counted from zero. Index 0 shows Medal(0) and the text "1"; index 3 shows no medal
// and the text "4". The medal is hidden first, so that a card moving from place 2 to place 5
// doesn't keep it.
void ClanInfo::SetStt(int index) {
    ShowImage(bg_stt, false);
    if (auto* label = stt.Get()) label->GetEntity().SetActive(true);
    if (index <= 2) {
        ShowImage(bg_stt, true);
        if (auto* image = bg_stt.Get()) image->SetSprite(Medal(index));
    }
    SetText(stt, std::to_string(index + 1));
}

void ClanInfo::ViewInfo() {
    // While the no-clan picture is showing there is no clan to ask for, so the tap ends in a
    // message and nothing is sent.
    if (IsActive(NoClan)) {
        Toast("MsgViewClan");
        return;
    }
    GetWorld().GetLog().Info("view info clan {}", IDClan);
    if (auto* net = Net()) net->SendViewClan(IDClan);
}

// The static table is built on the first call and shared by every card. Methods are registered
// under plain strings, so the compiler won't notice when a name used elsewhere no longer matches.
const engine::CallTable* ClanInfo::Callables() const {
    static const auto table = engine::CallTable::Of<ClanInfo>().Add("ViewInfo", &ClanInfo::ViewInfo);
    return &table;
}

// ---- memberclan ----

void memberclan::OnCopied(const engine::CopyMap& map) {
    MapAll(map, MemberName, MemberLeader, MemberLevel, MemberVictoryPoint, IndexTxt, DonatedTxt, KickBtn);
}

// Fills a row that may have shown another member before. The role and the place come from the
// list, since the user record alone doesn't give them.
void memberclan::LoadInfo(const UserRecordPtr& user, int role, int place) {
    // Stored before the null check, so a row given no user also drops the previous one and
    // KickUser_click can't act on a member who is no longer meant.
    User = user;
    if (!user) return;
    SetText(MemberName, user->Base.NickName.value_or(""));
    SetText(MemberLeader, role == 1 ? "Leader" : role == 2 ? "coLeader" : "");
    SetText(MemberLevel, std::to_string(user->Base.Level));
    SetText(MemberVictoryPoint, std::to_string(user->Base.VictoryPoint));
    // IndexTxt decides for DonatedTxt as well: a row layout without a place number gets no
    // donation figure either.
    if (IndexTxt.Get() != nullptr) {
        SetText(IndexTxt, std::to_string(place) + ".");
        SetText(DonatedTxt, std::to_string(user->Base.Donate));
    }
    SetActive(KickBtn, false);
    DataManager* data = Data();
    const auto* ownClan = data != nullptr && data->User ? data->User->clan.get() : nullptr;
    // Stays 0 when the player's own clan record isn't loaded.
    const int leader = ownClan != nullptr ? ownClan->Base.Leader : 0;
    engine::Log& log = GetWorld().GetLog();
    log.Info("user.Base.ClanID {}", user->Base.ClanID);
    log.Info("my clan {}", OwnClanID());
    log.Info("{} leader my clan {}", OwnId(), leader);
    // Three conditions must hold: the member belongs to the player's clan, isn't its leader, and
    // the player is that leader. The leader therefore gets no button on their own row, and a
    // co-leader sees none anywhere.
    SetActive(KickBtn, user->Base.ClanID == OwnClanID() && role != 1 && leader == OwnId());
}

void memberclan::KickUser_click() {
    if (!User) return;
    if (auto* net = Net()) net->SendKick(User->Id());
    // Hidden straight after the request, without waiting for an answer, so a second tap can't send
    // it again. The next LoadInfo decides anew whether it shows.
    SetActive(KickBtn, false);
}

// Hands the member to the hub's player profile before the clan profile slides out. Without a hub
// nothing happens and the clan profile stays open.
void memberclan::OpenInfo() {
    clanManager* hub = clanManager::Instance(GetWorld());
    if (hub == nullptr) return;
    hub->LoadPlayerProfile(User);
    if (auto* profile = hub->goClanProfile.Get()) profile->Close();
}

const engine::CallTable* memberclan::Callables() const {
    static const auto table = engine::CallTable::Of<memberclan>()
                                  .Add("KickUser_click", &memberclan::KickUser_click)
                                  .Add("OpenInfo", &memberclan::OpenInfo);
    return &table;
}

// ---- MemGuildChest ----

void MemGuildChest::OnCopied(const engine::CopyMap& map) { MapAll(map, NickTxt, SttTxt, MemberTxt, BgScore); }

// Place counts from 1 here while Medal counts from 0, so place 3 uses Medal(2) and place 4 shows
// none. The medal is hidden even before the null check, because a recycled row may still carry
// one.
void MemGuildChest::SetInfo(const UserRecordPtr& user, int role, int place) {
    ShowImage(BgScore, false);
    if (!user) return;
    SetText(NickTxt, user->Base.NickName.value_or(""));
    SetText(SttTxt, fmt::format("{}.", place));
    if (place <= 3) {
        ShowImage(BgScore, true);
        if (auto* image = BgScore.Get()) image->SetSprite(Medal(place - 1));
    }
    SetText(MemberTxt, role == 1 ? "Leader" : role == 2 ? "CoLeader" : "");
}

// ---- the member lists ----

void ClanMemberListBase::OnCopied(const engine::CopyMap& map) { MapAll(map, List, Panel); }

void ClanMemberListBase::Start() {
    if (auto* list = List.Get()) {
        list->InitListView(1, [this](engine::ui::ListView& view, int index) { return OnGetItemByIndex(view, index); });
    }
}

// Call this after changing ClanView; assigning the record alone redraws nothing. A missing record
// or member list counts as zero rows.
void ClanMemberListBase::RefeshList() {
    engine::ui::ListView* list = List.Get();
    if (list == nullptr) return;
    const int count = ClanView && ClanView->MemberUsers ? static_cast<int>(ClanView->MemberUsers->size()) : 0;
    if (!list->IsInitialized()) {
        // The callback captures this component, so it must live as long as the list may ask for
        // rows.
        list->InitListView(count, [this](engine::ui::ListView& view, int index) { return OnGetItemByIndex(view, index); });
        return;
    }
    list->SetListItemCount(count, false);
    // Setting the count isn't enough: going from one clan of 20 members to another of 20 leaves
    // the count unchanged, and the visible rows still have to be filled with the new names.
    list->RefreshAllShownItem();
}

void ClanMemberListBase::MoveToPosition(int itemIndex) {
    if (auto* list = List.Get()) list->MovePanelToItemIndex(itemIndex, 0.0f);
}

void ClanMemberListBase::Close_click() { SetActive(Panel, false); }

// Supplies one row when the list view asks for it. Every check on the data comes before
// NewListViewItem, so no row is taken for an index that can't be filled. RowTemplate and Fill are
// the two points where the derived lists differ.
engine::ui::ListViewItem* ClanMemberListBase::OnGetItemByIndex(engine::ui::ListView& list, int index) {
    if (!ClanView || !ClanView->MemberUsers || index < 0 || static_cast<std::size_t>(index) >= ClanView->MemberUsers->size()) {
        return nullptr;
    }
    const UserRecordPtr member = (*ClanView->MemberUsers)[static_cast<std::size_t>(index)];
    if (!member) return nullptr;
    GetWorld().GetLog().Info("view user {}", member->Base.NickName.value_or(""));
    engine::ui::ListViewItem* row = list.NewListViewItem(RowTemplate());
    if (row == nullptr) return nullptr;
    row->IsInitHandlerCalled = true;
    // The place is simply the position in MemberUsers plus one. Nothing is sorted here, so the
    // ranking shown is the order the record arrived in.
    Fill(*row, member, Role(*ClanView, *member), index + 1);
    return row;
}

ListCtrlMemClan* ListCtrlMemClan::Instance(engine::World& world) {
    return engine::WorldInstance<ListCtrlMemClan>::Of(world);
}
ListCtrlMemClan* ListCtrlMemClan::Instance() { return engine::WorldInstance<ListCtrlMemClan>::Current(); }

// Known from Awake on, so the profile's first fill reaches the list the frame it opens.
void ListCtrlMemClan::Awake() { engine::WorldInstance<ListCtrlMemClan>::Set(*this); }

void ListCtrlMemClan::Fill(engine::ui::ListViewItem& row, const UserRecordPtr& member, int role, int place) {
    GetWorld().GetLog().Info("It {}", member->Base.NickName.value_or(""));
    if (auto* view = row.GetComponent<memberclan>()) view->LoadInfo(member, role, place);
}

ListCtrlGuildChest* ListCtrlGuildChest::Instance(engine::World& world) {
    return engine::WorldInstance<ListCtrlGuildChest>::Of(world);
}
ListCtrlGuildChest* ListCtrlGuildChest::Instance() { return engine::WorldInstance<ListCtrlGuildChest>::Current(); }

// Known from Awake on, so the profile's first fill reaches the list the frame it opens.
void ListCtrlGuildChest::Awake() { engine::WorldInstance<ListCtrlGuildChest>::Set(*this); }

void ListCtrlGuildChest::Fill(engine::ui::ListViewItem& row, const UserRecordPtr& member, int role, int place) {
    if (auto* view = row.GetComponent<MemGuildChest>()) view->SetInfo(member, role, place);
}

// Searches the root entities only while no instance is known and stores the first one found. When
// the scene has none, every call repeats the search and returns null.
MemberGuildChestData* MemberGuildChestData::Instance(engine::World& world) {
    if (engine::WorldInstance<MemberGuildChestData>::Of(world) == nullptr) {
        for (engine::Entity* root : world.RootEntities()) {
            if (auto* found = root->GetComponentInChildren<MemberGuildChestData>(true)) {
                engine::WorldInstance<MemberGuildChestData>::Set(*found);
                break;
            }
        }
    }
    return engine::WorldInstance<MemberGuildChestData>::Of(world);
}
MemberGuildChestData* MemberGuildChestData::Instance() { return Instance(engine::World::Current()); }

// Any index outside the list gives null. Negative values are tested before the cast, which would
// turn -1 into a huge unsigned number.
UserRecordPtr MemberGuildChestData::GetByIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= mList.size()) return nullptr;
    return mList[static_cast<std::size_t>(index)];
}

// ---- ClanProfile ----

void ClanProfile::Start() {
    // Pairs each caption label with its text id, so a new caption needs only one more entry.
    // Labels the layout leaves out are skipped.
    const std::pair<engine::Handle<engine::ui::Label>*, const char*> captions[] = {
        {&lblScore, "ClanPoint"}, {&lblDonate, "TotalDonations"}, {&lblType, "TypeClan"}, {&lblRequire, "requireVic"},
        {&lblLocation, "location"}, {&lblJoin, "JoinClan"},     {&lblLeave, "LeaveClan"}, {&lblTitle, "IDClan"}};
    for (const auto& [label, id] : captions) {
        if (label->Get() != nullptr) SetText(*label, text_table::TextLogged(id));
    }
}

// False until a clan has been loaded, so callers need no null check of their own.
bool ClanProfile::OwnClan() const { return Clansel && Clansel->Id() == OwnClanID(); }

// Disabling the animator can stop the chest in the middle of a movement, so its position and scale
// are put back by hand.
void ClanProfile::ResetChestAnimation() {
    if (engine::Animator* anim = animatorChest.Get()) {
        anim->SetEnabled(false);
        anim->GetEntity().GetTransform().SetLocalPosition({0, 0, 0});
        anim->GetEntity().GetTransform().SetLocalScale({1, 1, 1});
    }
}

// Fills the header and the buttons and ends on the info tab. It doesn't touch the member lists,
// which ShowUI refreshes. A null record changes nothing, leaving the earlier clan selected.
void ClanProfile::LoadClan(const ClanRecordPtr& clan) {
    if (!clan) return;
    Clansel = clan;
    IDClan = clan->Id();
    if (DataManager* data = Data()) data->IDClanView = clan->Id();
    clanManager* hub = clanManager::Instance(GetWorld());
    if (auto* image = ClanIcon.Get(); image != nullptr && hub != nullptr) image->SetSprite(hub->IconSprite(clan->Base.idIcon, false));
    SetText(ClanName, clan->Base.Name.value_or(""));
    SetText(ClanDesc, clan->Base.Desc.value_or(""));
    SetText(ClanScore, std::to_string(clan->Base.VictoryPoint));
    SetText(ClanType, hub != nullptr ? hub->TypeName(clan->Base.Status) : std::string());
    SetText(ClanRequireVictoy, std::to_string(clan->Base.RequireVictory));
    SetText(ClanLocation, clan->Base.Location.value_or(""));
    SetText(DonateTx, std::to_string(clan->Base.TotalDonate));
    // Everything is hidden first and only what applies is shown again, so no button survives from
    // the clan viewed before. MessageBtn isn't shown again here.
    for (auto* button : {&JoinBtn, &LeaveBtn, &SettingBtn, &MessageBtn}) SetActive(*button, false);
    const int own = OwnClanID();
    // A player without a clan gets the join button if the status is 0. A player in clan 7 gets the
    // leave button on clan 7 and neither button on clan 9.
    if (own != 0) {
        SetActive(LeaveBtn, own == clan->Id());
    } else {
        SetActive(JoinBtn, clan->Base.Status == 0);
    }
    SetActive(SettingBtn, clan->Base.Leader == OwnId());
    TabSel(1);
}

// 1 selects the info tab and every other number the chest tab. Only the chest branch needs the
// record, so its tab is switched on even before a clan is loaded.
void ClanProfile::TabSel(int iTab) {
    if (iTab == 1) {
        SetActive(TabInfo, true);
        SetActive(TabCHest, false);
        return;
    }
    SetActive(TabCHest, true);
    SetActive(TabInfo, false);
    if (!Clansel) return;
    // The chest ranking wakes with its tab, after the first fill of a panel opened on the info tab.
    if (auto* list = ListCtrlGuildChest::Instance(GetWorld())) {
        list->ClanView = Clansel;
        list->RefeshList();
    }
    const auto& base = Clansel->Base;
    SetText(CrownChesttx, fmt::format("{}/{}", base.curCrown, base.totalCrown));
    // A clan without a crown target shows an empty bar instead of dividing by zero.
    if (auto* fill = FillChest.Get()) {
        // The casts keep the fraction: 30 of 120 crowns fills 0.25 of the bar, where integer
        // division would give 0.
        fill->SetFillAmount(base.totalCrown != 0 ? static_cast<float>(base.curCrown) / static_cast<float>(base.totalCrown) : 0.0f);
    }
    // TimeChestTx can be written up to three times below and the last write stays: the timer
    // first, then "Get" for a waiting chest of the own clan, then the text for a finished timer.
    // Without a readable time the label keeps its earlier text unless "Get" applies.
    auto span = ChestSpan(GetWorld(), base.timeChest.value_or(""));
    if (span) SetText(TimeChestTx, ChestLabel(*span));
    DataManager* data = Data();
    if (OwnClan()) {
        if (data != nullptr && data->User && data->User->Base.Chest5 > 0) {
            SetText(TimeChestTx, "Get");
            if (auto* image = ChestImg.Get()) image->SetColor({1, 1, 1, 1});
            if (auto* anim = animatorChest.Get()) anim->SetEnabled(true);
        } else {
            if (auto* image = ChestImg.Get()) image->SetColor({1, 1, 1, 0.45f});
            if (auto* anim = animatorChest.Get()) anim->SetEnabled(false);
        }
    } else {
        ResetChestAnimation();
    }
    if (span && ChestOver(*span)) {
        GetWorld().GetLog().Info("end time chest clan");
        SetText(TimeChestTx, "Waiting for open");
    }
}

void ClanProfile::ShowUI() {
    if (!Clansel) return;
    // The root is switched on before the lists are looked up, because they only become known in
    // their Awake. If the chest list still isn't awake it is skipped here, and TabSel gives it the
    // record later.
    SetActive(UIRootMain, true);
    GetWorld().GetLog().Info("show UI");
    if (auto* list = ListCtrlGuildChest::Instance(GetWorld())) {
        list->ClanView = Clansel;
        list->RefeshList();
    }
    if (auto* list = ListCtrlMemClan::Instance(GetWorld())) {
        list->ClanView = Clansel;
        list->RefeshList();
    }
    DataManager* data = Data();
    const bool ready = data != nullptr && data->User && data->User->Base.Chest5 > 0;
    // With a chest to collect, the animation must keep running, hence the return before the reset
    // at the end.
    if (OwnClan() && ready) {
        SetText(TimeChestTx, "Get");
        if (auto* image = ChestImg.Get()) image->SetColor({1, 1, 1, 1});
        if (auto* anim = animatorChest.Get()) anim->SetEnabled(true);
        return;
    }
    if (OwnClan()) {
        if (auto* image = ChestImg.Get()) image->SetColor({1, 1, 1, 0.45f});
    }
    ResetChestAnimation();
}

// The panel closes only when OpenClanChest reports success; otherwise it stays open.
void ClanProfile::OpenChestClan_click() {
    if (!OpenClanChest()) return;
    Close();
}

void ClanProfile::JoinClan_click() {
    if (!Clansel) return;
    GetWorld().GetLog().Info("JoinClan_click count mem{}", Clansel->Base.CountMember);
    // Stops at a full clan without sending anything. If the limit were 50, a clan with 49 members
    // would pass and one with 50 would not.
    if (Clansel->Base.CountMember > kMaxMembers - 1) return;
    DataManager* data = Data();
    if (data != nullptr) data->IDClanView = 0;
    if (auto* net = Net()) net->SendJoinClan(IDClan);
    // The first join counts for the achievement 10, when the game has one.
    for (const auto& achievement : Plaudo::Journal::achievementMaster()) {
        if (!achievement || achievement->id != 10) continue;
        // Only a value still at 0 is raised, so joining a second clan adds nothing.
        if (achievement->value == 0 && data != nullptr) {
            GetWorld().GetLog().Info("Join achive");
            data->AddAchivement(10, 1, true);
        }
        break;
    }
    Close();
}

void ClanProfile::LeaveClan_click() {
    GetWorld().GetLog().Info("LeaveClan_click");
    if (DataManager* data = Data()) {
        // The list is emptied in place rather than replaced, so whoever shares it sees it empty
        // too.
        if (data->EventGuild) data->EventGuild->clear();
        data->IDClanView = 0;
    }
    if (auto* net = Net()) net->SendLeaveClan(IDClan);
    Close();
}

void ClanProfile::Setting_open() {
    GetWorld().GetLog().Info("setting click");
    // The settings are shown before Close starts sliding this panel out. Without a settings panel
    // the profile still closes.
    if (auto* settings = SettingScript.Get()) settings->Show();
    Close();
}

// Clears the viewed clan at once, while the panel itself leaves with a slide. Hide, in contrast,
// switches the entity off immediately and leaves IDClanView as it is.
void ClanProfile::Close() {
    if (DataManager* data = Data()) data->IDClanView = 0;
    engine::ui::SlideOut(&GetEntity());
}

void ClanProfile::Hide() {
    GetEntity().SetActive(false);
    GetWorld().GetLog().Info("hide");
}

const engine::CallTable* ClanProfile::Callables() const {
    using P = ClanProfile;
    static const auto table = engine::CallTable::Of<P>()
                                  .Add("TabSel", &P::TabSel)
                                  .Add("OpenChestClan_click", &P::OpenChestClan_click)
                                  .Add("JoinClan_click", &P::JoinClan_click)
                                  .Add("LeaveClan_click", &P::LeaveClan_click)
                                  .Add("Setting_open", &P::Setting_open)
                                  .Add("Close", &P::Close)
                                  .Add("Hide", &P::Hide);
    return &table;
}
