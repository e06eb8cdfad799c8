/*
 * Runs the clan page: opens its five tabs, shows the player's own clan or the no-clan view, and
 * passes clicks on to game-server requests or other panels. Nearly all of it reads the signed-in
 * user from DataManager, so the clan number held there decides which tabs, buttons and cards
 * appear. Awake registers the hub for its world and for server replies; Start then picks the
 * opening tab. Replies come back through LoadMyClan, LoadEventClan and the profile methods, which
 * redraw from the stored data. Each physics step polls the chat key and the chest timer. Missing
 * widgets, data or server link are mostly skipped quietly.
 */
#include "social/clan/clanManager.h"

#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "model/state/PaidRequests.h"
#include "model/ui/ScrollRectSnap.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/realtime/RoomClient.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "social/clan/ClanCommon.h"
#include "social/clan/ClanProfile.h"
#include "social/clan/ClanSearch.h"
#include "social/clan/PlayerProfile.h"
#include "social/clan/SettingClan.h"
#include "social/lists/ScrollListFamily.h"
#include "social/mail/clanEvent.h"

#include <algorithm>

using namespace clan_common;
using engine::ui::SetActive;
using engine::ui::SetText;

namespace {

// Replaces a handle with the one the copy map gives for it, so that a copied hub refers to its own
// copied children. It is a template because handles differ by target type.
template <typename T>
void Map(const engine::CopyMap& map, engine::Handle<T>& handle) {
    handle = map.Map(handle);
}

}  // namespace

// Finds the hub that Awake registered for the given world; the overload without an argument asks
// for the current world's instead.
clanManager* clanManager::Instance(engine::World& world) { return engine::WorldInstance<clanManager>::Of(world); }
clanManager* clanManager::Instance() { return engine::WorldInstance<clanManager>::Current(); }

// Registers this object under both interfaces it implements, so replies can reach it as the clan
// hub and as the profile screen. This has to happen before anything looks the hub up.
void clanManager::Awake() {
    engine::World& world = GetWorld();
    engine::WorldInstance<clanManager>::Set(*this);
    ReplyScreens::Of(world).ClanHub = *this;
    ReplyScreens::Of(world).Profile = *this;
    // An input field that is already assigned wins; the search by name under Chat is only a
    // fallback.
    if (inputChat.Get() == nullptr && Chat.Get() != nullptr) {
        if (engine::Entity* field = Chat->Find("InputField")) inputChat = field->GetComponent<engine::ui::InputField>();
    }
}

// Runs after the hub is copied. The loop takes addresses, so each member handle is rewritten in
// place. MapFacebook is called separately for the Facebook part.
void clanManager::OnCopied(const engine::CopyMap& map) {
    for (auto* h : {&PageGuilds, &PageClan, &PageCreate, &PageSearch, &PageFriends, &BtnClan, &BtnMyGuild, &BtnCreateClan,
                    &BtnSearchClan, &BtnFriendClan, &MyClanInfo, &NoClan, &ListEvent, &Chat, &ScrollEvent, &ListIcon,
                    &CountryList, &ViewFriendPanel}) {
        Map(map, *h);
    }
    MapFacebook(map);
}

// CheckShowBtn sets the buttons and opens a first tab, but for a player without a clan that is the
// create tab. The choice below replaces it, so such a player starts on the guild list (tab 1) and
// a member on the own clan (tab 5).
void clanManager::Start() {
    CheckShowBtn();
    ConnectInviteDialog();
    if (OwnClanID() <= 0) {
        OpenGuildTab_click();
    } else {
        OpenClanTab_click();
    }
}

// ---- tabs ----

void clanManager::CheckShowBtn() {
    const bool member = OwnClanID() >= 1;
    if (member) {
        OpenClanTab_click();
    } else {
        OpenCreateTab_click();
    }
    SetActive(BtnMyGuild, member);
    SetActive(BtnSearchClan, member);
    SetActive(BtnFriendClan, true);
    SetActive(BtnCreateClan, !member);
    SetActive(BtnClan, !member);
}

// Shared tab switch. The page and button to select come as member pointers and are compared with
// every pair in the table, so one page is shown, the other four are hidden, and the button sprites
// follow. A new tab needs a row here, or its page would never be hidden.
void clanManager::OpenTab(int tab, engine::Handle<engine::Entity> clanManager::* page,
                          engine::Handle<engine::Entity> clanManager::* button) {
    TabClan = tab;
    Click();
    using P = engine::Handle<engine::Entity> clanManager::*;
    // Rows are matched by pointer, not by position, so their order need not follow the tab
    // numbers: my clan is tab 5 and guilds is tab 1.
    const std::array<std::pair<P, P>, 5> tabs{{{&clanManager::PageGuilds, &clanManager::BtnClan},
                                               {&clanManager::PageCreate, &clanManager::BtnCreateClan},
                                               {&clanManager::PageSearch, &clanManager::BtnSearchClan},
                                               {&clanManager::PageFriends, &clanManager::BtnFriendClan},
                                               {&clanManager::PageClan, &clanManager::BtnMyGuild}}};
    for (const auto& [p, b] : tabs) {
        SetActive(this->*p, p == page);
        // The image is looked up on each switch; a button that is unset or has no Image is skipped
        // without affecting the other tabs.
        if (engine::Entity* btn = (this->*b).Get()) {
            if (auto* image = btn->GetComponent<engine::ui::Image>()) image->SetSprite(b == button ? ImgSelectedTab : ImgUnSelectTab);
        }
    }
}

// Guards the search and friends tabs, which do not open while the player is in a realtime room.
// The other three tabs do not ask.
bool clanManager::InBattleRoom() const { return engine::realtime::RoomClient::Of(GetWorld()).InRoom(); }

void clanManager::OpenGuildTab_click() {
    OpenTab(1, &clanManager::PageGuilds, &clanManager::BtnClan);
    // Requests a fresh list each time the tab opens; without a server link the tab still opens.
    // LoadMyClan then sets the card and buttons again from the stored user.
    if (auto* net = Net()) net->SendSearchClan(1, 0, 0, "", "");
    LoadMyClan();
}

void clanManager::OpenCreateTab_click() {
    OpenTab(2, &clanManager::PageCreate, &clanManager::BtnCreateClan);
    // Opening the tab resets the type, required victories and location, so earlier choices for
    // these do not survive leaving and returning.
    InitCreate();
    SetActive(Chat, false);
}

void clanManager::OpenSearchTab_click() {
    if (InBattleRoom()) return;
    OpenTab(3, &clanManager::PageSearch, &clanManager::BtnSearchClan);
    SetActive(Chat, false);
}

void clanManager::OpenFriendTab_click() {
    if (InBattleRoom()) return;
    OpenTab(4, &clanManager::PageFriends, &clanManager::BtnFriendClan);
}

void clanManager::OpenClanTab_click() {
    OpenTab(5, &clanManager::PageClan, &clanManager::BtnMyGuild);
    // Both views are hidden first; LoadMyClan then shows exactly one of them, depending on whether
    // the clan number is 0.
    SetActive(MyClanInfo, false);
    SetActive(NoClan, false);
    DataManager* data = Data();
    std::size_t count = data != nullptr && data->ListClanSearch ? data->ListClanSearch->size() : 0;
    GetWorld().GetLog().Info("count top clan {}", count);
    LoadMyClan();
}

// ---- the own clan ----

void clanManager::LoadMyClan() {
    DataManager* data = Data();
    const int clanId = OwnClanID();
    const auto* clan = data != nullptr && data->User ? data->User->clan.get() : nullptr;
    if (gerenciar_menu1* menu = gerenciar_menu1::Instance(GetWorld())) {
        SetText(menu->Clantxt, clanId != 0 && clan != nullptr ? clan->Base.Name.value_or("") : std::string("No Guild"));
    }
    SetActive(BtnCreateClan, clanId == 0);
    SetActive(BtnMyGuild, clanId != 0);
    if (clanId == 0) SetActive(Chat, false);
    SetActive(MyClanInfo, clanId != 0);
    SetActive(NoClan, clanId == 0);
    if (clanId == 0 || clan == nullptr) return;
    if (engine::Entity* card = MyClanInfo.Get()) {
        // ClanInfo sits on the card's parent, not on the card itself, so moving the card in the
        // hierarchy would stop it being filled.
        engine::Transform* parent = card->GetTransform().Parent();
        if (auto* info = parent != nullptr ? parent->GetEntity().GetComponent<ClanInfo>() : nullptr) info->SetInfo(*clan);
    }
}

void clanManager::LoadEventClan() {
    DataManager* data = Data();
    auto* logs = data != nullptr && data->User ? data->User->ListLog.get() : nullptr;
    // Entries that are null or have mode 0 do not count as events; if nothing else is there, the
    // list is hidden and no refresh starts.
    const bool any = logs != nullptr && std::any_of(logs->begin(), logs->end(), [](const auto& log) { return log && log->Base.mode != 0; });
    if (!any) {
        SetActive(ListEvent, false);
        return;
    }
    SetActive(ListEvent, true);
    // Sorts the user's stored log itself, not a copy, so other readers see the new order too. Ids
    // ascend and a null entry counts as 0: 7, null, 3 becomes null, 3, 7. Equal ids keep their
    // order.
    std::stable_sort(logs->begin(), logs->end(), [](const auto& a, const auto& b) {
        return (a ? a->Id() : 0) < (b ? b->Id() : 0);
    });
    // The hub runs the list's refresh, so that it runs while the list's own object is still waking.
    engine::Entity* listObject = ListEvent.Get();
    // The component is taken from the assigned list object; the world's registered list is used
    // only when no object is assigned.
    clanEvent* list = listObject != nullptr ? listObject->GetComponent<clanEvent>() : clanEvent::Instance(GetWorld());
    if (list != nullptr) StartSequence(list->StartUpdate());
}

// ---- profiles ----

void clanManager::LoadClanProfile(const screens::ClanPtr& clan) {
    ClanProfile* profile = goClanProfile.Get();
    if (profile == nullptr || !clan) return;
    engine::ui::ShowSlideIn(&profile->GetEntity());
    profile->LoadClan(clan);
    // The member lists are filled by ShowUI, which the panel would otherwise only get on the
    // clan-chest sync event.
    profile->ShowUI();
}

bool clanManager::ClanProfileActive() const {
    ClanProfile* profile = goClanProfile.Get();
    return profile != nullptr && profile->GetEntity().ActiveSelf();
}

void clanManager::ClanProfileShowUI() {
    if (auto* profile = goClanProfile.Get()) profile->ShowUI();
}

void clanManager::ClanProfileClose() {
    if (auto* profile = goClanProfile.Get()) profile->Close();
}

void clanManager::LoadPlayerProfile(const UserPtr& user) { ShowPlayerProfile(user, 1); }

// Activates the panel before loading the player into it. A null user is ignored, which lets
// ViewOwnProfile pass the stored user on without checking it.
void clanManager::ShowPlayerProfile(const UserPtr& user, int battleInvite) {
    PlayerProfile* profile = goPlayerProfile.Get();
    if (profile == nullptr || !user) return;
    profile->GetEntity().SetActive(true);
    profile->LoadInfoPlayer(user, battleInvite);
}

void clanManager::ViewOwnProfile() {
    if (DataManager* data = Data()) LoadPlayerProfile(data->User);
}

screens::ClanSearch* clanManager::NoGuildSearch() { return NoGuildSearchPanel.Get(); }
screens::ClanSearch* clanManager::InGuildSearch() { return InGuildSearchPanel.Get(); }

// The hub runs the list's refresh sequence itself, as it does for events; LoadGuilds and
// OpenLocationList work the same way.
void clanManager::LoadListFriend() {
    if (auto* list = Friends.Get()) StartSequence(list->StartUpdate());
}

void clanManager::LoadGuilds() {
    if (auto* list = ListGuild.Get()) StartSequence(list->StartUpdate());
}

// ---- every physics step ----

void clanManager::FixedUpdate() {
    SendChatKey();
    UpdateChestTimer();
}

// Sends the typed chat line when Return is down. The key is polled as held, so it can be seen on
// several steps in a row; emptying the field after the first send makes the next step return
// early, and one press sends one message.
void clanManager::SendChatKey() {
    engine::ui::InputField* input = inputChat.Get();
    if (input == nullptr || input->Text().empty() || !GetWorld().GetInput().KeyHeld("Return")) return;
    // Copied before the field is emptied, since the text is still needed for the log and the
    // request.
    std::string text = input->Text();
    GetWorld().GetLog().Info("send chat {}", text);
    if (auto* net = Net()) net->SendChatClan(text);
    input->SetText("");
    input->GetEntity().SetActive(false);
    // Ends any drag on the event list through its snap component.
    if (engine::Entity* scroll = ScrollEvent.Get()) {
        if (auto* snap = scroll->GetComponent<ScrollRectSnap>()) snap->DragEnd();
    }
}

// Works only while the menu is on page 3 and the player is in a clan with loaded user data. The
// label can be written up to three times in one step and the last write wins: the countdown, then
// "Get" when Chest5 is above 0, then "Waiting for open" once ChestOver accepts the span.
void clanManager::UpdateChestTimer() {
    screens::MenuHub* menu = ReplyScreens::Of(GetWorld()).MenuHub.Get();
    DataManager* data = Data();
    if (menu == nullptr || menu->CurScreen() != 3 || OwnClanID() < 1 || data == nullptr || !data->User) return;
    const auto* clan = data->User->clan.get();
    const std::string timeChest = clan != nullptr ? clan->Base.timeChest.value_or("") : std::string();
    auto when = engine::DateTime::TryParse(timeChest, engine::DateTimeStyles::AssumeUniversal);
    if (!when) {
        // Once per unreadable text, not every step.
        if (timeChest != unreadableChestTime_) GetWorld().GetLog().Warning("clan chest: '{}' is not a date and time", timeChest);
        unreadableChestTime_ = timeChest;
        return;
    }
    // Forgets the last bad text after a good one, so the same bad text would be logged again if it
    // came back.
    unreadableChestTime_.clear();
    // Both sides are local time. A chest time of 12:00 UTC is 19:00 on a device at UTC+7, so at
    // 18:30 there the span is 30 minutes. Dropping the conversion would shift the countdown by the
    // zone's offset.
    const engine::TimeSpan span = when->ToLocalTime() - engine::DateTime::Now();
    SetText(ChestClanTimetx, ChestLabel(span));
    engine::Animator* anim = animatorChestClan.Get();
    if (data->User->Base.Chest5 <= 0) {
        if (anim != nullptr) {
            anim->SetEnabled(false);
            // Switching the animator off leaves the chest in whatever pose it had reached, so
            // position and scale are put back to rest by hand.
            anim->GetEntity().GetTransform().SetLocalPosition({0, 0, 0});
            anim->GetEntity().GetTransform().SetLocalScale({1, 1, 1});
        }
    } else {
        SetText(ChestClanTimetx, "Get");
        if (anim != nullptr) anim->SetEnabled(true);
    }
    if (ChestOver(span)) SetText(ChestClanTimetx, "Waiting for open");
}

// ---- clan chest, chat, location ----

void clanManager::OpenChestClan_click() { (void)OpenClanChest(); }

void clanManager::ShowInputChat() {
    if (engine::ui::InputField* input = inputChat.Get()) {
        input->GetEntity().SetActive(true);
        input->ActivateInputField();
    }
}

void clanManager::OpenLocationList() {
    Click();
    SetActive(CountryList, true);
    if (auto* list = CountryListView.Get()) StartSequence(list->StartUpdate());
}

void clanManager::CloseCountryList() { SetActive(CountryList, false); }

void clanManager::PickLocation(const std::string& countryName) {
    if (IsActive(CountryList)) SetActive(CountryList, false);
    // Tab 3 is the search tab, the only one where the pick also goes to the search panel. The
    // create label is written on any tab, and CreateClan_click later reads its location from
    // there.
    if (TabClan == 3) {
        if (ClanSearch* search = ClanSearch::Instance(GetWorld())) SetText(search->Location, countryName);
    }
    SetText(LocationTxt, countryName);
    SetText(LocationGuildTxt, countryName);
}

// ---- friend action panel ----

void clanManager::CloseFriendView() { SetActive(ViewFriendPanel, false); }

void clanManager::ViewProfileFriend() {
    if (!UserFriendView) return;
    SetActive(ViewFriendPanel, false);
    LoadPlayerProfile(UserFriendView);
}

// The player's own nick loads the own town; any other nick asks for that player's buildings. The
// panel stays open in both cases.
void clanManager::ViewKingdom() {
    if (!UserFriendView) return;
    GameServerClient* net = Net();
    if (net == nullptr) return;
    std::string nick = UserFriendView->Base.NickName.value_or("");
    if (nick != OwnNick()) {
        net->SendLoadBuildingEnemy(nick, -1);
    } else {
        net->SendLoadTown();
    }
}

void clanManager::ViewClanFriend() {
    if (!UserFriendView || UserFriendView->Base.ClanID == 0) return;
    if (auto* net = Net()) net->SendViewClan(UserFriendView->Base.ClanID);
}

// Invites the viewed friend to a battle in the arena the player has selected, or arena 0 without
// user data. Picking oneself does nothing and leaves the panel open.
void clanManager::FriendlyBattleFriend() {
    if (!UserFriendView) return;
    std::string nick = UserFriendView->Base.NickName.value_or("");
    if (nick == OwnNick()) return;
    DataManager* data = Data();
    const int arena = data != nullptr && data->User ? data->User->Base.ArenaSelect : 0;
    if (auto* net = Net()) net->SendInviteBattle(nick, arena, 0, "input loi khieu khick");
    SetActive(ViewFriendPanel, false);
}

// ---- create tab ----

void clanManager::InitCreate() {
    SetActive(ListIcon, false);
    IndexType = 0;
    SetText(TypeTxt, TypeName(IndexType));
    RequireVictory = 0;
    SetText(RequireTxt, "0");
    DataManager* data = Data();
    CountryDetection* detect = data != nullptr ? data->countryDetect.Get() : nullptr;
    SetText(LocationTxt, detect != nullptr ? detect->countryName : std::string());
}

void clanManager::NextType_click() {
    Click();
    // Stops at the ends instead of wrapping: from 2 it stays at 2, and BackType_click stays at 0.
    // The limit 2 is the last index of ListType, so the two must change together.
    IndexType = std::min(IndexType + 1, 2);
    SetText(TypeTxt, TypeName(IndexType));
}

void clanManager::BackType_click() {
    Click();
    IndexType = std::max(IndexType - 1, 0);
    SetText(TypeTxt, TypeName(IndexType));
}

void clanManager::RequireNext_click() {
    Click();
    // Moves in steps of 200 between 0 and 3000: 2800 becomes 3000, and another press gives 3200,
    // cut back to 3000. RequireBack_click mirrors this down to 0.
    RequireVictory = std::min(RequireVictory + 200, 3000);
    SetText(RequireTxt, std::to_string(RequireVictory));
}

void clanManager::RequireBack_click() {
    Click();
    RequireVictory = std::max(RequireVictory - 200, 0);
    SetText(RequireTxt, std::to_string(RequireVictory));
}

void clanManager::OpenIcons_click() {
    Click();
    SetActive(ListIcon, true);
}

void clanManager::CloseIcons_click() { SetActive(ListIcon, false); }

// Checks run in order and the first failure decides the message: already in a clan, no name, too
// little gold. Nothing is sent until all have passed.
void clanManager::CreateClan_click() {
    GetWorld().GetLog().Info("send create clan {}", IDIcon);
    Click();
    DataManager* data = Data();
    if (data == nullptr || !data->User) return;
    if (data->User->Base.ClanID != 0) {
        Toast("LeaveCurClan");
        return;
    }
    std::string name = ClanName.Get() != nullptr ? ClanName->Text() : std::string();
    if (name.empty()) {
        Toast("ClanNameShort");
        return;
    }
    // 5000 gold is enough; 4999 falls through to the message at the end.
    if (data->User->Base.Gold > 4999) {
        std::string desc = Desc.Get() != nullptr ? Desc->Text() : std::string();
        std::string location = LocationTxt.Get() != nullptr ? LocationTxt->Text() : std::string();
        // The server charges for a clan: one creation a press until its reply or until it is given up.
        auto press = PaidRequests::Of(GetWorld()).Begin("clan creation", *this);
        // When no new request may begin, the press ends here without a message and nothing is
        // sent.
        if (!press) return;
        if (auto* net = Net()) net->SendCreateClan(name, IDIcon, desc, IndexType, RequireVictory, location);
        return;
    }
    Toast("notEnoughtGold");
}

// ---- shared look-ups ----

std::optional<engine::Sprite> clanManager::IconSprite(int idIcon, bool zeroIsNoClan) const {
    const int index = idIcon == 0 && zeroIsNoClan ? kNoClanPicture : idIcon - 1;
    // The sign is tested before the cast; a negative index turned into size_t would become a huge
    // number.
    if (index >= 0 && static_cast<std::size_t>(index) < ListImageClan.size()) return ListImageClan[static_cast<std::size_t>(index)];
    GetWorld().GetLog().Warning("clan icon {} is not in the icon list; the no-clan picture stands in", idIcon);
    if (static_cast<std::size_t>(kNoClanPicture) < ListImageClan.size()) return ListImageClan[kNoClanPicture];
    return std::nullopt;
}

std::string clanManager::TypeName(int status) const {
    if (status >= 0 && static_cast<std::size_t>(status) < ListType.size()) return ListType[static_cast<std::size_t>(status)];
    GetWorld().GetLog().Warning("clan type {} has no name", status);
    return {};
}

const engine::CallTable* clanManager::Callables() const {
    using H = clanManager;
    // Built once on first use and shared by every hub, which is why it holds member pointers and
    // no object. The strings are the lookup keys, so renaming a method does not rename its key.
    static const auto table = engine::CallTable::Of<H>(&FacebookCalls())
                                  .Add("OpenGuildTab_click", &H::OpenGuildTab_click)
                                  .Add("OpenClanTab_click", &H::OpenClanTab_click)
                                  .Add("OpenCreateTab_click", &H::OpenCreateTab_click)
                                  .Add("OpenSearchTab_click", &H::OpenSearchTab_click)
                                  .Add("OpenFriendTab_click", &H::OpenFriendTab_click)
                                  .Add("OpenChestClan_click", &H::OpenChestClan_click)
                                  .Add("ShowInputChat", &H::ShowInputChat)
                                  .Add("OpenLocationList", &H::OpenLocationList)
                                  .Add("CloseCountryList", &H::CloseCountryList)
                                  .Add("CloseFriendView", &H::CloseFriendView)
                                  .Add("ViewProfileFriend", &H::ViewProfileFriend)
                                  .Add("ViewKingdom", &H::ViewKingdom)
                                  .Add("ViewClanFriend", &H::ViewClanFriend)
                                  .Add("FriendlyBattleFriend", &H::FriendlyBattleFriend)
                                  .Add("NextType_click", &H::NextType_click)
                                  .Add("BackType_click", &H::BackType_click)
                                  .Add("RequireNext_click", &H::RequireNext_click)
                                  .Add("RequireBack_click", &H::RequireBack_click)
                                  .Add("OpenIcons_click", &H::OpenIcons_click)
                                  .Add("CloseIcons_click", &H::CloseIcons_click)
                                  .Add("CreateClan_click", &H::CreateClan_click)
                                  .Add("ViewOwnProfile", &H::ViewOwnProfile);
    return &table;
}
