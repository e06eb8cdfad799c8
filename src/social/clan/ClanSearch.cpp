/*
 * Collects the clan search filters, sends them to the game server and shows the clans found.
 * ClanSearch holds the filter values, and its buttons change them one step at a time until
 * Search_click sends them all together. The results aren't passed between the two classes: both
 * read ListClanSearch from the shared DataManager, so it has to be filled before LoadListClan
 * runs. LoadListClan then shows the list and has clanListSearch refresh it, which draws each row
 * with a ClanInfo card.
 */
#include "social/clan/ClanSearch.h"

#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "model/state/TextTable.h"
#include "platform/core/Entity.h"
#include "platform/core/Text.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Build.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "social/clan/ClanCommon.h"
#include "social/clan/ClanProfile.h"

using namespace clan_common;
using engine::ui::SetActive;
using engine::ui::SetText;

namespace {

// Cuts blanks, tabs and line ends from both ends: " ab " has its first character at 1 and its last
// at 2, so two characters are taken. Text made only of blanks gives an empty string, and the early
// return keeps npos out of the arithmetic.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Turns the two characters backslash and n, as they stand in the text table, into one real line
// break. The search resumes one past the replacement, so it always moves forward and ends.
std::string WithLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

}  // namespace

ClanSearch* ClanSearch::Instance(engine::World& world) { return engine::WorldInstance<ClanSearch>::Of(world); }
ClanSearch* ClanSearch::Instance() { return engine::WorldInstance<ClanSearch>::Current(); }

// Registers the panel as the instance and with ReplyScreens already in Awake, ahead of the texts
// that Start fills in.
void ClanSearch::Awake() {
    engine::WorldInstance<ClanSearch>::Set(*this);
    ReplyScreens::Of(GetWorld()).ClanSearch = *this;
}

void ClanSearch::Start() {
    DataManager* data = Data();
    CountryDetection* detect = data != nullptr ? data->countryDetect.Get() : nullptr;
    // This label is more than decoration: Search_click reads the location back from it, so what is
    // written here becomes the default search filter. Without a detected country it starts out
    // empty.
    SetText(Location, detect != nullptr ? detect->countryName : std::string());
    SetText(lblSearchBtn, text_table::TextLogged("lblSearchBtn"));
    SetText(lblTitleSearch, text_table::TextLogged("lblTitleSearch"));
    SetText(lblAdvSearch, text_table::TextLogged("lblAdvSearch"));
    if (lblDesc.Get() != nullptr) SetText(lblDesc, WithLineBreaks(text_table::TextLogged("lblDescSearch")));
    SetText(LblMember, text_table::TextLogged("Member"));
    SetText(LblClanPoint, text_table::TextLogged("ClanPoint"));
    SetText(LblOnlyJoin, text_table::TextLogged("CanJoin"));
    SetText(LblLocation, text_table::TextLogged("location"));
    SetText(LblSelLocation, text_table::TextLogged("Select"));
}

void ClanSearch::ShowToggle() { SetText(OnlyClanCanJoin, text_table::TextLogged(On ? "On" : "Off")); }

void ClanSearch::ShowAdv_click() {
    Click();
    SetActive(PanelAdv, true);
    SetActive(CloseAdvBtn, true);
    SetActive(ShowAdvBtn, false);
    SetText(Result, "");
    ShowToggle();
}

// The open button comes back whenever the advanced panel closes, so the panel can be reopened.
void ClanSearch::Close_click() {
    SetActive(PanelAdv, false);
    SetActive(CloseAdvBtn, false);
    SetActive(ShowAdvBtn, true);
}

// The minimum moves in steps of 1 and stays between 1 and 50: at 50 another tap leaves ">=50", and
// at 1 the back button leaves ">=1".
void ClanSearch::NextMinMember() {
    Click();
    CountMinMember = std::min(CountMinMember + 1, 50);
    SetText(MinMember, ">=" + std::to_string(CountMinMember));
}

void ClanSearch::BackMinMember() {
    Click();
    CountMinMember = std::max(CountMinMember - 1, 1);
    SetText(MinMember, ">=" + std::to_string(CountMinMember));
}

void ClanSearch::NextClanPoint() {
    Click();
    CountClanPoint += 500;
    SetText(ClanPoint, ">=" + std::to_string(CountClanPoint));
}

// Steps of 500 with a floor of 0, so 500 goes to 0 and a further tap stays there. NextClanPoint
// has no upper limit.
void ClanSearch::BackClanPoint() {
    Click();
    CountClanPoint = std::max(CountClanPoint - 500, 0);
    SetText(ClanPoint, ">=" + std::to_string(CountClanPoint));
}

void ClanSearch::OnOffOnlyJoin() {
    On = !On;
    Click();
    ShowToggle();
}

// Closes the advanced panel and sends all the filters, including those never touched. Blank name
// or location is only logged and doesn't stop the search; the trimmed copies serve that test, and
// the text is sent as typed.
void ClanSearch::Search_click() {
    Click();
    Close_click();
    const std::string name = ClanName.Get() != nullptr ? ClanName->Text() : std::string();
    const std::string location = Location.Get() != nullptr ? Location->Text() : std::string();
    engine::Log& log = GetWorld().GetLog();
    log.Info("Clan name {}", name);
    log.Info("Location  {}", location);
    if (Trimmed(name).empty()) log.Info("clan empty");
    if (Trimmed(location).empty()) log.Info("Location empty");
    // The switch is sent inverted: 0 when it is on, 1 when it is off.
    if (auto* net = Net()) net->SendSearchClan(CountMinMember, CountClanPoint, On ? 0 : 1, location, name);
}

// A missing result list counts as no results. The list is shown and refreshed even then, so rows
// from an earlier search don't stay on screen.
void ClanSearch::LoadListClan() {
    DataManager* data = Data();
    const std::size_t count = data != nullptr && data->ListClanSearch ? data->ListClanSearch->size() : 0;
    SetText(Result, count == 0 ? "No search results found" : "");
    GetWorld().GetLog().Info("count search {}", count);
    SetActive(List, true);
    if (auto* list = clanList.Get()) list->RefeshList();
}

const engine::CallTable* ClanSearch::Callables() const {
    using S = ClanSearch;
    static const auto table = engine::CallTable::Of<S>()
                                  .Add("ShowAdv_click", &S::ShowAdv_click)
                                  .Add("Close_click", &S::Close_click)
                                  .Add("NextMinMember", &S::NextMinMember)
                                  .Add("BackMinMember", &S::BackMinMember)
                                  .Add("NextClanPoint", &S::NextClanPoint)
                                  .Add("BackClanPoint", &S::BackClanPoint)
                                  .Add("OnOffOnlyJoin", &S::OnOffOnlyJoin)
                                  .Add("Search_click", &S::Search_click);
    return &table;
}

// ---- the result list ----

clanListSearch* clanListSearch::Instance(engine::World& world) {
    return engine::WorldInstance<clanListSearch>::Of(world);
}
clanListSearch* clanListSearch::Instance() { return engine::WorldInstance<clanListSearch>::Current(); }

void clanListSearch::Start() {
    engine::WorldInstance<clanListSearch>::Set(*this);
    // RefeshList may already have set the list up with the real count; a second setup here would
    // put it back to one row.
    if (auto* list = List.Get(); list != nullptr && !list->IsInitialized()) {
        list->InitListView(1, [this](engine::ui::ListView& view, int index) { return OnGetItemByIndex(view, index); });
    }
}

void clanListSearch::RefeshList() {
    engine::ui::ListView* list = List.Get();
    if (list == nullptr) return;
    DataManager* data = Data();
    const int count = data != nullptr && data->ListClanSearch ? static_cast<int>(data->ListClanSearch->size()) : 0;
    // A reply may come before the list's first frame on screen.
    if (!list->IsInitialized()) {
        list->InitListView(count, [this](engine::ui::ListView& view, int index) { return OnGetItemByIndex(view, index); });
        return;
    }
    list->SetListItemCount(count, false);
    // Two searches can return the same number of clans, so the visible rows are redrawn even if
    // the count didn't change.
    list->RefreshAllShownItem();
}

void clanListSearch::MoveToPosition(int itemIndex) {
    if (auto* list = List.Get()) list->MovePanelToItemIndex(itemIndex, 0.0f);
}

void clanListSearch::Close_click() { SetActive(Panel, false); }

// Reads the shared results afresh on each call, so an index left over from a longer list gives
// null instead of reading past the end.
engine::ui::ListViewItem* clanListSearch::OnGetItemByIndex(engine::ui::ListView& list, int index) {
    DataManager* data = Data();
    if (data == nullptr || !data->ListClanSearch || index < 0 || static_cast<std::size_t>(index) >= data->ListClanSearch->size()) {
        return nullptr;
    }
    const auto& clan = (*data->ListClanSearch)[static_cast<std::size_t>(index)];
    if (!clan) return nullptr;
    engine::ui::ListViewItem* row = list.NewListViewItem("ClanPrefab");
    if (row == nullptr) return nullptr;
    row->IsInitHandlerCalled = true;
    // The card is looked for among the row's children as well as on the row. SetInfo overwrites
    // what a reused row showed before.
    if (auto* card = row->GetComponentInChildren<ClanInfo>(true)) card->SetInfo(*clan);
    return row;
}
