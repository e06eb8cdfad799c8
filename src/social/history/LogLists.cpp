/*
 * Supplies the rows of the log window's battle list and mail list. In both, UpdateItem is the
 * refresh: it prepares the adapter, counts the source, rebuilds the rows and shows or hides the
 * window's grid; row templates come from the fields of LogUserMgr. The battle list reads the
 * user's history directly, while the mail list works on a filtered snapshot taken at each refresh.
 * Row indices are therefore valid only against the source as it was last counted.
 */
#include "social/history/LogLists.h"

#include "model/state/DataManager.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Build.h"
#include "social/clan/ClanCommon.h"
#include "social/history/BattleLogMgr.h"
#include "social/history/HistoryCommon.h"
#include "social/history/LogUserMgr.h"
#include "social/mail/MailRows.h"

#include <optional>

namespace {

// The log window's grid: hidden while a list of the window has nothing to show.
void ShowGrid(bool show) {
    if (LogUserMgr* window = LogUserMgr::Instance()) engine::ui::SetActive(window->Grid, show);
}

// Takes a member pointer so that callers can name a template without first checking for the
// window. Null when there is no window or the field holds no object.
engine::Entity* WindowTemplate(engine::Handle<engine::Entity> LogUserMgr::* field) {
    LogUserMgr* window = LogUserMgr::Instance();
    return window != nullptr ? (window->*field).Get() : nullptr;
}

// Returns a pointer to the user's list reference, not a copy, hence the double dereference in the
// callers. Null stands for a missing manager, user or list, which SourceCount turns into 0 rows.
const Zentrik::Common::ListRef<Zentrik::Common::GameLogic::BattleLogNew>* History() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->User && data->User->ListBattleLog ? &data->User->ListBattleLog : nullptr;
}

// The row name and template of a mail entry kind; empty for kinds that get no row.
struct MailKind {
    const char* name;
    engine::Handle<engine::Entity> LogUserMgr::* prefab;
};

// The numbers are the entry's idLog. A kind added here also needs a case in listLogMail::FillRow,
// otherwise its row would be named but left without content.
std::optional<MailKind> KindOf(int idLog) {
    switch (idLog) {
        case 1: return MailKind{"Invite", &LogUserMgr::InvitePrefab};
        case 3: return MailKind{"Kick", &LogUserMgr::MailPrefab};
        case 5: return MailKind{"InviteBattle", &LogUserMgr::InviteBattlePrefab};
        default: return std::nullopt;
    }
}

}  // namespace

// ---- ListLog ----

ListLog* ListLog::Instance(engine::World& world) { return engine::WorldInstance<ListLog>::Of(world); }
ListLog* ListLog::Instance() { return engine::WorldInstance<ListLog>::Current(); }

// Registers the instance before the base class wakes, so anything the base's Awake sets off can
// already find this list.
void ListLog::Awake() {
    engine::WorldInstance<ListLog>::Set(*this);
    ScrollListMember::Awake();
}

void ListLog::UpdateItem() {
    BuildAdapter();
    const int count = SourceCount();
    Rebuild(count);
    ShowGrid(count > 0);
}

int ListLog::SourceCount() const {
    const auto* history = History();
    return history != nullptr ? static_cast<int>((*history)->size()) : 0;
}

// Expects an index below SourceCount, which also guarantees that the history exists. A missing
// record takes the 2v2 template, like every mode other than 1.
engine::Entity* ListLog::RowTemplate(int index) {
    const auto& battle = (**History())[static_cast<std::size_t>(index)];
    return WindowTemplate(battle && battle->Base.Mode == 1 ? &LogUserMgr::Battle1Prefab : &LogUserMgr::Battle2Prefab);
}

void ListLog::FillRow(engine::Entity& row, int index) {
    const auto& battle = (**History())[static_cast<std::size_t>(index)];
    if (!battle) return;
    if (auto* item = row.GetComponent<BattleLogMgr>()) item->SetInfo(*battle, true, true);
}

// ---- listLogMail ----

listLogMail* listLogMail::Instance(engine::World& world) { return engine::WorldInstance<listLogMail>::Of(world); }
listLogMail* listLogMail::Instance() { return engine::WorldInstance<listLogMail>::Current(); }

// The snapshot lives in a slot of the current world, under a type local to this function, so it
// belongs to the world and not to one component. References into it hold only until the next
// UpdateItem clears it.
std::vector<listLogMail::LogPtr>& listLogMail::Logs() {
    struct Slot {
        std::vector<LogPtr> logs;
    };
    return engine::World::Current().Slot<Slot>().logs;
}

void listLogMail::Awake() {
    engine::WorldInstance<listLogMail>::Set(*this);
    ScrollListMember::Awake();
}

// Rebuilds the snapshot before counting, since all row methods index into it. Entries with modes
// 0, 1, 0 leave two rows, and row 1 is then the third entry of the user's list. Missing entries
// are dropped here, which is why the row methods dereference without a check.
void listLogMail::UpdateItem() {
    auto& logs = Logs();
    logs.clear();
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->User && data->User->ListLog) {
        for (const auto& entry : *data->User->ListLog) {
            if (entry && entry->Base.mode == 0) logs.push_back(entry);
        }
    }
    BuildAdapter();
    const int count = SourceCount();
    Rebuild(count);
    ShowGrid(count > 0);
}

int listLogMail::SourceCount() const { return static_cast<int>(Logs().size()); }

engine::Entity* listLogMail::RowTemplate(int index) {
    auto kind = KindOf(Logs()[static_cast<std::size_t>(index)]->Base.idLog);
    return kind ? WindowTemplate(kind->prefab) : nullptr;
}

// A row's kind is known only by its name, which FillRow sets. A row named "Kick" does not suit an
// entry with idLog 1, which needs "Invite".
bool listLogMail::RowSuits(const engine::Entity& row, int index) const {
    auto kind = KindOf(Logs()[static_cast<std::size_t>(index)]->Base.idLog);
    // An entry of an unknown kind leaves a recycled row as it is.
    return !kind || row.Name() == kind->name;
}

void listLogMail::FillRow(engine::Entity& row, int index) {
    const LogPtr& entry = Logs()[static_cast<std::size_t>(index)];
    auto kind = KindOf(entry->Base.idLog);
    if (!kind) return;
    // RowSuits compares this name on the next reuse, so it must be set for each filled row.
    row.SetName(kind->name);
    switch (entry->Base.idLog) {
        case 1:
            if (auto* item = row.GetComponent<InviteItem>()) item->LoadInvite(entry);
            break;
        case 3:
            if (auto* item = row.GetComponent<mailLog>()) item->LoadMail(entry);
            break;
        case 5:
            if (auto* item = row.GetComponent<InviteBattleItem>()) item->LoadInviteBattle(entry);
            break;
        default: break;
    }
}

const engine::CallTable* listLogMail::Callables() const {
    static const auto table = engine::CallTable::Of<listLogMail>().Add("UpdateItem", &listLogMail::UpdateItem);
    return &table;
}
