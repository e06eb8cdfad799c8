/*
 * Fills one summary tile from a reward's id and amount, taking sprites from GuiManager and the
 * rarity from the card's definition. Parts that are not set are skipped, so a tile may lack any of
 * them.
 */
#include "meta/chests/cardreward.h"

#include "model/state/DataManager.h"
#include "model/ui/GuiManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

void cardreward::SetInfo(int id, int total, bool isNew) {
    GuiManager* gui = GuiManager::Instance(GetWorld());
    auto* icon = Icon.Get();
    auto* rarity = Rarity.Get();
    auto* quantity = Quantity.Get();
    // Gold has no card definition, so it is finished here before any lookup by id.
    if (id == 0) {
        if (icon != nullptr && gui != nullptr) icon->SetSprite(gui->GoldSprite);
        if (quantity != nullptr) quantity->SetText("x" + std::to_string(total));
        if (rarity != nullptr && gui != nullptr) rarity->SetSprite(gui->RarityCommon);
        return;
    }
    if (icon != nullptr && gui != nullptr) icon->SetSprite(gui->GetCardSpriteByID(id));
    DataManager* data = DataManager::Instance(GetWorld());
    auto definition = data != nullptr ? data->GetCardBase(id) : nullptr;
    // Without a definition the frame keeps the sprite it had.
    if (definition && rarity != nullptr && gui != nullptr) rarity->SetSprite(gui->GetSpriteRarity(definition->RarityDesc));
    if (quantity != nullptr) quantity->SetText(fmt::format("x{0} {1}", total, isNew ? "(New)" : ""));
}
