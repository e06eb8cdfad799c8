#pragma once

#include "model/records/UserRoleKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>

namespace engine {
class Entity;
namespace ui {
class Image;
class Label;
class Slider;
}  // namespace ui
}  // namespace engine

// One deck slot tile: level, copies bar, cost, rarity frame and the upgrade glow of the card it
// shows. The hub draws the card picture beside it.
class JoinSlot : public engine::Component {
public:
    using UserRoleKV = Zentrik::Common::GameLogic::UserRoleKV;

    JoinSlot() = default;
    JoinSlot(const JoinSlot&) = default;

    std::int32_t myInt = 0;  // the card shown; 0 until the first load
    engine::Handle<engine::ui::Slider> barraxp;
    engine::Handle<engine::ui::Label> valorxp, valornivel, TimeRequest, InfoLabel;
    engine::Handle<engine::ui::Image> ImgRarityType, barra;
    engine::Handle<engine::Entity> LightLvlUp;

    // Shows the card record; the card shown before loses its slot mark.
    void LoadSlot(UserRoleKV& role);
    // Shows nothing: the slot holds a card the player does not own (or none).
    void Clear();
};
