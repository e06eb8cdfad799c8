/*
 * Fills the unlock popup with the picture and rarity frame of the card whose id the opening screen
 * holds.
 */
#include "meta/chests/CardUnlockactive.h"

#include "meta/chests/abrirbaus.h"
#include "model/state/DataManager.h"
#include "model/ui/GuiManager.h"
#include "platform/core/Entity.h"
#include "platform/ui/Image.h"

void CardUnlockactive::ShowCardUnlock() {
    abrirbaus* screen = Screen.Get();
    GuiManager* gui = GuiManager::Instance(GetWorld());
    if (screen == nullptr || gui == nullptr) return;
    // Read at the moment of the call, so the screen must have set `bonus` before.
    const int id = screen->bonus;
    if (auto* picture = HeroesImg.Get()) {
        picture->GetEntity().SetActive(true);
        picture->SetSprite(gui->GetCardSpriteByID(id));
    }
    DataManager* data = DataManager::Instance(GetWorld());
    // The frame needs the definition's rarity; without a definition only the picture is set.
    auto definition = data != nullptr ? data->GetCardBase(id) : nullptr;
    if (auto* frame = RarityImg.Get(); frame != nullptr && definition) {
        frame->SetSprite(gui->GetSpriteRarity(definition->RarityDesc));
    }
}

const engine::CallTable* CardUnlockactive::Callables() const {
    static const auto table =
        engine::CallTable::Of<CardUnlockactive>().Add("ShowCardUnlock", &CardUnlockactive::ShowCardUnlock);
    return &table;
}
