#pragma once

#include "model/records/UserGameKV.h"
#include "model/records/UserRoleKV.h"
#include "model/ui/GuiManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "kit/HXNumber.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Animator;
class Entity;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

// The level-up panel (the hub's `LvlUpPanel`): sends the upgrade request for the card the
// information panel showed, plays its opening, and when the reply's player record arrives shows a
// row for every combat value that grew, with an increase that counts up from 0.
class evolucaook : public engine::Component {
public:
    using UserRoleKV = Zentrik::Common::GameLogic::UserRoleKV;
    template <typename T>
    using Ptr = Zentrik::Common::Ptr<T>;

    static constexpr float kShowStateDelay = 0.5f;
    static constexpr float kEffectStartDelay = 0.95f;
    static constexpr float kStageOneDelay = 2.0f;
    static constexpr float kRowsEffectDelay = 1.5f;
    static constexpr float kCountUpDelay = 1.0f;
    static constexpr float kCountUpStep = 0.8f;
    static constexpr double kCounterMax = 200000.0;

    // One row slot: the icon (its parent object is the whole row), the name, the new value and
    // the increase.
    struct ItemAtrib {
        engine::Handle<engine::ui::Image> Icon;
        engine::Handle<engine::ui::Label> Labeltx, Valuetx, AddTx;
    };

    evolucaook() = default;
    evolucaook(const evolucaook&) = default;

    engine::Handle<engine::ui::Label> hitpoint_tx, damage_tx, hitspeed_tx;
    std::int32_t estagio = 0;
    engine::Handle<engine::ui::Label> namehero;
    std::int32_t xp = 0;
    engine::Handle<engine::ui::Label> xp_tx;
    std::int32_t maxp = 0;
    std::int32_t nivel = 0;
    engine::Handle<engine::ui::Label> niveltx;
    std::int32_t info1 = 0;
    engine::Handle<engine::Entity> ButtonClose, LightEffect, CardLightEffect, EffectLvlStart, DetailUp;
    engine::Handle<engine::Animator> LvlUpAnim, animator;
    engine::Handle<engine::ui::Image> card, Rarity, FillExp;
    HX::HXNumber BEHitPoint, BEDamage, BEHitSpeed, BEEXP;
    std::vector<ItemAtrib> ListAtribGo;
    Ptr<UserRoleKV> RoleUp, RoleUpOld;
    std::vector<HX::HXNumber> ListNumber;
    std::vector<cardAtrib> listAtrib;

    // Opens the panel for DataManager.CardViewInfo and sends the upgrade request, once until its
    // reply or until it is given up (PaidRequests, "card upgrade <id>").
    void Show();
    // The reply's player record holds the card: builds the increase rows.
    void ShowEffectUp();
    void Close();
    void Hide();

    void Awake() override;
    void Update() override;
    const engine::CallTable* Callables() const override;

private:
    void ShowCopies();
    engine::Sequence PlayShowState();
    engine::Sequence showDetail();
    engine::Sequence ShowEffectCouro();
    engine::Sequence ShowLevelUpEffect();
    engine::Sequence CountUp();
    bool hasNeed_ = false;
    int rowsBuilt_ = 0;  // counts the rebuilds of the rows, so a count-up stops when they change
};
