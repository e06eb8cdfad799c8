/*
 * Shows the message entries of the player's log in a recycling list view. The list asks
 * OnGetItemByIndex for a row by log index, and that callback reads the log again on each call, so
 * no copy of the entries is held here. After the log changes, RefeshList has to run so that the
 * row count matches it again. BuildInbox assembles the view, its row template and this component.
 */
#include "social/mail/MailListCtrl.h"

#include "model/state/DataManager.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "social/mail/MailRows.h"

MailListCtrl* MailListCtrl::Instance(engine::World& world) { return engine::WorldInstance<MailListCtrl>::Of(world); }
MailListCtrl* MailListCtrl::Instance() { return engine::WorldInstance<MailListCtrl>::Current(); }

void MailListCtrl::Start() {
    engine::WorldInstance<MailListCtrl>::Set(*this);
    // The log may not be loaded yet, so the list starts with a single index. The callback returns
    // null for it while there is no entry, and RefeshList sets the real count later.
    SetUp(1);
}

// A copied component starts with the handle of the original's list, so it is mapped to the list in
// the copy.
void MailListCtrl::OnCopied(const engine::CopyMap& map) { List = map.Map(List); }

void MailListCtrl::SetUp(int itemCount) {
    auto* list = List.Get();
    if (list == nullptr || list->IsInitialized()) return;
    // The callback captures this, so the component must outlive the list's use of it.
    list->InitListView(itemCount, [this](engine::ui::ListView& view, int index) { return OnGetItemByIndex(view, index); });
}

void MailListCtrl::RefeshList(bool /*bResetPos*/) {
    auto* list = List.Get();
    DataManager* data = DataManager::Instance(GetWorld());
    if (list == nullptr || data == nullptr) return;
    // Counts the whole log, not just messages, so that row index and log index stay equal. A log
    // with kinds 4, 3, 4 gives a count of 3, with rows at 0 and 2 and null at 1.
    const int count = data->User && data->User->ListLog ? static_cast<int>(data->User->ListLog->size()) : 0;
    if (!list->IsInitialized()) {
        SetUp(count);
        return;
    }
    list->SetListItemCount(count, false);
    list->RefreshAllShownItem();
}

void MailListCtrl::MoveToPosition(int itemIndex) {
    if (auto* list = List.Get()) list->MovePanelToItemIndex(itemIndex);
}

engine::ui::ListViewItem* MailListCtrl::OnGetItemByIndex(engine::ui::ListView& list, int index) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User || !data->User->ListLog) return nullptr;
    const auto& logs = *data->User->ListLog;
    if (index < 0 || static_cast<std::size_t>(index) >= logs.size()) return nullptr;
    const auto& entry = logs[static_cast<std::size_t>(index)];
    if (!entry || entry->Base.idLog != 4) return nullptr;
    engine::ui::ListViewItem* row = list.NewListViewItem(social::mail::kInboxRowTemplate);
    if (row == nullptr) return nullptr;
    if (auto* mail = row->GetComponent<mailLog>()) mail->LoadMail(entry);
    return row;
}

namespace social::mail {

MailListCtrl& BuildInbox(engine::World& world, engine::Entity& tab) {
    constexpr glm::vec2 kViewSize{600, 700};
    engine::Entity& view = world.CreateEntity("MailList", &tab.GetTransform());
    view.AddComponent<engine::ui::RectTransform>(kViewSize);
    engine::Entity& viewport = world.CreateEntity("Viewport", &view.GetTransform());
    viewport.AddComponent<engine::ui::RectTransform>(kViewSize);
    engine::Entity& content = world.CreateEntity("Content", &viewport.GetTransform());
    auto& contentRect = content.AddComponent<engine::ui::RectTransform>(glm::vec2{kViewSize.x, 0});
    // The content's start edge rests on the view's top edge.
    contentRect.SetAnchoredPosition({0, kViewSize.y / 2});
    auto& scroll = view.AddComponent<engine::ui::ScrollView>();
    scroll.SetViewport(viewport.GetComponent<engine::ui::RectTransform>());
    scroll.SetContent(&contentRect);
    scroll.SetHorizontal(false);
    auto& list = view.AddComponent<engine::ui::ListView>();
    // The template hangs under the view, not under the content that scrolls.
    list.AddTemplate(kInboxRowTemplate, BuildMailRowTemplate(world, &view.GetTransform(), kInboxRowTemplate));
    auto& inbox = view.AddComponent<MailListCtrl>();
    inbox.List = &list;
    return inbox;
}

}  // namespace social::mail
