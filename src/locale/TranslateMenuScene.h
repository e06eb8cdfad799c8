#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <span>
#include <string_view>

namespace engine {
class Entity;
}
namespace engine::ui {
class Label;
}

// The fixed labels of the menu scene in the current language: when the component starts, every
// label gets the text table's text for its id, in one pass. The local-ranking tab lblLocalRank gets
// the text of "Local" and at once the detected country's name, which is what stays (empty before
// any detection, "Unknown" for a code the country table lacks, never translated). A missing id
// stops the pass at that label; the labels after it keep the scene's texts. The pass runs once per
// load of the scene: the language can only change in the login scene.
//
// A label is a plain text widget or a rich text label; headless, both are ui::Label, with rich
// text off or on.
class TranslateMenuScene : public engine::Component {
public:
    TranslateMenuScene() = default;
    TranslateMenuScene(const TranslateMenuScene&) = delete;

    // Main button bar
    engine::Handle<engine::ui::Label> LblMainShopBtn, LblMainDeckBtn, LblMainBattleBtn, LblMainClanBtn,
        LblMainTiviBtn;
    // Hub page: chests and buttons
    engine::Handle<engine::ui::Label> LblFreeChest, LblNextin, LblTowerChest, LblToOpen, LblTop, LblLog, LblTrain,
        LblBattle, BuildCity;
    // Arenas
    engine::Handle<engine::ui::Label> lblCardCanFoundMap1, lblCardCanFoundMap2, lblCardCanFoundMap3,
        lblCardCanFoundMap4;
    // Shop
    engine::Handle<engine::ui::Label> LblCardTittle_Shop, LblCardLegend_Shop, LblChest_Shop, LblGems_Shop,
        LblGold_Shop, LblChest1_Shop, LblChest2_Shop, LblChest3_Shop, LblGemPack1_Shop, LblGemPack2_Shop,
        LblGemPack3_Shop, LblGemPack4_Shop, LblGemPack5_Shop, LblGemPack6_Shop, LblGoldPack1_Shop, LblGoldPack2_Shop,
        LblGoldPack3_Shop, lblOfferPack;
    // Card purchase
    engine::Handle<engine::ui::Label> LblCardLeft_BuyCard, LblBuyAll_BuyCard;
    // Chest opening
    engine::Handle<engine::ui::Label> LblOpenNowChestOpen, LblUnlockChestOpen, LblGoldChestOpen, LblCardChestOpen,
        LblContaintChestOpen, LblRareChestOpen, LblEpicChestOpen, LblLegendChestOpen;
    // Deck and collection
    engine::Handle<engine::ui::Label> LblBattleDeck, LblCardCollection, LblElixirAver, LblRarity, LblCommon, LblRare,
        LblEpic, LblLegendary, LblCardReplace;
    // Clan: tabs and feed
    engine::Handle<engine::ui::Label> LblClanTab, LblCreateClanTab, LblSearchTab, LblClanEvent;
    // Clan creation
    engine::Handle<engine::ui::Label> LblTittleCreateClan, LblNameCreateClan, LblIconCreateClan, LblSelectCreateClan,
        LblDescClanCreate, LblTypeClanCreate, LblRequireVicCreate, LblLocationCreate, LblCreateClanBtn;
    // Clan search
    engine::Handle<engine::ui::Label> LblSearchClanBtn, LblShowAdvBtn, LblAdvSearch, LblMember, LblClanPoint,
        LblOnlyJoin, LblLocation, LblSelLocation;
    // Card requests
    engine::Handle<engine::ui::Label> lblTittleRequest, lblReRequestBtn;
    // Rankings
    engine::Handle<engine::ui::Label> lblRanking, lblGlobalRank, lblLocalRank, lblClanlRank;
    // Conquest
    engine::Handle<engine::ui::Label> conquestBtn, conquestTittle, conquestDesc, conquestRefresh;
    // Challenge mode
    engine::Handle<engine::ui::Label> lblChallengePage, lblWinChallenge, lblLoseChallenge, lblReachChallenge,
        lblBattleChallenge, lblSpecialChallenge, lblRewardChallenge, lblJoinChallenge;

    // One label of the pass: its field, the field's name, its text id and its widget kind.
    struct MenuLabel {
        engine::Handle<engine::ui::Label> TranslateMenuScene::*field;
        std::string_view name;
        std::string_view id;
        bool rich;
    };
    // Every label in the order of the pass.
    static std::span<const MenuLabel> Labels();

    // Adds the labelling to the menu scene's canvas once every panel is built: each field takes the
    // label below `canvas` named after it (inactive objects included); a label that no panel holds
    // yet is made under "MenuLabels", of the field's widget kind, showing its name.
    static TranslateMenuScene& AddToScene(engine::Entity& canvas);

    void Start() override;
};
