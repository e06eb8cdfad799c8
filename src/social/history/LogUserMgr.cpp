/*
 * Runs the log window: its tabs, the battle history list and the achievement page. Opening the
 * battle tab only asks the server for the history; LoadUI then sorts the stored records and
 * refreshes the list. Both list controllers work by callback: a refresh sets the item count, and
 * the list view asks for each row by index, which is looked up in the user's data at that moment.
 * The order and length of that data must therefore be settled before a refresh.
 */
#include "social/history/LogUserMgr.h"

#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "social/clan/ClanCommon.h"
#include "social/history/BattleListRows.h"
#include "social/history/BattleLogMgr.h"
#include "social/history/HistoryCommon.h"
#include "social/history/battle2Info.h"

#include <algorithm>

using battle_history::EntryAt;
using engine::ui::SetActive;

namespace {

// The open tab's button is white, the other one tinted.
constexpr glm::vec4 kTabOpen{1.0f, 1.0f, 1.0f, 1.0f};
// The last value is the alpha, 100 / 255 or about 0.39, so the shut tab's button is also partly
// transparent.
constexpr glm::vec4 kTabShut{249.0f / 255.0f, 224.0f / 255.0f, 224.0f / 255.0f, 100.0f / 255.0f};

void Tint(const engine::Handle<engine::ui::Image>& button, const glm::vec4& color) {
    if (auto* image = button.Get()) image->SetColor(color);
}

}  // namespace

namespace battle_history {

// Sorts the user's own list in place, so everything that reads the history by index sees the same
// order. Does nothing while the data, the user or the list is missing.
void SortHistory() {
    DataManager* data = DataManager::Instance();
    if (data == nullptr || !data->User || !data->User->ListBattleLog) return;
    auto& history = *data->User->ListBattleLog;
    // Puts higher Ids first: 3, missing, 7 becomes 7, 3, missing. Two missing records compare as
    // equal, which keeps the ordering valid for the sort, and a stable sort leaves records with
    // equal Ids in their earlier order.
    std::stable_sort(history.begin(), history.end(), [](const auto& a, const auto& b) {
        // Missing records go last.
        if (!a || !b) return static_cast<bool>(a) && !b;
        return a->Id() > b->Id();
    });
}

}  // namespace battle_history

// ---- the window ----

LogUserMgr* LogUserMgr::Instance(engine::World& world) { return engine::WorldInstance<LogUserMgr>::Of(world); }
LogUserMgr* LogUserMgr::Instance() { return engine::WorldInstance<LogUserMgr>::Current(); }

// Besides the usual instance, the window enters itself as this world's BattleHistory screen among
// the reply screens.
void LogUserMgr::Awake() {
    engine::WorldInstance<LogUserMgr>::Set(*this);
    ReplyScreens::Of(GetWorld()).BattleHistory = *this;
}

// Hides the 1v1 template so that the model row is not seen among the rows made from it.
void LogUserMgr::Start() { SetActive(Battle1Prefab, false); }

// Redirects every object handle to its counterpart in the copy. A handle field added to the class
// belongs here as well.
void LogUserMgr::OnCopied(const engine::CopyMap& map) {
    for (auto* object : {&Battle1Prefab, &Battle2Prefab, &MailPrefab, &InvitePrefab, &InviteBattlePrefab, &Grid, &GOLogList,
                         &GOLogListMail, &ScrollView, &ListAchiement}) {
        *object = map.Map(*object);
    }
    BattleBtn = map.Map(BattleBtn);
    MailBtn = map.Map(MailBtn);
    ScriptListLog = map.Map(ScriptListLog);
}

// Switches the view first and sends the request last, so the tab opens even without a connection;
// in that case it keeps showing the rows it has.
void LogUserMgr::Tab_Battle() {
    Tab_index = 1;
    Tint(BattleBtn, kTabOpen);
    Tint(MailBtn, kTabShut);
    SetActive(ListAchiement, false);
    SetActive(GOLogListMail, false);
    SetActive(GOLogList, true);
    // The rows already shown stay until the history arrives.
    if (GameServerClient* net = clan_common::Net()) net->GetBattleLog();
}

// Sends no request, unlike the battle tab: the mail list draws on entries already held in the
// user's data. Opening the tab also removes the stored "InviteBattle" preference, if there is one.
void LogUserMgr::Tab_Mail() {
    Tab_index = 2;
    Tint(MailBtn, kTabOpen);
    Tint(BattleBtn, kTabShut);
    if (engine::PlayerPrefs::HasKey("InviteBattle")) engine::PlayerPrefs::DeleteKey("InviteBattle");
    SetActive(GOLogList, false);
    SetActive(ListAchiement, false);
    SetActive(GOLogListMail, true);
}

void LogUserMgr::AchivementBtn() {
    SetActive(ListAchiement, true);
    SetActive(GOLogList, false);
}

void LogUserMgr::Close_click() { GetEntity().SetActive(false); }

// RefeshList sorts again, which changes nothing on a list already in order; the sort here still
// puts the history in order when no list is bound.
void LogUserMgr::LoadUI() {
    battle_history::SortHistory();
    if (auto* list = ScriptListLog.Get()) list->RefeshList();
}

// The table is built on the first call and shared by all instances. Its strings are the names by
// which the methods are called, so they must stay in step with whatever refers to them.
const engine::CallTable* LogUserMgr::Callables() const {
    static const auto table = engine::CallTable::Of<LogUserMgr>()
                                  .Add("Tab_Battle", &LogUserMgr::Tab_Battle)
                                  .Add("Tab_Mail", &LogUserMgr::Tab_Mail)
                                  .Add("AchivementBtn", &LogUserMgr::AchivementBtn)
                                  .Add("Close_click", &LogUserMgr::Close_click)
                                  .Add("LoadUI", &LogUserMgr::LoadUI);
    return &table;
}

// ---- the history list ----

listLogCtrl* listLogCtrl::Instance(engine::World& world) { return engine::WorldInstance<listLogCtrl>::Of(world); }
listLogCtrl* listLogCtrl::Instance() { return engine::WorldInstance<listLogCtrl>::Current(); }

void listLogCtrl::OnCopied(const engine::CopyMap& map) {
    List = map.Map(List);
    Panel = map.Map(Panel);
}

// The instance is registered in Start, so Instance does not yield this controller before then. The
// row callback captures this, so the controller has to live as long as the list view may call it.
void listLogCtrl::Start() {
    engine::WorldInstance<listLogCtrl>::Set(*this);
    if (auto* list = List.Get()) {
        list->InitListView(1, [this](engine::ui::ListView& view, int index) { return OnGetItemByIndex(view, index); });
    }
}

// Sorts even if the list view cannot be refreshed yet: before Start has initialized it, the method
// returns after the sort. A missing history counts as 0 items, which empties the list.
void listLogCtrl::RefeshList() {
    battle_history::SortHistory();
    auto* list = List.Get();
    if (list == nullptr || !list->IsInitialized()) return;
    DataManager* data = DataManager::Instance(GetWorld());
    const bool any = data != nullptr && data->User && data->User->ListBattleLog;
    list->SetListItemCount(any ? static_cast<int>(data->User->ListBattleLog->size()) : 0, false);
    // The count may be unchanged while the records behind it differ, so the visible rows are asked
    // for again.
    list->RefreshAllShownItem();
}

// Looks the record up anew on each call, so a row reflects the current history. EntryAt turns an
// index outside the list into a null battle, which is handed on to NewBattleRow. Both flags are
// on: share button and result.
engine::ui::ListViewItem* listLogCtrl::OnGetItemByIndex(engine::ui::ListView& list, int index) {
    DataManager* data = DataManager::Instance(GetWorld());
    auto battle = data != nullptr && data->User ? EntryAt(data->User->ListBattleLog, index) : nullptr;
    return battle_rows::NewBattleRow(list, battle, true, true, "battle history");
}

void listLogCtrl::Close_click() { SetActive(Panel, false); }

const engine::CallTable* listLogCtrl::Callables() const {
    static const auto table = engine::CallTable::Of<listLogCtrl>()
                                  .Add("RefeshList", &listLogCtrl::RefeshList)
                                  .Add("Close_click", &listLogCtrl::Close_click);
    return &table;
}

// ---- the achievement page ----

listAchimentCtrl* listAchimentCtrl::Instance(engine::World& world) {
    return engine::WorldInstance<listAchimentCtrl>::Of(world);
}
listAchimentCtrl* listAchimentCtrl::Instance() { return engine::WorldInstance<listAchimentCtrl>::Current(); }

void listAchimentCtrl::OnCopied(const engine::CopyMap& map) { List = map.Map(List); }

void listAchimentCtrl::Start() {
    engine::WorldInstance<listAchimentCtrl>::Set(*this);
    if (auto* list = List.Get()) {
        list->InitListView(1, [this](engine::ui::ListView& view, int index) { return OnGetItemByIndex(view, index); });
    }
}

// The count covers the whole of ListLog, not just the entries that get a row, so that a list index
// equals the entry's index in ListLog. The parameter has no effect.
void listAchimentCtrl::RefeshList(bool /*bResetPos*/) {
    auto* list = List.Get();
    if (list == nullptr || !list->IsInitialized()) return;
    DataManager* data = DataManager::Instance(GetWorld());
    const bool any = data != nullptr && data->User && data->User->ListLog;
    list->SetListItemCount(any ? static_cast<int>(data->User->ListLog->size()) : 0, false);
    list->RefreshAllShownItem();
}

// The index is a position in ListLog, counting entries of other kinds too.
void listAchimentCtrl::MoveToPosition(int itemIndex) {
    if (auto* list = List.Get()) list->MovePanelToItemIndex(itemIndex);
}

// Only entries with idLog 4 get a row. With kinds 1, 4, 3 the list has three items, and just index
// 1 yields one; the others return null.
engine::ui::ListViewItem* listAchimentCtrl::OnGetItemByIndex(engine::ui::ListView& list, int index) {
    DataManager* data = DataManager::Instance(GetWorld());
    auto entry = data != nullptr && data->User ? EntryAt(data->User->ListLog, index) : nullptr;
    if (!entry || entry->Base.idLog != 4) return nullptr;
    return list.NewListViewItem("AchiPrefab");
}
