#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Entity;
class Transform;
class World;
namespace ui {
class ListView;
class ListViewItem;
}  // namespace ui
}  // namespace engine

// The inbox of the player profile: the messages (kind 4) of User.ListLog, each at its own index of
// the log, from the row template "MailPrefab". Other entries leave their index without a row.
class MailListCtrl : public engine::Component {
public:
    static MailListCtrl* Instance();
    static MailListCtrl* Instance(engine::World& world);

    MailListCtrl() = default;
    MailListCtrl(const MailListCtrl&) = default;

    engine::Handle<engine::ui::ListView> List;

    // One row index per log entry, then the shown rows are drawn again. The list never scrolls back:
    // the flag is not used.
    void RefeshList(bool bResetPos);
    void MoveToPosition(int itemIndex);

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;

private:
    void SetUp(int itemCount);
    engine::ui::ListViewItem* OnGetItemByIndex(engine::ui::ListView& list, int index);
};

namespace social::mail {

inline constexpr const char* kInboxRowTemplate = "MailPrefab";

// The inbox list on the profile's inbox tab: a scroll view with its recycling list and the row
// template "MailPrefab".
MailListCtrl& BuildInbox(engine::World& world, engine::Entity& tab);

}  // namespace social::mail
