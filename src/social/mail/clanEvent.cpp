/*
 * Feeds the clan page's list from the player's log. Entries filters the log, and every index here
 * is a position in that filtered result, not in the log. The kind found at an index picks the
 * template, and FillRow writes the kind into the row's name. RowSuits later compares that name to
 * tell whether the row can be used again for another index.
 */
#include "social/mail/clanEvent.h"

#include "model/state/DataManager.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "social/mail/MailRows.h"

namespace {

enum Kind { ClanInvite = 1, Kick = 3, Chat = 4 };

int KindAt(int index) {
    auto entries = clanEvent::Entries();
    // 0 is none of the named kinds, so a bad index falls through to the default template.
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return 0;
    return entries[static_cast<std::size_t>(index)]->Base.idLog;
}

}  // namespace

clanEvent* clanEvent::Instance(engine::World& world) { return engine::WorldInstance<clanEvent>::Of(world); }
clanEvent* clanEvent::Instance() { return engine::WorldInstance<clanEvent>::Current(); }

void clanEvent::Awake() {
    engine::WorldInstance<clanEvent>::Set(*this);
    ScrollListMember::Awake();
}

void clanEvent::OnCopied(const engine::CopyMap& map) {
    ScrollListMember::OnCopied(map);
    ChatPrefab = map.Map(ChatPrefab);
    KickPrefab = map.Map(KickPrefab);
    InvitePrefab = map.Map(InvitePrefab);
}

std::vector<clanEvent::LogPtr> clanEvent::Entries() {
    std::vector<LogPtr> entries;
    DataManager* data = DataManager::Instance();
    if (data == nullptr || !data->User || !data->User->ListLog) return entries;
    for (const auto& log : *data->User->ListLog) {
        // Dropping null entries here lets KindAt and FillRow dereference without a test. With
        // modes 0, 2, 0, 1 the rows 0 and 1 show log entries 1 and 3.
        if (log && log->Base.mode != 0) entries.push_back(log);
    }
    return entries;
}

const char* clanEvent::RowName(int idLog) {
    switch (idLog) {
        case Chat: return "Chat";
        case Kick: return "Kick";
        case ClanInvite: return "Invite";
        default: return "";
    }
}

// Each call builds the filtered list anew, so the count follows the log without a refresh of any
// cache.
int clanEvent::SourceCount() const { return static_cast<int>(Entries().size()); }

engine::Entity* clanEvent::RowTemplate(int index) {
    switch (KindAt(index)) {
        case Chat: return ChatPrefab.Get();
        case Kick: return KickPrefab.Get();
        case ClanInvite: return InvitePrefab.Get();
        default: return ScrollListMember::RowTemplate(index);
    }
}

bool clanEvent::RowSuits(const engine::Entity& row, int index) const {
    const char* name = RowName(KindAt(index));
    // A kind without a name accepts any row, as FillRow leaves it unfilled. A row named "Chat"
    // does not suit a kick entry.
    return *name == '\0' || row.Name() == name;
}

void clanEvent::FillRow(engine::Entity& row, int index) {
    auto entries = Entries();
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return;
    const LogPtr& entry = entries[static_cast<std::size_t>(index)];
    const int kind = entry->Base.idLog;
    if (kind != Chat && kind != Kick && kind != ClanInvite) return;
    // The name must equal what RowName gives for the kind, or RowSuits would reject the row.
    row.SetName(RowName(kind));
    if (kind == ClanInvite) {
        if (auto* invite = row.GetComponent<InviteItem>()) invite->LoadInvite(entry);
    } else if (auto* mail = row.GetComponent<mailLog>()) {
        mail->LoadMail(entry);
    }
}
