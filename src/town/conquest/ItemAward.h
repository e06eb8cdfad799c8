#pragma once

#include "battle/match/RewardCard.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class Animator;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

// One of the three face-down reward boxes of the conquest's victory panel. The player opens one
// and wins what the game server chose (gold, gems or one hero card); the other two then turn over
// to show what was not won. The opening clip calls LoadPhanThuong (the face), then OpenRemain.
class ItemAward : public engine::Component, public RewardCard {
public:
    ItemAward() = default;
    ItemAward(const ItemAward&) = default;

    int Index = 0;  // 1, 2 or 3
    engine::Handle<engine::Animator> animator;
    std::string NameOpenAnim = "Open";
    bool Select = false;
    engine::Handle<engine::ui::Image> image;
    int IDReward = 0;  // an unpicked box's kind: 1 gold, 2 gems, 3 card
    engine::Handle<engine::ui::Label> Value;
    engine::Handle<engine::ui::Image> rarity;

    void Start() override;
    // The box's tap.
    void Open();
    // The face: the won reward on the picked box, the remaining kind on another.
    void LoadPhanThuong();
    void LoadRewardRemain();
    // The picked box reveals the other two; every box shows its amount.
    void OpenRemain();

    void SetIDReward(int id) override { IDReward = id; }
    void AutoOpen() override;

    const engine::CallTable* Callables() const override;

private:
    // The face of kind 1 gold, 2 gems, 3 card; any other kind leaves it.
    void ShowFace(int kind);
};
