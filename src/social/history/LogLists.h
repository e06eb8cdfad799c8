#pragma once

#include "model/records/LogUser.h"
#include "social/lists/ScrollListFamily.h"

#include <vector>

// The log window's family lists: the battles of User.ListBattleLog (ListLog) and the mail entries
// of User.ListLog (listLogMail). Both hide the window's grid while they have nothing to show.

class ListLog : public ScrollListMember {
public:
    static ListLog* Instance();
    static ListLog* Instance(engine::World& world);
    ListLog() = default;
    ListLog(const ListLog&) = default;

    void UpdateItem() override;

    void Awake() override;
    int SourceCount() const override;
    // The 1v1 template for a 1v1 battle, else the 2v2 one; every row is filled as a 1v1 row.
    engine::Entity* RowTemplate(int index) override;
    void FillRow(engine::Entity& row, int index) override;
    float Delay() const override { return 0.5f; }
    CountRule Rule() const override { return CountRule::OnlyWhenAny; }
    bool BuildsOnAwake() const override { return true; }
};

// The mail entries (mode 0) of User.ListLog in list order, as of the last refresh: clan
// invitations "Invite", kick notices "Kick" and friendly-battle invitations "InviteBattle"; a
// recycled row of another kind is built again from its kind's template.
class listLogMail : public ScrollListMember {
public:
    using LogPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser>;
    static listLogMail* Instance();
    static listLogMail* Instance(engine::World& world);
    static std::vector<LogPtr>& Logs();

    listLogMail() = default;
    listLogMail(const listLogMail&) = default;

    void UpdateItem() override;

    void Awake() override;
    int SourceCount() const override;
    engine::Entity* RowTemplate(int index) override;
    bool RowSuits(const engine::Entity& row, int index) const override;
    void FillRow(engine::Entity& row, int index) override;
    float Delay() const override { return 0.5f; }
    CountRule Rule() const override { return CountRule::OnlyWhenAny; }
    bool BuildsOnAwake() const override { return true; }
    bool NamesRows() const override { return false; }
    const engine::CallTable* Callables() const override;
};
