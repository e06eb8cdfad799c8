/*
 * Shows a building level's or a unit's price on a label and tells whether the town's counters
 * cover it, with both checks ending in one shared comparison.
 */
#include "platform/core/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "town/HDDatabase.h"
#include "town/SceneTown.h"

namespace HX {

namespace {

// The text may be null, in which case the comparison still runs and only the display is skipped.
// An exact match is enough: a price of 500 against a target of 500 gives white and true.
bool Check(engine::ui::Label* text, int price, const HXNumber& counter) {
    if (text != nullptr) text->SetText(engine::FormatNumber(price, "#,##0"));
    bool enough = counter.Target() >= price;
    if (text != nullptr) text->SetColor(enough ? engine::ui::colors::White : engine::ui::colors::Red);
    return enough;
}

}  // namespace

void BuildingDef::PriceInfoApply(engine::ui::Image* icon, engine::ui::Label* text) const {
    PayType type = FirstPriceType();
    if (type == PayType::None) return;
    if (icon != nullptr) icon->SetSprite(HDDatabase::GetPayTypeIcon(type));
    if (text != nullptr) text->SetText(std::to_string(Price(type)));
}

bool BuildingDef::PriceInfoCheck(engine::ui::Label* text) const {
    PayType type = FirstPriceType();
    if (type == PayType::None) return false;
    return Check(text, Price(type), *SceneTown::Counter(type));
}

bool ArmyDef::PriceInfoCheck(engine::ui::Label* text) const {
    return Check(text, TrainingCost, SceneTown::Statics().Elixir);
}

}  // namespace HX
