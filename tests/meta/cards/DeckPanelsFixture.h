/*
 * Gives the card panel tests a Deck page without the real menu. The constructor builds the
 * information panel, the level-up panel and one collection tile under a common root, next to a hub
 * that notes the calls it receives. Panels reach that hub through DeckHubRef, and it leads them
 * back to each other through its handles. Tests act on a panel, then compare the hub's notes or
 * the rows shown.
 */
#pragma once

#include "meta/cards/CardPanels.h"
#include "meta/cards/DeckHub.h"
#include "meta/cards/dados_hero.h"
#include "meta/cards/evolucaook.h"
#include "meta/cards/gerenciarcarta.h"
#include "support/CardFixture.h"

#include <string>
#include <vector>

// A stand-in for the menu hub: records what the card panels ask of it.
struct RecordingDeckHub final : engine::Component, cards::DeckHub {
    // Calls in the order they came, with the argument appended where ReplaceKing has one, so that
    // one comparison checks both which calls were made and their order.
    std::vector<std::string> calls;
    engine::Handle<engine::Entity> hand, firstSlot;
    engine::Handle<dados_hero> info;
    engine::Handle<evolucaook> levelUp;
    // The card last passed to SetSlotRoleJoinSele, kept apart from calls so that a selection does
    // not appear in the compared list.
    std::int32_t selected = 0;

    void Awake() override { DeckHubRef::Of(GetWorld()).Hub = *this; }
    std::optional<engine::Sprite> XpNormalSprite() const override { return engine::Sprite{"UI/Deck/xpNormal", "xpNormal"}; }
    std::optional<engine::Sprite> XpUpSprite() const override { return engine::Sprite{"UI/Deck/xpUp", "xpUp"}; }
    void UnselectAllCollect() override { calls.push_back("UnselectAllCollect"); }
    void SetSlotRoleJoinSele(std::int32_t id) override { selected = id; }
    void ShowHideCardReplace() override { calls.push_back("ShowHideCardReplace"); }
    void socket9_hero() override { calls.push_back("socket9_hero"); }
    void ReplaceKing(std::int32_t id) override { calls.push_back("ReplaceKing " + std::to_string(id)); }
    engine::Entity* TutorialHand() const override { return hand.Get(); }
    engine::Entity* FirstSlotPicture() const override { return firstSlot.Get(); }
    dados_hero* InfoPanel() const override { return info.Get(); }
    evolucaook* LevelUpPanel() const override { return levelUp.Get(); }
    void LoadCardJoinBattle() override { calls.push_back("LoadCardJoinBattle"); }
    void UpdateCardListCollect() override { calls.push_back("UpdateCardListCollect"); }
};

// The card fixture with the Deck page's panels built as the menu scene builds them.
class DeckPanels : public CardFixture {
protected:
    DeckPanels() {
        engine::World::BuildScope build(*world_);
        auto& root = world_->CreateEntity("Deck");
        hub_ = &root.AddComponent<RecordingDeckHub>();
        info_ = &card_panels::BuildInfoPanel(*world_, &root.GetTransform());
        levelUp_ = &card_panels::BuildLevelUpPanel(*world_, &root.GetTransform());
        tile_ = &card_panels::BuildCollectionTile(*world_, &root.GetTransform());
        // The hub's getters return null until these handles are set, so a panel that asks for
        // another one or for the tutorial hand depends on this wiring.
        hub_->info = *info_;
        hub_->levelUp = *levelUp_;
        hub_->hand = world_->CreateEntity("Hand", &root.GetTransform());
        hub_->firstSlot = world_->CreateEntity("slot1", &root.GetTransform());
    }
    // The shown rows of the information panel as "name value", highlighted ones marked "*".
    std::vector<std::string> InfoRows() const {
        std::vector<std::string> rows;
        for (const auto& slot : info_->ListAtribGo) {
            auto* icon = slot.Icon.Get();
            auto* row = icon->GetTransform().Parent();
            // The icon's parent is the row, and hidden rows are skipped. The result therefore
            // lists just the visible rows, in slot order.
            if (!row->GetEntity().ActiveSelf()) continue;
            bool flash = icon->GetEntity().Find("flash")->ActiveSelf();
            rows.push_back(slot.Labeltx->Text() + " " + slot.Valuetx->Text() + (flash ? " *" : ""));
        }
        return rows;
    }

    // Plain pointers to components that belong to the world; the fixture does not delete them.
    RecordingDeckHub* hub_ = nullptr;
    dados_hero* info_ = nullptr;
    evolucaook* levelUp_ = nullptr;
    gerenciarcarta* tile_ = nullptr;
};
