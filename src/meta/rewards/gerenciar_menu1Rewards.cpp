// The hub's achievement and free-gem operations.
#include "meta/hub/gerenciar_menu1.h"
#include "meta/rewards/AchievementUIList.h"
#include "meta/rewards/JournalCanvas.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

void gerenciar_menu1::openAchivement() {
    engine::Entity* canvas = GetWorld().Find(Plaudo::JournalCanvas::Name);
    engine::Entity* list = canvas != nullptr ? canvas->Find(Plaudo::JournalCanvas::ListName) : nullptr;
    auto* ui = list != nullptr ? list->GetComponent<Plaudo::AchievementUIList>() : nullptr;
    if (ui == nullptr) {
        GetWorld().GetLog().Warning("menu: no achievement list to open");
        return;
    }
    ui->TogglePanel();
}

namespace {
void Show(const engine::Handle<engine::Entity>& panel, bool on) {
    if (auto* p = panel.Get()) p->SetActive(on);
}
}  // namespace

void gerenciar_menu1::OpenFreeGemPanel_Click() { Show(FreeGemsPanel, true); }
void gerenciar_menu1::CloseFreeGemPanel_Click() { Show(FreeGemsPanel, false); }
void gerenciar_menu1::OpenFreeGemsReward() { Show(FreeGemsReward, true); }
void gerenciar_menu1::CloseFreGemReward() { Show(FreeGemsReward, false); }
