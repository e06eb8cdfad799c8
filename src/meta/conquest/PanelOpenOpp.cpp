/*
 * Fills and runs the opponent panel that a conquest row opens. SetUser stores the opponent in
 * UserOpp, and both the paid preview and the fight request work from that stored record, so they
 * do nothing before it is set. Tutorial progress decides whether the hand appears, whether the
 * preview can be bought and whether the panel can be closed.
 */
#include "meta/conquest/PanelOpenOpp.h"

#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "model/state/PaidRequests.h"
#include "model/state/ReplyScreens.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Build.h"

namespace {

DataManager* Data(engine::World& world) { return DataManager::Instance(world); }

// Without a data manager or a user this gives 0, which the checks here treat as an early tutorial
// step: no preview and no closing.
int TutorStep(engine::World& world) {
    DataManager* data = Data(world);
    return data != nullptr && data->User ? data->User->Base.TutorStep : 0;
}

}  // namespace

PanelOpenOpp* PanelOpenOpp::Instance(engine::World& world) { return engine::WorldInstance<PanelOpenOpp>::Of(world); }

void PanelOpenOpp::Awake() { engine::WorldInstance<PanelOpenOpp>::Set(*this); }

void PanelOpenOpp::SetUser(const UserPtr& user) {
    engine::World& world = GetWorld();
    if (!user) return;
    if (TutorStep(world) <= 5) {
        gerenciar_menu1* hub = gerenciar_menu1::Instance(world);
        engine::Entity* hand = hub != nullptr ? hub->Hand.Get() : nullptr;
        if (hand != nullptr) {
            hand->SetActive(true);
            // The hand is the hub's shared pointer, so it is moved under the fight button first;
            // the position and scale set next are relative to that parent.
            if (auto* button = FightBtn.Get()) hand->GetTransform().SetParent(button, false);
            hand->GetTransform().SetLocalPosition({-54.0f, -50.0f, 0.0f});
            hand->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    GetEntity().SetActive(true);
    UserOpp = user;
    engine::ui::SetText(NickOpp, user->Base.NickName.value_or(""));
}

void PanelOpenOpp::PreviewOpp_click() {
    engine::World& world = GetWorld();
    DataManager* data = Data(world);
    if (data == nullptr || !data->User || !UserOpp) return;
    auto& player = *data->User;
    // Exactly 10 gold is enough and leaves 0; with 9 the tap ends before a press is begun.
    if (player.Base.TutorStep <= 5 || player.Base.Gold < kPreviewGold) return;
    // One paid look until the gold reply (or until it is given up).
    auto press = PaidRequests::Of(world).Begin("opponent preview", *this);
    if (!press) return;
    player.Base.Gold -= kPreviewGold;
    if (data->NetControl) data->NetControl->SendGoldGems(-kPreviewGold, 0);
    if (auto* profile = ReplyScreens::Of(world).Profile.Get()) {
        profile->ShowPlayerProfile(UserOpp, 0);
    } else {
        world.GetLog().Warning("opponent panel: the menu has no player profile panel");
    }
}

void PanelOpenOpp::Fight_click() {
    DataManager* data = Data(GetWorld());
    if (data == nullptr || !UserOpp) return;
    // Unlike the preview, the fight has no tutorial check, since steps up to 5 point the player at
    // it.
    if (data->NetControl) data->NetControl->SendLoadBuildingEnemy(UserOpp->Base.NickName.value_or(""), 0);
}

void PanelOpenOpp::Close() {
    if (TutorStep(GetWorld()) > 5) GetEntity().SetActive(false);
}

const engine::CallTable* PanelOpenOpp::Callables() const {
    using P = PanelOpenOpp;
    static const auto table = engine::CallTable::Of<P>()
                                  .Add("PreviewOpp_click", &P::PreviewOpp_click)
                                  .Add("Fight_click", &P::Fight_click)
                                  .Add("Close", &P::Close);
    return &table;
}
