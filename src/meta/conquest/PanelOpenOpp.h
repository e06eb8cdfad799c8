#pragma once

#include "model/records/UserGameKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>

namespace engine {
class Transform;
class World;
namespace ui {
class Label;
}
}  // namespace engine

// The menu's opponent panel: the opponent's nick, a look at the opponent's profile for 10 gold,
// and the fight button that asks the game server for the opponent's town (the town scene follows
// its reply). During the tutorial (step 5 and below) it points at the fight button and stays open.
class PanelOpenOpp : public engine::Component {
public:
    using UserPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserGameKV>;
    static constexpr int kPreviewGold = 10;

    static PanelOpenOpp* Instance(engine::World& world);

    PanelOpenOpp() = default;
    PanelOpenOpp(const PanelOpenOpp&) = default;

    UserPtr UserOpp;
    engine::Handle<engine::ui::Label> NickOpp;
    engine::Handle<engine::Transform> FightBtn;

    void Awake() override;
    void SetUser(const UserPtr& user);
    void PreviewOpp_click();
    void Fight_click();
    void Close();

    const engine::CallTable* Callables() const override;
};
