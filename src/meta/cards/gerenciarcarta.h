#pragma once

#include "model/records/UserRoleKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>

namespace engine {
class Animation;
class Entity;
namespace ui {
class Image;
class Label;
class Slider;
}  // namespace ui
}  // namespace engine

// One tile of the card collection on the Deck page: the card's picture, frame, cost, level and
// copies bar in one of three looks (owned, owned and in the current deck, not owned), and a button
// group with the use action (into the deck) and the info action. The hub sets `myInt` and calls
// Load.
class gerenciarcarta : public engine::Component {
public:
    using UserRoleKV = Zentrik::Common::GameLogic::UserRoleKV;

    gerenciarcarta() = default;
    gerenciarcarta(const gerenciarcarta&) = default;

    std::int32_t myInt = 0;
    engine::Handle<engine::Entity> EnableGo, JoinGo, Disable;
    std::int32_t codigo_hero = 0;  // the look: 1 owned, 2 in the current deck, 3 not owned
    engine::Handle<engine::Entity> luz, BtnGroup, barra;
    engine::Handle<engine::Animation> btn;
    std::int32_t nivel = 0, xp = 0, maxp = 0;
    bool hasNeed = true;  // the level shown has an entry in the copies table (0 of 0 at first)
    engine::Handle<engine::ui::Label> valorxp, valornivel;
    engine::Handle<engine::ui::Image> barra1;
    engine::Handle<engine::ui::Slider> barraxp;
    engine::Handle<engine::ui::Label> TimeRequestMono, TimeRequest, TimeRequestInBattle;
    engine::Handle<engine::ui::Image> IconMono, IconJoin, IconNormal;
    engine::Handle<engine::ui::Label> InfoTxt, LabelUse;
    engine::Handle<engine::ui::Image> RarityType, RarityTypeJoin;
    engine::Handle<engine::Entity> LightRun;
    UserRoleKV RoleView;

    // Redraws the tile for `myInt`.
    void Load();
    // A touch on the tile: opens its buttons.
    void open();
    // The use action: hands the card to the deck.
    void carta();
    // The info action: opens the card information panel.
    void ViewInfo();
    // A tower tile's king candidate `id` (1..).
    void ReplaceKing(std::int32_t id);
    void hideInfoBtns();
    bool ButtonsOpen() const;

    void Start() override;
    const engine::CallTable* Callables() const override;

private:
    bool TutorialBlocks() const;
};
