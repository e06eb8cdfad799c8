/*
 * Drives one chest slot from the record it is given. setChest picks one of three views by status:
 * 0 locked, 1 unlocking, anything else ready. While the status is 1, FixedUpdate recomputes the
 * time left and moves the chest to ready by itself when it runs out. Click hands the chest to the
 * hub's popup, which either shows it or opens it at once. The record is shared, so a status
 * changed here is seen by every other holder.
 */
#include "meta/chests/SlotChest.h"

#include "meta/chests/ChestOpen.h"
#include "meta/chests/ChestSlots.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <array>

namespace {

using engine::ui::SetActive;
using engine::ui::SetText;

}  // namespace

void SlotChest::ShowState(bool locked, bool unlocking, bool ready) {
    SetActive(InfoLocked, locked);
    SetActive(InfoUnlock, unlocking);
    SetActive(InfoOpen, ready);
}

void SlotChest::ShowReadyLight(bool show) {
    auto* light = LightRun.Get();
    if (light == nullptr) return;
    // The object switched is the parent, so the light goes on and off together with whatever else
    // hangs there.
    if (auto* parent = light->GetTransform().Parent()) parent->GetEntity().SetActive(show);
}

bool SlotChest::ReadTimeLeft() {
    const std::string text = Chest->Base.TimeOpen.value_or("");
    auto end = chest_slots::UnlockEnd(text);
    if (!end) {
        GetWorld().GetLog().Error("chest slot: chest {} has an unreadable end time '{}'", Chest->Id(), text);
        return false;
    }
    // UnlockEnd gives local time, so the current time must be local as well.
    engine::DateTime now = engine::DateTime::Now();
    engine::TimeSpan left = *end - now;
    Days = left.Days();
    Hours = left.Hours();
    Minutes = left.Minutes();
    // Kept beside the parts because an end that passed two hours ago does not leave all three at
    // 0.
    TimeisPast = *end < now;
    return true;
}

void SlotChest::setChest(std::shared_ptr<ChestItem> chest) {
    // A null chest changes nothing: the slot keeps its previous chest and view.
    if (!chest) return;
    TimeisPast = false;
    Chest = std::move(chest);
    // Every new record starts with the light off; it is lit when FixedUpdate sees the countdown
    // end.
    ShowReadyLight(false);
    const auto& base = Chest->Base;
    if (base.status == 0) {
        ShowState(true, false, false);
        SetText(ArenaName, "Arena " + std::to_string(base.Arena));
        const std::string text = base.TimeOpen.value_or("");
        if (auto minutes = chest_slots::LockedMinutes(text)) {
            SetText(timeLockTxt, chest_slots::TimeLeftText(engine::TimeSpan::FromMinutes(*minutes)));
        } else {
            GetWorld().GetLog().Error("chest slot: chest {} has an unreadable unlock duration '{}'", Chest->Id(), text);
            SetText(timeLockTxt, "");
        }
    } else if (base.status == 1) {
        ShowState(false, true, false);
        SetText(timeUnLockTxt, ReadTimeLeft() ? chest_slots::TimeLeftText(Days, Hours, Minutes) : std::string());
        SetText(PriceOpen, std::to_string(base.Price));
    } else {
        ShowState(false, false, true);
    }
    if (int picture = chest_slots::SlotPicture(base.Type); picture != 0) {
        if (auto* image = ChestShow.Get()) {
            if (auto* hub = gerenciar_menu1::Instance(GetWorld())) {
                // Pictures count from 1 and the array from 0, so picture 2 is ImageChest[1].
                image->SetSprite(hub->ImageChest[static_cast<std::size_t>(picture - 1)]);
            }
        }
    }
    // The slot number indexes the four flags below, so anything outside 1 to 4 must be stopped
    // here.
    if (DataManager* data = DataManager::Instance(GetWorld()); data != nullptr && base.Slot >= 1 && base.Slot <= 4) {
        std::array<bool*, 4> flags{&data->bShowAnimChest1, &data->bShowAnimChest2, &data->bShowAnimChest3,
                                   &data->bShowAnimChest4};
        bool* flag = flags[static_cast<std::size_t>(base.Slot - 1)];
        // The flag is cleared before the sequence starts, so the next setChest for this slot does
        // not play it again.
        if (*flag) {
            *flag = false;
            StartSequence(PlayChest());
        }
    }
}

// Hides the picture and the locked info for one second, then shows the picture and plays the clip
// named after the slot, "Activechest2" for slot 2. The handles are resolved again after the wait,
// since their objects may be gone by then.
engine::Sequence SlotChest::PlayChest() {
    if (auto* image = ChestShow.Get()) image->GetEntity().SetActive(false);
    SetActive(InfoLocked, false);
    co_await engine::Seconds{1.0f};
    if (auto* image = ChestShow.Get()) image->GetEntity().SetActive(true);
    if (auto* anim = AnimChest.Get(); anim != nullptr && Chest) {
        anim->Play("Activechest" + std::to_string(Chest->Base.Slot));
    }
}

void SlotChest::FixedUpdate() {
    if (!Chest || Chest->Base.status != 1) return;
    if (!ReadTimeLeft()) return;
    SetText(timeUnLockTxt, chest_slots::TimeLeftText(Days, Hours, Minutes));
    // Under a whole minute left counts as ready; the server's next record is the authority.
    if ((Days == 0 && Hours == 0 && Minutes == 0) || TimeisPast) {
        // Status 2 ends the countdown, as the first test then returns early, and makes Click open
        // the chest directly. With 40 seconds left all three parts are already 0, so this happens
        // up to a minute before the end.
        Chest->Base.status = 2;
        ShowState(false, false, true);
        ShowReadyLight(true);
    }
}

void SlotChest::Click() {
    if (!Chest) return;
    auto* hub = gerenciar_menu1::Instance(GetWorld());
    ChestOpen* popup = hub != nullptr ? hub->ChestOpenPanel.Get() : nullptr;
    if (popup == nullptr) {
        GetWorld().GetLog().Warning("chest slot: no chest popup in the scene");
        return;
    }
    if (Chest->Base.status == 2) {
        // Open takes no chest, so ShowOpenChest has to hand it over first.
        popup->ShowOpenChest(Chest);
        popup->Open(false);
        return;
    }
    // A locked or unlocking chest is not opened here; the popup is made visible and filled, and
    // the player decides there.
    popup->GetEntity().SetActive(true);
    popup->ShowOpenChest(Chest);
}

void SlotChest::ShowOpenIcon(bool bshow) { SetActive(OpenIcon, bshow); }

const engine::CallTable* SlotChest::Callables() const {
    // Built on the first call and shared by all slots; the texts are the names by which callers
    // reach the methods.
    static const auto table = engine::CallTable::Of<SlotChest>()
                                  .Add("Click", &SlotChest::Click)
                                  .Add("ShowOpenIcon", &SlotChest::ShowOpenIcon)
                                  .Add("PlayChest", &SlotChest::PlayChest);
    return &table;
}
