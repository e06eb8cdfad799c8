// The hub's achievement and free-gem operations.
#include "meta/hub/gerenciar_menu1.h"
#include "meta/rewards/AchievementUIList.h"
#include "meta/rewards/JournalCanvas.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"

// Goes from the canvas by name to its list child and on to the list component. Each step passes a
// null on, so a missing canvas, list or component ends in the same warning and nothing is toggled.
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

// These four only switch the active state of two panels; no gems are granted or counted here.
void gerenciar_menu1::OpenFreeGemPanel_Click() { engine::ui::SetActive(FreeGemsPanel, true); }
void gerenciar_menu1::CloseFreeGemPanel_Click() { engine::ui::SetActive(FreeGemsPanel, false); }
void gerenciar_menu1::OpenFreeGemsReward() { engine::ui::SetActive(FreeGemsReward, true); }
void gerenciar_menu1::CloseFreGemReward() { engine::ui::SetActive(FreeGemsReward, false); }
