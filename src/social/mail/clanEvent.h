#pragma once

#include "model/records/LogUser.h"
#include "social/lists/ScrollListFamily.h"

#include <vector>

// The clan page's list of the player's own log entries that belong to the clan page (User.ListLog
// entries whose mode is not 0, in log order): chat lines ("Chat"), kick notices ("Kick") and clan
// invitations ("Invite"), each built from the hub's template of its kind; other kinds stand on an
// unfilled row of the default template. A row built for another kind is built again before it shows
// a chat, kick or invitation entry.
class clanEvent : public ScrollListMember {
public:
    using LogPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser>;
    static clanEvent* Instance();
    static clanEvent* Instance(engine::World& world);

    clanEvent() = default;
    clanEvent(const clanEvent&) = default;

    // The hub's row templates of the three kinds.
    engine::Handle<engine::Entity> ChatPrefab, KickPrefab, InvitePrefab;

    // The shown entries, read afresh from the player's log.
    static std::vector<LogPtr> Entries();
    // The row name of a kind that has its own template ("Chat", "Kick", "Invite"); empty for others.
    static const char* RowName(int idLog);

    void Awake() override;
    void OnCopied(const engine::CopyMap& map) override;
    int SourceCount() const override;
    void FillRow(engine::Entity& row, int index) override;
    float Delay() const override { return 0.5f; }
    bool NamesRows() const override { return false; }
    engine::Entity* RowTemplate(int index) override;
    bool RowSuits(const engine::Entity& row, int index) const override;
};
