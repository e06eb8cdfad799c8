#pragma once

#include "model/state/LogTown.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <array>

namespace engine {
class Entity;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

// One row of the town raid log: the other player, the kind of battle, its result, the stars (only
// for a battle the player lost as defender or won as attacker) and the time, with a fight button
// that attacks that player's town again while no fight from this entry has come back.
class itemLogTown : public engine::Component {
public:
    static constexpr int kStars = 3;

    itemLogTown() = default;
    itemLogTown(const itemLogTown&) = default;

    engine::Handle<engine::ui::Label> User, Mode, Result, Time;
    std::array<engine::Handle<engine::Entity>, kStars> Stars;
    engine::Handle<engine::Entity> FightBtn;
    engine::Handle<engine::ui::Image> bgResult;
    engine::Handle<engine::ui::Label> AttackerLabel, TotalDmg, FIGHTlabel;
    int ID = 0;

    void Show(const LogTown& entry);
    void Fight();

    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};
