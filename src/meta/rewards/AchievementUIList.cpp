/*
 * Builds the rows of the two-tab achievement list and keeps them in step with the journal.
 * BuildStatListUI destroys the old rows, copies the template once for each registry entry into the
 * daily or the other container, and lets UpdateStatListData fill the copies by index. Tab switches
 * the visible view and rebuilds, and so does showing the panel through TogglePanel. Between
 * rebuilds, the change event subscribed in Start refreshes just the rows with the changed id.
 */
#include "meta/rewards/AchievementUIList.h"

#include "meta/rewards/AchievementUIElement.h"
#include "model/state/DataManager.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Plaudo {

namespace {
constexpr glm::vec4 Selected{1.0f, 1.0f, 1.0f, 1.0f};
// A pale tint at 100/255, about 39 percent opacity, so the tab that is not chosen looks faded
// beside the full white one.
constexpr glm::vec4 Unselected{249.0f / 255.0f, 224.0f / 255.0f, 224.0f / 255.0f, 100.0f / 255.0f};

// The label keeps its old text when either the label or the DataManager is missing.
void SetLabel(const engine::Handle<engine::ui::Label>& label, const char* id) {
    DataManager* data = DataManager::Instance();
    if (auto* l = label.Get(); l != nullptr && data != nullptr) l->SetText(data->TranslateText(id));
}
// Gives the view around a container, so that the whole view is switched and not just its rows. A
// container without a parent stands for itself.
engine::Entity* ParentOf(const engine::Handle<engine::Entity>& container) {
    auto* c = container.Get();
    if (c == nullptr) return nullptr;
    auto* parent = c->GetTransform().Parent();
    return parent != nullptr ? &parent->GetEntity() : c;
}
}  // namespace

void AchievementUIList::Start() {
    SetLabel(ProgressLbl, "ProgressAchi");
    SetLabel(DailyLbl, "Daily");
    SetLabel(AchieLbl, "AchiLabel");
    GetEntity().SetActive(true);
    BuildStatListUI();
    // Keeps a repeated Start from subscribing twice, which would refresh each changed row twice.
    if (!listening_) {
        listening_ = true;
        // The callback holds a handle and not a bare pointer, so an event that comes after the
        // list is gone finds nothing and is ignored.
        engine::Handle<AchievementUIList> self(this);
        AchievementEvents::OnAchievementChange().push_back([self](Achievement& a) {
            if (auto* list = self.Get()) list->UpdateAchievementUIData(a);
        });
        AchievementEvents::OnAchievementGrant().push_back([](Achievement&) {});
    }
    // Found by its name, so the name must stay the same as the one JournalCanvas::EnsureBuilt
    // gives the button.
    if (auto* close = GetEntity().Find("Close_Button")) {
        if (auto* button = close->GetComponent<engine::ui::Button>()) button->OnClick().AddCall(*this, "ClosePanel");
    }
    Tab(1);
}

void AchievementUIList::OnDestroy() { ClearAchievementList(); }

void AchievementUIList::TogglePanel() {
    isPanelActive = !isPanelActive;
    GetEntity().SetActive(isPanelActive);
    // Showing the panel returns it to the daily tab and rebuilds the rows, so changes made while
    // it was hidden are picked up.
    if (isPanelActive) Tab(1);
}

void AchievementUIList::ClosePanel() {
    isPanelActive = false;
    GetEntity().SetActive(false);
}

void AchievementUIList::Tab(int itab) {
    IsTab = itab;
    // Tab 1 is the daily one; any other number selects the remaining achievements.
    bool daily = itab == 1;
    if (auto* p = ParentOf(listUIPanelDaily)) p->SetActive(daily);
    if (auto* p = ParentOf(listUIPanel)) p->SetActive(!daily);
    if (auto* b = DailyBtn.Get()) b->SetColor(daily ? Selected : Unselected);
    if (auto* b = AchiveBtn.Get()) b->SetColor(daily ? Unselected : Selected);
    BuildStatListUI();
}

void AchievementUIList::ClearAchievementList() {
    for (auto* container : {listUIPanel.Get(), listUIPanelDaily.Get()}) {
        if (container == nullptr) continue;
        // Destroys every child of both containers, whatever it is, so nothing lasting may be
        // placed in them. The template lives beside them for this reason.
        for (auto* child : container->GetTransform().Children()) GetWorld().Destroy(child->GetEntity());
    }
    achievementUIObject.clear();
}

void AchievementUIList::BuildStatListUI() {
    ClearAchievementList();
    GetWorld().GetLog().Info("Build star list");
    auto* row = achievementTemplate.Get();
    // The old rows are already gone here, so without a template the list stays empty.
    if (row == nullptr) return;
    for (auto& a : Journal::achievementMaster()) {
        auto* container = a->daily ? listUIPanelDaily.Get() : listUIPanel.Get();
        if (container == nullptr) continue;
        engine::Entity* copy = GetWorld().Instantiate(*row, &container->GetTransform());
        if (copy == nullptr) continue;
        // Turned on explicitly, so a copy shows even when the template itself is inactive.
        copy->SetActive(true);
        achievementUIObject.emplace_back(copy->GetComponent<AchievementUIElement>());
    }
    UpdateStatListData();
}

void AchievementUIList::UpdateStatListData() {
    auto& registry = Journal::achievementMaster();
    // Pairs row i with registry entry i, which relies on rows being added in registry order. The
    // double bound covers a registry that has changed size since the rows were built.
    for (std::size_t i = 0; i < achievementUIObject.size() && i < registry.size(); ++i) {
        if (auto* element = achievementUIObject[i].Get()) element->SetAchievementValues(registry[i]);
    }
}

void AchievementUIList::UpdateAchievementUIData(Achievement& a) {
    for (auto& handle : achievementUIObject) {
        auto* element = handle.Get();
        if (element == nullptr || !element->myachievement || element->myachievement->id != a.id) continue;
        // Fetches the shared pointer from the journal, because the event gives just a reference
        // and the row keeps shared ownership.
        element->SetAchievementValues(Journal::GetAchievement(a.id));
    }
}

const engine::CallTable* AchievementUIList::Callables() const {
    // The tab buttons and the close button call by these names, so renaming one here breaks its
    // button.
    static const auto table = engine::CallTable::Of<AchievementUIList>()
                                  .Add("TogglePanel", &AchievementUIList::TogglePanel)
                                  .Add("ClosePanel", &AchievementUIList::ClosePanel)
                                  .Add("Tab", &AchievementUIList::Tab)
                                  .Add("TabDaily", &AchievementUIList::TabDaily)
                                  .Add("TabAchievements", &AchievementUIList::TabAchievements)
                                  .Add("BuildStatListUI", &AchievementUIList::BuildStatListUI);
    return &table;
}

}  // namespace Plaudo
