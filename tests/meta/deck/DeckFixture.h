/*
 * Prepares the world that the deck tests start from and gives them short ways to read and drive
 * the page. The constructor sets up layout, cards, decks and client without loading a scene, so a
 * test can still adjust data_ before it calls OpenMenu. The slot helpers, PanelShown, Tile and Use
 * go through hub_ and need OpenMenu first; Role reads only the user's record and works earlier.
 */
#pragma once

#include "client/InstallClient.h"
#include "meta/cards/JoinSlot.h"
#include "meta/cards/cardDeckReplace.h"
#include "meta/cards/dados_hero.h"
#include "meta/cards/evolucaook.h"
#include "meta/cards/gerenciarcarta.h"
#include "meta/hub/gerenciar_menu1.h"
#include "support/CardFixture.h"

#include "platform/core/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

// The scene "menu" with its Deck page over the card fixture. Owned cards: 2..9 and 26 at level 1
// (copies 0), the towers 1001 and 1002. Deck 1 holds 3..9 and 26 with tower 1001; deck 2 the same
// with tower 1002 and card 2 in slot 1.
class DeckTest : public CardFixture {
protected:
    using Deck = DataManager::Deck;
    using Sent = std::vector<testing_support::SentRequest>;

    DeckTest() {
        // Without GAME_SOURCE_DIR the layout is looked up from the current directory, which must
        // then be the source root.
        const char* source = std::getenv("GAME_SOURCE_DIR");
        std::ifstream layout(std::string(source != nullptr ? source : ".") + "/resources/Menu/MenuHub.json");
        std::stringstream text;
        text << layout.rdbuf();
        WriteResource("Menu/MenuHub.json", text.str());
        // The order matters: towers stand between heroes to test how tiles are laid out. Card 40
        // is listed but not owned.
        data_->ListAllCardInGame = {2, 3, 1001, 4, 5, 6, 7, 8, 9, 26, 40, 1002};
        for (std::int32_t id : {2, 3, 4, 5, 6, 7, 8, 9, 26, 1001, 1002}) Own(id, 1, 0);
        data_->DeckBattleList1 = Deck{3, 4, 5, 6, 7, 8, 9, 26, 1001};
        data_->DeckBattleList2 = Deck{2, 4, 5, 6, 7, 8, 9, 26, 1002};
        data_->User->Base.LevelRank = 1;
        data_->User->Base.TutorStep = 10;
        InstallClient(*world_);
        GameServerClientFactory::Install(*world_, std::make_shared<RecordingFactory>(*this));
    }

    gerenciar_menu1& OpenMenu() {
        world_->GetScenes().LoadScene("menu");
        Step();  // the scene loads
        Step();  // the hub starts
        hub_ = gerenciar_menu1::Instance();
        EXPECT_NE(hub_, nullptr);
        return *hub_;
    }
    // Searches the current user record at each call, so after a reply replaces data_->User it
    // returns the new card. Null when the card is not owned.
    std::shared_ptr<UserRoleKV> Role(std::int32_t id) const {
        for (auto& role : *data_->User->UserRoles) {
            if (role->Base.RoleId == id) return role;
        }
        return nullptr;
    }
    // Slots count from 1 as in the game's marks, the arrays from 0: slot 9, the tower, is index 8.
    std::string SlotPicture(int slot) const { return hub_->SpriteJoinSlots[static_cast<std::size_t>(slot - 1)]->SpriteName(); }
    JoinSlot& SlotTile(int slot) const { return *hub_->GoJoinSlots[static_cast<std::size_t>(slot - 1)]; }
    Sent DeckSends() const { return client_->Named("SendSelectDeck"); }
    bool PanelShown() const { return hub_->ShowCardReplace->ActiveSelf(); }
    // The collection tile of a card.
    gerenciarcarta* Tile(std::int32_t id) const {
        for (auto* list : {&hub_->ListCardCollects, &hub_->ListCardTowerCollects}) {
            for (auto& object : *list) {
                auto* tile = object ? object->GetComponent<gerenciarcarta>() : nullptr;
                // Hidden tiles are skipped, so a card without a visible tile gives null.
                if (tile != nullptr && object->ActiveSelf() && tile->myInt == id) return tile;
            }
        }
        return nullptr;
    }
    // The use action of a card's collection tile.
    void Use(std::int32_t id) {
        auto* tile = Tile(id);
        // A failed assertion here leaves only Use; the calling test goes on.
        ASSERT_NE(tile, nullptr) << id;
        tile->open();
        tile->carta();
    }

    gerenciar_menu1* hub_ = nullptr;
};
