// The hub's conquest panel: the trained-troops check, the opponent list (fetched once a run, or
// again for 10 gems), its rows, the tutorial pointer of step 4 and closing.
#include "meta/conquest/PanelOpenOpp.h"
#include "meta/conquest/UserConquest.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "model/state/GuiMessages.h"
#include "model/state/PaidRequests.h"
#include "model/state/TextTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/PanelSlide.h"

using engine::ui::SetActive;

namespace {

// The paid refresh's name among the paid presses: one list until it arrives or is given up.
constexpr std::string_view kRefreshPress = "conquest refresh";

// The panel's slide, and the slides of its children, in or out.
void SlidePanel(engine::Entity& panel, bool in) {
    // Collected from the panel down, so one call moves the panel together with its sliding
    // children.
    std::vector<engine::ui::PanelSlide*> slides = panel.GetComponentsInChildren<engine::ui::PanelSlide>();
    for (auto* slide : slides) {
        if (in) slide->MoveIn();
        else slide->MoveOut();
    }
}

}  // namespace

// The troop check comes first, so without trained troops neither a stored list is shown nor a
// request sent. An empty stored list counts as not fetched and is requested again; in that case
// the panel is not opened here but by ShowListConquest once a list is loaded.
void gerenciar_menu1::OpenConquest() {
    if (!CheckCardTranning()) return;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    if (data->ListConquest && !data->ListConquest->empty()) {
        ShowListConquest();
        return;
    }
    if (data->NetControl) data->NetControl->SendConquestList();
}

bool gerenciar_menu1::CheckCardTranning() {
    engine::World& world = GetWorld();
    DataManager* data = DataManager::Instance(world);
    if (data == nullptr || !data->User) return false;
    if (data->User->UserRoles) {
        for (const auto& role : *data->User->UserRoles) {
            // One card that is both in a slot and has energy is enough. Slot 3 with energy 0 does
            // not pass, nor does slot 0 with energy 5, because slot 0 means the card is not
            // placed.
            if (role && role->Base.Slot != 0 && role->Base.Energy > 0) return true;
        }
    }
    if (GuiMessages* gui = GuiMessages::Of(world)) {
        // The box receives this hub's entity and a method name as text, so that name has to stay
        // in step with the method it refers to.
        gui->LoadMsgBox(text_table::TextLogged(world, "ArmyNotEnoughtCont"), text_table::TextLogged(world, "ArmyNotEnoughtTittle"),
                        &GetEntity(), "BuildCity_click", true, true);
    } else {
        world.GetLog().Info("conquest: no deck card has trained troops");
    }
    return false;
}

void gerenciar_menu1::RefreshConquest() {
    engine::World& world = GetWorld();
    DataManager* data = DataManager::Instance(world);
    if (data == nullptr || !data->User) return;
    auto& base = data->User->Base;
    // Checked before the press is begun, so a refused tap does not block a later refresh.
    if (base.TutorStep < 5 || base.Gems < kConquestRefreshGems) return;
    // One paid list until it arrives (or until the refresh is given up).
    auto press = PaidRequests::Of(world).Begin(std::string(kRefreshPress), *this);
    if (!press) return;
    base.Gems -= kConquestRefreshGems;
    if (data->NetControl) {
        // The arguments are changes, gold first and gems second, so the cost goes out as a
        // negative gem amount.
        data->NetControl->SendGoldGems(0, -kConquestRefreshGems);
        data->NetControl->SendConquestList();
    }
}

void gerenciar_menu1::LoadListConquest() {
    // Settled before anything is shown, because ShowListConquest can return early without a user
    // and the next paid refresh must not stay blocked by that.
    PaidRequests::Of(GetWorld()).Settle(kRefreshPress);
    ShowListConquest();
}

void gerenciar_menu1::ShowListConquest() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    if (auto* panel = ConquestPanel.Get()) {
        // The panel is made active before its slides are told to move in.
        panel->SetActive(true);
        SlidePanel(*panel, true);
    }
    if (data->ListConquest) {
        const auto& opponents = *data->ListConquest;
        // Stops at the shorter of the two lists: 12 opponents on 10 rows fill 10 rows, and 4
        // opponents touch the first 4.
        for (std::size_t i = 0; i < opponents.size() && i < ListConquest.size(); ++i) {
            if (auto* row = ListConquest[i].Get()) row->loadConquest(opponents[i]);
        }
    }
    if (data->User->Base.TutorStep != 4) return;
    engine::Entity* hand = Hand.Get();
    UserConquest* first = ListConquest.empty() ? nullptr : ListConquest.front().Get();
    if (hand != nullptr) {
        hand->SetActive(true);
        // The hand goes under the first row, so the offset below is measured from that row.
        // PanelOpenOpp::SetUser later moves the same hand to its fight button.
        if (first != nullptr) hand->GetTransform().SetParent(&first->GetTransform(), false);
        hand->GetTransform().SetLocalPosition({-54.0f, -30.0f, 0.0f});
        hand->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    SetActive(TrainningConquest, false);
}

void gerenciar_menu1::CloseConquest() {
    DataManager* data = DataManager::Instance(GetWorld());
    // Step 5 can already close this panel, while the opponent panel stays open until step 6.
    if (data == nullptr || !data->User || data->User->Base.TutorStep < 5) return;
    if (auto* panel = ConquestPanel.Get()) {
        SlidePanel(*panel, false);
        panel->SetActive(false);
    }
}
