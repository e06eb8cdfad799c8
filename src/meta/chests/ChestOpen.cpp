/*
 * Shows a chest's contents in a popup and turns its buttons into server requests. ShowOpenChest
 * keeps the chest in `Chest` and offers either Unlock or Open; the matching method sends the
 * request, gives up `Chest` and closes the popup. An empty `Chest` therefore means there is
 * nothing left to act on, and each showing needs a new ShowOpenChest call. Open also hands the
 * chest to DataManager for the opening screen.
 */
#include "meta/chests/ChestOpen.h"

#include "meta/chests/ChestSlots.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "model/state/GuiMessages.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace {

using engine::ui::SetActive;
using engine::ui::SetText;

// The popup's picture controllers of one World, made once each.
struct PopupControllers {
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<const engine::AnimatorController>, std::less<>> made;
};

// The popup's picture controllers ("chestSilver", "chestPure", "chestGold"): each plays the state
// "chestinfoshow" when the popup is filled.
std::shared_ptr<const engine::AnimatorController> PopupController(engine::World& world, std::string_view name) {
    // A reference, so a controller added below stays in the World's slot for later calls.
    auto& made = world.Slot<PopupControllers>().made;
    auto found = made.find(name);
    if (found != made.end()) return found->second;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Name = std::string(name);
    controller->States.push_back({"chestinfoshow", nullptr, 1.0f});
    controller->DefaultState = "chestinfoshow";
    return made.emplace(std::string(name), controller).first->second;
}

}  // namespace

// A null chest leaves the popup and its present chest untouched. Otherwise the popup shares
// ownership, which keeps the record alive while it is displayed.
void ChestOpen::ShowOpenChest(std::shared_ptr<ChestItem> chest) {
    if (!chest) return;
    Chest = std::move(chest);
    const auto& base = Chest->Base;
    // An empty time is a chest that opens at once (the shop's); a locked chest whose time is
    // missing has not started unlocking, and offers Unlock rather than the paid Open.
    const bool locked = base.status == 0 && (!base.TimeOpen || !base.TimeOpen->empty());
    SetActive(BtnUnlock, locked);
    SetActive(BtnOpen, !locked);
    if (auto look = chest_slots::PopupLookOf(base.Type)) {
        std::string title(look->Title);
        // A literal title is shown as it stands; otherwise it is a text key, which itself is shown
        // if there is no DataManager to translate it.
        if (!look->Literal) {
            if (DataManager* data = DataManager::Instance(GetWorld())) title = data->TranslateText(look->Title);
        }
        SetText(Tittle, title);
        if (auto* anim = animator.Get()) anim->SetController(PopupController(GetWorld(), look->Controller));
    }
    SetText(GoldValue, fmt::format("{}-{}", base.GoldValueMin, base.GoldValueMax));
    SetText(CardsValue, std::to_string(base.CardValue));
    SetText(CommonValue, "x " + std::to_string(base.CommonValue));
    SetText(RareValue, "x " + std::to_string(base.RareValue));
    SetText(EpicValue, "x " + std::to_string(base.EpicValue));
    SetText(LegendaryValue, "x " + std::to_string(base.LegendaryValue));
    SetText(PriceValue, std::to_string(base.Price));
    // Played after the controller is set, because the state belongs to that controller.
    if (auto* anim = animator.Get()) anim->Play("chestinfoshow");
    SetActive(RowRare, base.RareValue != 0);
    SetActive(RowEpic, base.EpicValue != 0);
    SetActive(RowLegendary, base.LegendaryValue != 0);
    // A chest with commons only has no rarity list at all.
    SetActive(ListRarity, base.RareValue > 0 || base.EpicValue > 0 || base.LegendaryValue > 0);
}

void ChestOpen::Unlock_click() {
    if (Chest) {
        DataManager* data = DataManager::Instance(GetWorld());
        if (data != nullptr && data->NetControl) data->NetControl->SendUnlockChest(Chest->Id());
        // Dropped after sending, so a repeated press only closes the popup.
        Chest.reset();
    }
    Close();
}

void ChestOpen::Open(bool bCheckGold) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (!Chest || data == nullptr || !data->User) return;
    const auto& base = Chest->Base;
    // The price is compared with gems, and only on request: 10 gems against a price of 12 closes
    // the popup with a message, 12 gems are enough.
    if (bCheckGold && data->User->Base.Gems < base.Price) {
        Close();
        if (GuiMessages* gui = GuiMessages::Of(GetWorld())) {
            gui->LoadMsgBox(data->TranslateText("ContentOutofGem"), "Not enought gems", nullptr, "", true, true);
        }
        return;
    }
    if (data->NetControl) data->NetControl->SendOpenChest(base.Type, base.Slot, bCheckGold, Chest->Id());
    // Stored before OpenChestShow runs. This copy also keeps the chest alive once it leaves the
    // user's list and `Chest` is reset.
    data->ChestOpening = Chest;
    data->PreviousScene = std::string("menu");
    auto* hub = gerenciar_menu1::Instance(GetWorld());
    // A shop chest's record id is 0: no slot chest has it.
    if (auto& list = data->User->ListChest; list && Chest->Id() != 0) {
        const std::int32_t id = Chest->Id();
        // Null entries are skipped by the first half of the test.
        auto at = std::find_if(list->begin(), list->end(), [id](const auto& c) { return c && c->Id() == id; });
        if (at != list->end()) {
            // Removed locally without waiting for the reply, so ShowChest redraws the slots
            // without this chest.
            list->erase(at);
            if (hub != nullptr) hub->ShowChest();
        }
    }
    // One open a showing: a second press before the popup is filled again sends nothing.
    Chest.reset();
    if (hub != nullptr) hub->OpenChestShow();
    Close();
}

void ChestOpen::Close() { GetEntity().SetActive(false); }

const engine::CallTable* ChestOpen::Callables() const {
    static const auto table = engine::CallTable::Of<ChestOpen>()
                                  .Add("Unlock_click", &ChestOpen::Unlock_click)
                                  .Add("Open", &ChestOpen::Open)
                                  .Add("Close", &ChestOpen::Close);
    return &table;
}
