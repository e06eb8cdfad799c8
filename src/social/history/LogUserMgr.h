#pragma once

#include "model/records/BattleLogNew.h"
#include "model/state/ReplyScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Entity;
namespace ui {
class Image;
class ListView;
class ListViewItem;
}  // namespace ui
}  // namespace engine
class listLogCtrl;

// The player's log window (the menu hub's LogPanel): the battle history tab, the mail tab and the
// achievement page. Opening the history asks the game server for it; its arrival sorts and redraws.
class LogUserMgr : public engine::Component, public screens::BattleHistory {
public:
    static LogUserMgr* Instance();
    static LogUserMgr* Instance(engine::World& world);

    LogUserMgr() = default;
    LogUserMgr(const LogUserMgr&) = default;

    // The row templates: 1v1 and 2v2 battles, mail, clan invitation, friendly-battle invitation.
    engine::Handle<engine::Entity> Battle1Prefab, Battle2Prefab, MailPrefab, InvitePrefab, InviteBattlePrefab;
    engine::Handle<engine::Entity> Grid;  // hidden by the mail and battle family lists when empty
    int Tab_index = 1;                    // 1 battle history, 2 mail
    engine::Handle<engine::ui::Image> BattleBtn, MailBtn;
    engine::Handle<engine::Entity> GOLogList, GOLogListMail, ScrollView, ListAchiement;
    engine::Handle<listLogCtrl> ScriptListLog;

    void Tab_Battle();
    // Also forgets a pending battle invitation (the preference "InviteBattle").
    void Tab_Mail();
    void AchivementBtn();
    void Close_click();
    // screens::BattleHistory: sorts User.ListBattleLog by id, highest first, and redraws.
    void LoadUI() override;

    void Awake() override;
    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};

// The battle history list of the log window: one row per record of User.ListBattleLog, "Battle1"
// for a 1v1 battle and "Battle2" for a 2v2 one; records of other modes get no row.
class listLogCtrl : public engine::Component {
public:
    static listLogCtrl* Instance();
    static listLogCtrl* Instance(engine::World& world);

    listLogCtrl() = default;
    listLogCtrl(const listLogCtrl&) = default;

    engine::Handle<engine::ui::ListView> List;
    engine::Handle<engine::Entity> Panel;

    // Sorts the history again and redraws it, keeping the scroll position.
    void RefeshList();
    void Close_click();

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;

private:
    engine::ui::ListViewItem* OnGetItemByIndex(engine::ui::ListView& list, int index);
};

// The achievement page: a row "AchiPrefab" for each achievement entry (kind 4) of User.ListLog.
class listAchimentCtrl : public engine::Component {
public:
    static listAchimentCtrl* Instance();
    static listAchimentCtrl* Instance(engine::World& world);

    listAchimentCtrl() = default;
    listAchimentCtrl(const listAchimentCtrl&) = default;

    engine::Handle<engine::ui::ListView> List;

    // Redraws keeping the scroll position, whatever bResetPos says.
    void RefeshList(bool bResetPos);
    void MoveToPosition(int itemIndex);

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;

private:
    engine::ui::ListViewItem* OnGetItemByIndex(engine::ui::ListView& list, int index);
};

namespace battle_history {
// Sorts the player's history by battle id, highest first; equal ids keep their order.
void SortHistory();
}  // namespace battle_history
