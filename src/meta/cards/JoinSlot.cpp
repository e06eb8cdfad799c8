/*
 * Fills or blanks one deck slot tile and drops the slot mark of the card it showed before.
 * LoadSlot and Clear both find that card through myInt, so myInt may change only after the old
 * mark is zeroed. Neither method writes the mark of the newly shown card.
 */
#include "meta/cards/JoinSlot.h"

#include "meta/cards/DeckHub.h"
#include "meta/cards/PanelParts.h"
#include "model/state/TextTable.h"
#include "model/ui/CardView.h"
#include "platform/core/Entity.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <stdexcept>

namespace {

using engine::ui::SetText;

}  // namespace

void JoinSlot::LoadSlot(UserRoleKV& role) {
    if (myInt != 0) {
        if (auto before = card_view::OwnRecord(myInt)) before->Base.Slot = 0;
    }
    auto need = card_view::ExpNeed(role);
    const std::int32_t exp = role.Base.Exp;
    if (auto* bar = barraxp.Get()) {
        // A card with no copies requirement gets a full bar: 0 copies give 1 of 1, while 7 copies
        // of a needed 20 give 7 of 20.
        bar->SetMaxValue(need ? static_cast<float>(*need) : static_cast<float>(std::max(1, exp)));
        bar->SetValue(need ? static_cast<float>(exp) : bar->MaxValue());
    }
    myInt = role.Base.RoleId;
    const bool upgradable = card_view::Upgradable(role);
    SetText(InfoLabel, text_table::Text(upgradable ? "IDUpgrade" : "IDInfo"));
    if (auto card = card_view::Definition(myInt)) {
        if (auto* frame = ImgRarityType.Get()) frame->SetSprite(card_view::RarityFrame(card->RarityDesc));
        SetText(TimeRequest, std::to_string(card->timeRequest));
    } else {
        GetWorld().GetLog().Error("deck slot: card {} has no definition", myInt);
    }
    SetText(valorxp, card_view::CopiesText(role));
    SetText(valornivel, engine::Format("Level {0}", role.Base.Level));
    auto* hub = DeckHubRef::Current();
    // Both bar looks come from the hub; without one the fill keeps its present sprite.
    if (auto* fill = barra.Get(); fill != nullptr && hub != nullptr) {
        fill->SetSprite(upgradable ? hub->XpUpSprite() : hub->XpNormalSprite());
    }
    if (auto* glow = LightLvlUp.Get()) glow->SetActive(upgradable);
}

void JoinSlot::Clear() {
    if (myInt != 0) {
        if (auto before = card_view::OwnRecord(myInt)) before->Base.Slot = 0;
    }
    myInt = 0;
    SetText(valorxp, "");
    SetText(valornivel, "");
    SetText(TimeRequest, "");
    if (auto* frame = ImgRarityType.Get()) frame->SetSprite(std::optional<engine::Sprite>{});
    if (auto* glow = LightLvlUp.Get()) glow->SetActive(false);
}
