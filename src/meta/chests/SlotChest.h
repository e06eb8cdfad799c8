#pragma once

#include "model/records/ChestItem.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <memory>

namespace engine {
class Animation;
class Entity;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

// One of the four chest slots of the menu's main page: a locked chest with its unlock duration, an
// unlocking one counting down to its end with the gem price of opening now, or a ready one.
class SlotChest : public engine::Component {
public:
    using ChestItem = Zentrik::Common::GameLogic::ChestItem;

    SlotChest() = default;
    SlotChest(const SlotChest&) = default;

    std::shared_ptr<ChestItem> Chest;
    engine::Handle<engine::ui::Image> ChestShow;
    engine::Handle<engine::Entity> OpenIcon, InfoLocked, InfoUnlock, InfoOpen;
    engine::Handle<engine::ui::Label> timeLockTxt, timeUnLockTxt, PriceOpen, ArenaName;
    engine::Handle<engine::Entity> LightRun;  // its parent is the ready light
    std::int32_t Days = 0, Hours = 0, Minutes = 0;
    bool TimeisPast = false;
    engine::Handle<engine::Animation> AnimChest;

    void setChest(std::shared_ptr<ChestItem> chest);
    void Click();
    void ShowOpenIcon(bool bshow);
    engine::Sequence PlayChest();
    void FixedUpdate() override;
    const engine::CallTable* Callables() const override;

private:
    // The time left of an unlocking chest into Days, Hours, Minutes and TimeisPast; false (logged)
    // when the end time cannot be read.
    bool ReadTimeLeft();
    void ShowState(bool locked, bool unlocking, bool ready);
    void ShowReadyLight(bool show);
};
