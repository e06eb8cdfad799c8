/*
 * Shows the ranking window with its player, clan and friend tabs. TopRank holds the chosen tab and
 * the global or local filter; a tab handler switches on one list object and asks it to update.
 * RankingList then copies the matching records from the DataManager into TopFitler, and its row
 * callback builds visible rows from that copy through Fill. Rows keep only a player id, which
 * ViewInfoUser resolves to a record again when the profile is opened. The lists must have run
 * Awake before an update can show rows.
 */
#include "social/clan/TopRank.h"

#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "model/state/TextTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "social/clan/ClanCommon.h"
#include "social/clan/ClanProfile.h"
#include "social/clan/clanManager.h"
#include "social/lists/ScrollListFamily.h"

using namespace clan_common;
using engine::ui::SetActive;
using engine::ui::SetText;

namespace {

// Tolerates an unset image, so the colour handlers need no checks of their own.
void Colour(const engine::Handle<engine::ui::Image>& image, const glm::vec4& colour) {
    if (auto* i = image.Get()) i->SetColor(colour);
}

// Without a DataManager or detection the country is an empty text, and the local filter then
// matches only records that have no country.
std::string DetectedCountry() {
    DataManager* data = Data();
    CountryDetection* detect = data != nullptr ? data->countryDetect.Get() : nullptr;
    return detect != nullptr ? detect->countryName : std::string();
}

}  // namespace

// ---- player rows ----

void InfoUserRank::OnCopied(const engine::CopyMap& map) {
    // After a row is copied, its handles are passed through the map so that they refer to the
    // copy's own labels and images instead of the source's.
    for (auto* label : {&Stt, &Nick, &ClanName, &Lvl, &VictoryPoint}) *label = map.Map(*label);
    for (auto* image : {&BgStt, &ClanIcon, &Country}) *image = map.Map(*image);
}

void InfoUserRank::SetInfo(const UserPtr& user, int indexStt) {
    if (!user) return;
    idUser = user->Id();
    if (auto* stt = Stt.Get()) {
        // The index counts from 0 and the shown place from 1, so index 0 reads "1".
        stt->SetText(std::to_string(indexStt + 1));
        stt->GetEntity().SetActive(true);
    }
    if (auto* medal = BgStt.Get()) {
        // Only indices 0 to 2 carry a medal. The object is switched both ways, because a reused
        // row may have shown another place before.
        medal->GetEntity().SetActive(indexStt <= 2);
        if (indexStt <= 2) medal->SetSprite(Medal(indexStt));
    }
    const std::string nick = user->Base.NickName.value_or("");
    SetText(Nick, nick);
    const auto* clan = user->clan.get();
    SetText(ClanName, clan != nullptr ? clan->Base.Name.value_or("") : std::string());
    if (auto* icon = ClanIcon.Get()) {
        if (clanManager* hub = clanManager::Instance(GetWorld())) icon->SetSprite(hub->IconSprite(clan != nullptr ? clan->Base.idIcon : 0));
    }
    SetText(Lvl, std::to_string(user->Base.Level));
    SetText(VictoryPoint, std::to_string(user->Base.VictoryPoint));
    if (auto* flag = Country.Get()) {
        flag->SetSprite(FlagOf(user->Base.Country.value_or("")));
        engine::Transform& t = flag->GetTransform();
        glm::vec3 p = t.LocalPosition();
        // Places the flag by the number of characters, not by measured width: a nick of 8
        // characters gives 8 * kFlagAdvance + kFlagStart. SetPosFlag is the variant that measures
        // the text.
        t.SetLocalPosition({static_cast<float>(engine::ui::CharacterCount(nick)) * kFlagAdvance + kFlagStart, p.y, 0.0f});
    }
}

// Needs SetInfo to have stored idUser. The first record with that id wins, so the top list takes
// precedence over the friend list.
void InfoUserRank::ViewInfoUser() {
    DataManager* data = Data();
    clanManager* hub = clanManager::Instance(GetWorld());
    if (data == nullptr || hub == nullptr) return;
    // A friend need not be among the top players: the friend list holds its record then.
    for (const auto* list : {data->ListTopUser.get(), data->ListFriend.get()}) {
        // Either list may be absent, and single entries may be null; both are passed over.
        if (list == nullptr) continue;
        for (const auto& user : *list) {
            if (user && user->Id() == idUser) {
                hub->LoadPlayerProfile(user);
                return;
            }
        }
    }
    GetWorld().GetLog().Warning("ranking row: no record of player {}", idUser);
}

const engine::CallTable* InfoUserRank::Callables() const {
    static const auto table = engine::CallTable::Of<InfoUserRank>().Add("ViewInfoUser", &InfoUserRank::ViewInfoUser);
    return &table;
}

float InfoUserRank::GetSizeOfWord(const engine::ui::Label& text, std::string_view word) {
    return text.AdvanceOf(word);
}

// Measures with the nick label itself, so the result follows that label's font settings. Without
// the label the length is 0.
float InfoUserRank::CalculateLengthOfMessage(std::string_view message) const {
    const auto* nick = Nick.Get();
    return nick != nullptr ? GetSizeOfWord(*nick, message) : 0.0f;
}

// Waits 0.2 seconds before measuring. The handles are resolved after the wait, so a label or flag
// that went away in the meantime ends the sequence.
engine::Sequence InfoUserRank::SetPosFlag() {
    co_await engine::Seconds{0.2f};
    auto* nick = Nick.Get();
    auto* flag = Country.Get();
    if (nick == nullptr || flag == nullptr) co_return;
    // With the nick at x 40 and a text 85 wide, the flag lands at 125.
    const float x = nick->GetTransform().LocalPosition().x + CalculateLengthOfMessage(nick->Text());
    engine::Transform& t = flag->GetTransform();
    t.SetLocalPosition({x, t.LocalPosition().y, 0.0f});
}

// ---- the two ranking lists ----

template <typename Record>
void RankingList<Record>::InitList() {
    // A second call does nothing, so the view is initialised once. The callback captures this and
    // fetches rows from TopFitler, which must therefore match the count given in RefeshList.
    if (auto* list = List.Get(); list != nullptr && !list->IsInitialized()) {
        list->InitListView(1, [this](engine::ui::ListView& view, int index) { return OnGetItemByIndex(view, index); });
    }
}

template <typename Record>
void RankingList<Record>::UpdateItem() {
    TopFitler.clear();
    TopRank* window = TopRank::Instance(GetWorld());
    // Without a ranking window the list is treated as global.
    const bool global = window == nullptr || window->GlobalTop;
    const std::string country = DetectedCountry();
    if (auto source = Source()) {
        for (const auto& entry : *source) {
            // The global list takes over null entries as they are, and OnGetItemByIndex answers
            // them with nullptr. The local test has to read the record, so it drops them. The
            // source order is kept in both cases.
            if (global || (entry && CountryOf(*entry) == country)) TopFitler.push_back(entry);
        }
    }
    RefeshList();
}

template <typename Record>
void RankingList<Record>::RefeshList() {
    engine::ui::ListView* list = List.Get();
    // The view rejects a count before InitList has run; TopFitler stays filled for a later
    // refresh.
    if (list == nullptr || !list->IsInitialized()) return;
    // The new count goes in first, then the shown rows are refilled, since the same index may now
    // stand for another record.
    list->SetListItemCount(static_cast<int>(TopFitler.size()), true);
    list->RefreshAllShownItem();
}

template <typename Record>
void RankingList<Record>::MoveToPosition(int itemIndex) {
    if (auto* list = List.Get()) list->MovePanelToItemIndex(itemIndex, 0.0f);
}

template <typename Record>
void RankingList<Record>::Close_click() {
    SetActive(Panel, false);
}

template <typename Record>
engine::ui::ListViewItem* RankingList<Record>::OnGetItemByIndex(engine::ui::ListView& list, int index) {
    // Covers an index outside the filtered copy as well as a null record, so Fill can rely on a
    // valid pointer.
    if (index < 0 || static_cast<std::size_t>(index) >= TopFitler.size() || !TopFitler[static_cast<std::size_t>(index)]) {
        return nullptr;
    }
    engine::ui::ListViewItem* row = list.NewListViewItem(RowTemplate());
    if (row == nullptr) return nullptr;
    row->IsInitHandlerCalled = true;
    // The index is the place within TopFitler. In the local list a player who is seventh worldwide
    // but first of the country shows place 1.
    Fill(*row, TopFitler[static_cast<std::size_t>(index)], index);
    return row;
}

// The member templates are defined in this source file, so the two record types in use are
// instantiated here. A further record type needs its own line.
template class RankingList<Zentrik::Common::GameLogic::UserGameKV>;
template class RankingList<Zentrik::Common::GameLogic::Clan>;

ListTop* ListTop::Instance(engine::World& world) { return engine::WorldInstance<ListTop>::Of(world); }
ListTop* ListTop::Instance() { return engine::WorldInstance<ListTop>::Current(); }

void ListTop::Awake() {
    engine::WorldInstance<ListTop>::Set(*this);
    InitList();
}

// A null result is allowed: UpdateItem then leaves the list empty.
Zentrik::Common::ListRef<Zentrik::Common::GameLogic::UserGameKV> ListTop::Source() const {
    DataManager* data = Data();
    return data != nullptr ? data->ListTopUser : nullptr;
}

std::string ListTop::CountryOf(const Zentrik::Common::GameLogic::UserGameKV& user) const {
    return user.Base.Country.value_or("");
}

void ListTop::Fill(engine::ui::ListViewItem& row, const RecordPtr& user, int index) {
    if (auto* view = row.GetComponentInChildren<InfoUserRank>(true)) view->SetInfo(user, index);
}

listtopclan* listtopclan::Instance(engine::World& world) { return engine::WorldInstance<listtopclan>::Of(world); }
listtopclan* listtopclan::Instance() { return engine::WorldInstance<listtopclan>::Current(); }

void listtopclan::Awake() {
    engine::WorldInstance<listtopclan>::Set(*this);
    InitList();
}

Zentrik::Common::ListRef<Zentrik::Common::GameLogic::Clan> listtopclan::Source() const {
    DataManager* data = Data();
    return data != nullptr ? data->ListTopClan : nullptr;
}

// Clans are matched by their Location field, which must be spelled like the detected country name
// to pass the local filter.
std::string listtopclan::CountryOf(const Zentrik::Common::GameLogic::Clan& clan) const {
    return clan.Base.Location.value_or("");
}

// Clan rows reuse the ClanInfo card. The dereference relies on the null check in OnGetItemByIndex,
// and SetStt receives the index counted from 0.
void listtopclan::Fill(engine::ui::ListViewItem& row, const RecordPtr& clan, int index) {
    if (auto* card = row.GetComponentInChildren<ClanInfo>(true)) {
        card->SetInfo(*clan);
        card->SetStt(index);
    }
}

// ---- the window ----

TopRank* TopRank::Instance(engine::World& world) { return engine::WorldInstance<TopRank>::Of(world); }
TopRank* TopRank::Instance() { return engine::WorldInstance<TopRank>::Current(); }

void TopRank::Awake() {
    engine::WorldInstance<TopRank>::Set(*this);
    // Makes this window the ranking screen of its world, through which replies can reach it.
    ReplyScreens::Of(GetWorld()).Ranking = *this;
}

void TopRank::Start() { SetText(LblClanBtn, text_table::TextLogged("IDClan")); }

// Asks the server for the ranking only while the top player list is missing or empty; otherwise
// the records already loaded are shown again.
void TopRank::Show() {
    DataManager* data = Data();
    if (data != nullptr && (!data->ListTopUser || data->ListTopUser->empty())) {
        if (auto* net = Net()) net->SendRequestRank(1);
    }
    engine::ui::ShowSlideIn(&GetEntity());
    // Every opening starts with the global player ranking, whatever was chosen before. The filter
    // is set ahead of the tab so that the list is built with it.
    Global_filter();
    TabPlayer_click();
}

// GlobalTop must be set before the tab handler runs, because UpdateItem reads it. On the friend
// tab (Tab 3) only the flag and button colours change.
void TopRank::Filter(bool global) {
    Click();
    GlobalTop = global;
    Colour(ButtonGlobal, global ? kSelected : kUnselected);
    Colour(ButtonLocal, global ? kUnselected : kSelected);
    if (Tab == 1) {
        TabPlayer_click();
    } else if (Tab == 2) {
        TabClan_click();
    }
}

void TopRank::Global_filter() { Filter(true); }
void TopRank::Local_filter() { Filter(false); }

void TopRank::ColourTabs(bool players) {
    Colour(ButtonPlayerImg, players ? kSelected : kUnselected);
    Colour(ButtonClansImg, players ? kUnselected : kSelected);
}

void TopRank::TabPlayer_click() {
    Tab = 1;
    Click();
    ColourTabs(true);
    SetActive(ListTopClan, false);
    SetActive(ListTopFriend, false);
    // The list object is switched on before its instance is looked up, since Awake is what
    // registers it and prepares the view.
    SetActive(ListTopUser, true);
    if (auto* list = ListTop::Instance(GetWorld())) list->UpdateItem();
}

void TopRank::TabClan_click() {
    Tab = 2;
    Click();
    ColourTabs(false);
    SetActive(ListTopUser, false);
    SetActive(ListTopFriend, false);
    SetActive(ListTopClan, true);
    if (auto* list = listtopclan::Instance(GetWorld())) list->UpdateItem();
}

// Friends are not filtered by country, and the player button stays highlighted. The update is
// started as a sequence, and only if there are friends to show.
void TopRank::TabFriend_click() {
    Tab = 3;
    ColourTabs(true);
    SetActive(ListTopClan, false);
    SetActive(ListTopUser, false);
    SetActive(ListTopFriend, true);
    DataManager* data = Data();
    if (data != nullptr && data->ListFriend && !data->ListFriend->empty()) {
        if (auto* list = Friends.Get()) StartSequence(list->StartUpdate());
    }
}

void TopRank::Close() {
    engine::ui::SlideOut(&GetEntity());
    GetEntity().SetActive(false);
}

// The window's buttons reach these methods by name; row clicks go through the separate table of
// InfoUserRank.
const engine::CallTable* TopRank::Callables() const {
    using T = TopRank;
    static const auto table = engine::CallTable::Of<T>()
                                  .Add("Show", &T::Show)
                                  .Add("Global_filter", &T::Global_filter)
                                  .Add("Local_filter", &T::Local_filter)
                                  .Add("TabPlayer_click", &T::TabPlayer_click)
                                  .Add("TabClan_click", &T::TabClan_click)
                                  .Add("TabFriend_click", &T::TabFriend_click)
                                  .Add("Close", &T::Close);
    return &table;
}
