// The hub's chest operations: the chest slots, the free chest and the crown chest.
#include "meta/chests/SlotChest.h"
#include "meta/chests/abrirbaus.h"
#include "meta/hub/MenuDates.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace {

// Crowns needed for the crown chest. The "/10" in UpdateChestTower() is written out separately and
// has to change with it.
constexpr int kCrownsToOpen = 10;

using engine::ui::SetActive;

}  // namespace

// Redraws the slots from the user's chest list. They are all hidden first, so a slot whose chest
// is gone stays empty.
void gerenciar_menu1::ShowChest() {
    for (auto& slot : GOChestSlot) {
        if (auto* s = slot.Get()) s->GetEntity().SetActive(false);
    }
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User || !data->User->ListChest) return;
    // In list order: of two chests in one slot the later one stays drawn.
    for (const auto& chest : *data->User->ListChest) {
        // Slots count from 1 and the array from 0: slot 3 is drawn at index 2. Numbers outside 1
        // to 4 are skipped, which keeps the index in range.
        if (!chest || chest->Base.Slot < 1 || chest->Base.Slot > 4) continue;
        auto* slot = GOChestSlot[static_cast<std::size_t>(chest->Base.Slot - 1)].Get();
        if (slot == nullptr) continue;
        slot->GetEntity().SetActive(true);
        slot->setChest(chest);
    }
}

// Writes an unlock reply into the player's own chest record, then redraws the slots from it. Only
// the first chest with this id is changed.
void gerenciar_menu1::UpdateChest(int id, int istatus, const std::string& timeOpen) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User || !data->User->ListChest) return;
    for (const auto& chest : *data->User->ListChest) {
        if (!chest || chest->Id() != id) continue;
        chest->Base.status = istatus;
        chest->Base.TimeOpen = timeOpen;
        ShowChest();
        return;
    }
    GetWorld().GetLog().Warning("chests: an unlock reply names chest {}, which the player does not have", id);
}

void gerenciar_menu1::OpenChestShow() {
    if (auto* screen = OpenChestPanel.Get()) {
        screen->Show();
    } else {
        GetWorld().GetLog().Warning("chests: no opening screen in the scene");
    }
}

void gerenciar_menu1::chestfree() {
    auto* button = chestfreeliberado.Get();
    // The active button is the sign that the chest is ready. It is switched off at the end, so a
    // second call does nothing until it is shown again.
    if (button == nullptr || !button->ActiveSelf()) return;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    // Both values must be set before OpenChestShow(): Show() reads ChestOpening, and "menu" makes
    // the last taps lead to the summary and Close() instead of the town.
    data->ChestOpening = data->ChestTime;
    data->PreviousScene = std::string("menu");
    OpenChestShow();
    contador = 0;
    // The next free time is stored and then read back, so the field and the stored value agree.
    // With 60 minutes, a chest opened at 10:00 is due again at 11:00.
    MenuDates::Store("TimeFreeChest", engine::DateTime::Now().AddMinutes(minuteFreeChest));
    DatetimeOpenFreeChest = MenuDates::ReadOrCreate("TimeFreeChest", minuteFreeChest, strTimeFreeChest);
    button->SetActive(false);
}

// Only asks the server for the chest; unlike the free chest, nothing is opened here.
void gerenciar_menu1::chestcoroa() {
    auto* button = chestcoroaliberado.Get();
    if (button == nullptr || !button->ActiveSelf()) return;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->NetControl) data->NetControl->SendOpenChest(6, 0, false, 0);
    button->SetActive(false);
}

void gerenciar_menu1::OpenChestTower(int /*indexChest*/) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    data->ChestOpening = data->ChestTower;
    data->PreviousScene = std::string("menu");
    OpenChestShow();
}

// Shows the crown count in both labels and the bar. With 7 crowns they read "7/10" and "To Open :
// 7/10" and the button is hidden; from 10 on they read "Get", translated, and "Open", and the
// button appears.
void gerenciar_menu1::UpdateChestTower() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    coroas = data->User->Base.TowerPoint;
    const std::string count = std::to_string(coroas) + "/10";
    if (auto* label = TroppyValueQueen.Get()) label->SetText(coroas >= kCrownsToOpen ? data->TranslateText("Get") : count);
    if (auto* label = TowerPointTx.Get()) label->SetText(coroas >= kCrownsToOpen ? "Open" : "To Open : " + count);
    if (auto* bar = barracoroa.Get()) {
        bar->SetMaxValue(static_cast<float>(kCrownsToOpen));
        bar->SetValue(static_cast<float>(coroas));
    }
    SetActive(chestcoroaliberado, coroas > kCrownsToOpen - 1);
}
