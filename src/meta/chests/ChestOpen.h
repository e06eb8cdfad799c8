#pragma once

#include "model/records/ChestItem.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <string>

namespace engine {
class Animator;
class Entity;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui
}  // namespace engine

// The chest information popup: what a chest gives and, for a slot or shop chest, the Unlock or
// Open button. Opening sends the request and starts the opening screen at once; the gems are not
// deducted here (the reply's player record carries the new balance).
class ChestOpen : public engine::Component {
public:
    using ChestItem = Zentrik::Common::GameLogic::ChestItem;

    ChestOpen() = default;
    ChestOpen(const ChestOpen&) = default;

    engine::Handle<engine::ui::Label> ChestType, Tittle, GoldValue, CardsValue, CommonValue, RareValue, EpicValue,
        LegendaryValue, PriceValue;
    engine::Handle<engine::ui::Image> ImageChestOpen;
    std::shared_ptr<ChestItem> Chest;
    engine::Handle<engine::Entity> BtnOpen, BtnUnlock;
    engine::Handle<engine::ui::Label> TitleRarity;
    engine::Handle<engine::Entity> ListRarity;
    engine::Handle<engine::Animator> animator;
    // The rows of rare, epic and legendary copies (the parents of their labels).
    engine::Handle<engine::Entity> RowRare, RowEpic, RowLegendary;

    void ShowOpenChest(std::shared_ptr<ChestItem> chest);
    void Unlock_click();
    void Open(bool bCheckGold);
    void Close();
    const engine::CallTable* Callables() const override;
};
