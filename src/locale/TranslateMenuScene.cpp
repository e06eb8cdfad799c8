#include "locale/TranslateMenuScene.h"

#include "locale/CountryDetection.h"
#include "locale/DictionaryText.h"
#include "locale/LocaleHooks.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Label.h"

namespace {

constexpr TranslateMenuScene::MenuLabel kLabels[] = {
    // Main button bar
    {&TranslateMenuScene::LblMainShopBtn, "LblMainShopBtn", "IDShopMain", true},
    {&TranslateMenuScene::LblMainDeckBtn, "LblMainDeckBtn", "IDCardDeckMain", true},
    {&TranslateMenuScene::LblMainBattleBtn, "LblMainBattleBtn", "IDBattleMain", true},
    {&TranslateMenuScene::LblMainClanBtn, "LblMainClanBtn", "IDClan", true},
    {&TranslateMenuScene::LblMainTiviBtn, "LblMainTiviBtn", "IDChallenge", true},
    // Hub page: chests and buttons
    {&TranslateMenuScene::LblFreeChest, "LblFreeChest", "IDFreeChest", false},
    {&TranslateMenuScene::LblNextin, "LblNextin", "NextIn", false},
    {&TranslateMenuScene::LblTowerChest, "LblTowerChest", "IDTowerChest", false},
    {&TranslateMenuScene::LblToOpen, "LblToOpen", "ToOpen", false},
    {&TranslateMenuScene::LblTop, "LblTop", "Top", false},
    {&TranslateMenuScene::LblLog, "LblLog", "Log", false},
    {&TranslateMenuScene::LblTrain, "LblTrain", "Train", false},
    {&TranslateMenuScene::LblBattle, "LblBattle", "BattleBtn", false},
    {&TranslateMenuScene::BuildCity, "BuildCity", "BuildCity", false},
    // Arenas
    {&TranslateMenuScene::lblCardCanFoundMap1, "lblCardCanFoundMap1", "CardCanFound", false},
    {&TranslateMenuScene::lblCardCanFoundMap2, "lblCardCanFoundMap2", "CardCanFound", false},
    {&TranslateMenuScene::lblCardCanFoundMap3, "lblCardCanFoundMap3", "CardCanFound", false},
    {&TranslateMenuScene::lblCardCanFoundMap4, "lblCardCanFoundMap4", "CardCanFound", false},
    // Shop
    {&TranslateMenuScene::LblCardTittle_Shop, "LblCardTittle_Shop", "IDCardTittle_Shop", false},
    {&TranslateMenuScene::LblCardLegend_Shop, "LblCardLegend_Shop", "CardLegendShop", false},
    {&TranslateMenuScene::LblChest_Shop, "LblChest_Shop", "IDChestCard_shop", true},
    {&TranslateMenuScene::LblGems_Shop, "LblGems_Shop", "IDGems_shop", true},
    {&TranslateMenuScene::LblGold_Shop, "LblGold_Shop", "IDGold_Shop", true},
    {&TranslateMenuScene::LblChest1_Shop, "LblChest1_Shop", "IDChest1_shop", false},
    {&TranslateMenuScene::LblChest2_Shop, "LblChest2_Shop", "IDChest2_shop", false},
    {&TranslateMenuScene::LblChest3_Shop, "LblChest3_Shop", "IDChest3_shop", false},
    {&TranslateMenuScene::LblGemPack1_Shop, "LblGemPack1_Shop", "IDGemsName1_shop", false},
    {&TranslateMenuScene::LblGemPack2_Shop, "LblGemPack2_Shop", "IDGemsName2_shop", false},
    {&TranslateMenuScene::LblGemPack3_Shop, "LblGemPack3_Shop", "IDGemsName3_shop", false},
    {&TranslateMenuScene::LblGemPack4_Shop, "LblGemPack4_Shop", "IDGemsName4_shop", false},
    {&TranslateMenuScene::LblGemPack5_Shop, "LblGemPack5_Shop", "IDGemsName5_shop", false},
    {&TranslateMenuScene::LblGemPack6_Shop, "LblGemPack6_Shop", "IDGemsName6_shop", false},
    {&TranslateMenuScene::LblGoldPack1_Shop, "LblGoldPack1_Shop", "IDGoldName1_shop", false},
    {&TranslateMenuScene::LblGoldPack2_Shop, "LblGoldPack2_Shop", "IDGoldName2_shop", false},
    {&TranslateMenuScene::LblGoldPack3_Shop, "LblGoldPack3_Shop", "IDGoldName3_shop", false},
    {&TranslateMenuScene::lblOfferPack, "lblOfferPack", "OfferPack", true},
    // Card purchase
    {&TranslateMenuScene::LblCardLeft_BuyCard, "LblCardLeft_BuyCard", "IDCardLeft", false},
    {&TranslateMenuScene::LblBuyAll_BuyCard, "LblBuyAll_BuyCard", "IDBuyAll", false},
    // Chest opening
    {&TranslateMenuScene::LblOpenNowChestOpen, "LblOpenNowChestOpen", "IDOpenNowChest", false},
    {&TranslateMenuScene::LblUnlockChestOpen, "LblUnlockChestOpen", "Unlock", false},
    {&TranslateMenuScene::LblGoldChestOpen, "LblGoldChestOpen", "IDGoldGetChest", false},
    {&TranslateMenuScene::LblCardChestOpen, "LblCardChestOpen", "IDCardsGetChest", false},
    {&TranslateMenuScene::LblContaintChestOpen, "LblContaintChestOpen", "IDContaintChest", true},
    {&TranslateMenuScene::LblRareChestOpen, "LblRareChestOpen", "Rare", false},
    {&TranslateMenuScene::LblEpicChestOpen, "LblEpicChestOpen", "Epic", false},
    {&TranslateMenuScene::LblLegendChestOpen, "LblLegendChestOpen", "Legendary", false},
    // Deck and collection
    {&TranslateMenuScene::LblBattleDeck, "LblBattleDeck", "IDBattleDeck", true},
    {&TranslateMenuScene::LblCardCollection, "LblCardCollection", "IDCardCollect", true},
    {&TranslateMenuScene::LblElixirAver, "LblElixirAver", "CardLegendShop", true},
    {&TranslateMenuScene::LblRarity, "LblRarity", "IDRarity", true},
    {&TranslateMenuScene::LblCommon, "LblCommon", "common", true},
    {&TranslateMenuScene::LblRare, "LblRare", "Rare", true},
    {&TranslateMenuScene::LblEpic, "LblEpic", "Epic", true},
    {&TranslateMenuScene::LblLegendary, "LblLegendary", "Legendary", true},
    {&TranslateMenuScene::LblCardReplace, "LblCardReplace", "IDLabelCardReplace", false},
    // Clan: tabs and feed
    {&TranslateMenuScene::LblClanTab, "LblClanTab", "ClanTab", true},
    {&TranslateMenuScene::LblCreateClanTab, "LblCreateClanTab", "CreateClanTab", true},
    {&TranslateMenuScene::LblSearchTab, "LblSearchTab", "SearchClanTab", true},
    {&TranslateMenuScene::LblClanEvent, "LblClanEvent", "EventClan", false},
    // Clan creation
    {&TranslateMenuScene::LblTittleCreateClan, "LblTittleCreateClan", "CreateYourClan", false},
    {&TranslateMenuScene::LblNameCreateClan, "LblNameCreateClan", "NameClanCreate", false},
    {&TranslateMenuScene::LblIconCreateClan, "LblIconCreateClan", "Icon", false},
    {&TranslateMenuScene::LblSelectCreateClan, "LblSelectCreateClan", "Select", false},
    {&TranslateMenuScene::LblDescClanCreate, "LblDescClanCreate", "Desc", false},
    {&TranslateMenuScene::LblTypeClanCreate, "LblTypeClanCreate", "TypeClan", false},
    {&TranslateMenuScene::LblRequireVicCreate, "LblRequireVicCreate", "requireVic", false},
    {&TranslateMenuScene::LblLocationCreate, "LblLocationCreate", "location", false},
    {&TranslateMenuScene::LblCreateClanBtn, "LblCreateClanBtn", "CreateClanBtn", false},
    // Clan search
    {&TranslateMenuScene::LblSearchClanBtn, "LblSearchClanBtn", "SearchClanTab", false},
    {&TranslateMenuScene::LblShowAdvBtn, "LblShowAdvBtn", "Show", false},
    {&TranslateMenuScene::LblAdvSearch, "LblAdvSearch", "AdvSearch", false},
    {&TranslateMenuScene::LblMember, "LblMember", "Member", false},
    {&TranslateMenuScene::LblClanPoint, "LblClanPoint", "ClanPoint", false},
    {&TranslateMenuScene::LblOnlyJoin, "LblOnlyJoin", "CanJoin", false},
    {&TranslateMenuScene::LblLocation, "LblLocation", "location", false},
    {&TranslateMenuScene::LblSelLocation, "LblSelLocation", "Select", false},
    // Card requests
    {&TranslateMenuScene::lblTittleRequest, "lblTittleRequest", "LblRequesCard", false},
    {&TranslateMenuScene::lblReRequestBtn, "lblReRequestBtn", "LblRequesCard", false},
    // Rankings
    {&TranslateMenuScene::lblRanking, "lblRanking", "TopRanking", false},
    {&TranslateMenuScene::lblGlobalRank, "lblGlobalRank", "Global", false},
    {&TranslateMenuScene::lblLocalRank, "lblLocalRank", "Local", false},
    {&TranslateMenuScene::lblClanlRank, "lblClanlRank", "IDClan", false},
    // Conquest
    {&TranslateMenuScene::conquestBtn, "conquestBtn", "ConquestBtn", false},
    {&TranslateMenuScene::conquestTittle, "conquestTittle", "ConquestTittle", false},
    {&TranslateMenuScene::conquestDesc, "conquestDesc", "DescConquest", false},
    {&TranslateMenuScene::conquestRefresh, "conquestRefresh", "Refesh", false},
    // Challenge mode
    {&TranslateMenuScene::lblChallengePage, "lblChallengePage", "lblChallengePage", true},
    {&TranslateMenuScene::lblWinChallenge, "lblWinChallenge", "lblWinChallenge", true},
    {&TranslateMenuScene::lblLoseChallenge, "lblLoseChallenge", "lblLoseChallenge", true},
    {&TranslateMenuScene::lblReachChallenge, "lblReachChallenge", "lblReachChallenge", true},
    {&TranslateMenuScene::lblBattleChallenge, "lblBattleChallenge", "lblBattleChallenge", true},
    {&TranslateMenuScene::lblSpecialChallenge, "lblSpecialChallenge", "lblSpecialChallenge", false},
    {&TranslateMenuScene::lblRewardChallenge, "lblRewardChallenge", "lblRewardChallenge", true},
    {&TranslateMenuScene::lblJoinChallenge, "lblJoinChallenge", "lblJoinChallenge", false},
};

}  // namespace

std::span<const TranslateMenuScene::MenuLabel> TranslateMenuScene::Labels() { return kLabels; }

TranslateMenuScene& TranslateMenuScene::AddToScene(engine::Entity& canvas) {
    engine::World& world = canvas.GetWorld();
    const auto existing = canvas.GetComponentsInChildren<engine::ui::Label>(true);
    engine::Entity& holder = world.CreateEntity("MenuLabels", &canvas.GetTransform());
    auto& labels = holder.AddComponent<TranslateMenuScene>();
    for (const MenuLabel& entry : kLabels) {
        engine::ui::Label* found = nullptr;
        for (engine::ui::Label* label : existing) {
            if (label->GetEntity().Name() == entry.name) {
                found = label;
                break;
            }
        }
        if (found == nullptr) {
            found = &world.CreateEntity(std::string(entry.name), &holder.GetTransform())
                         .AddComponent<engine::ui::Label>(std::string(entry.name));
            found->SetRichText(entry.rich);
        }
        labels.*entry.field = found;
    }
    return labels;
}

void TranslateMenuScene::Start() {
    auto& world = GetWorld();
    const LocaleClientState* state = LocaleHooks::Of(world).ClientState.Get();
    const DictionaryText* table = state != nullptr ? state->TextTable() : nullptr;
    if (table == nullptr) {
        world.GetLog().Error("TranslateMenuScene: there is no text table");
        return;
    }
    for (const MenuLabel& label : kLabels) {
        const std::string* text = table->Find(label.id);
        if (text == nullptr) {
            world.GetLog().Error("TranslateMenuScene: the text table has no '{}'; {} and the labels after it keep "
                                 "their texts",
                                 label.id, label.name);
            return;
        }
        engine::ui::Label* widget = (this->*label.field).Get();
        if (widget == nullptr) continue;
        widget->SetText(*text);
        if (label.field == &TranslateMenuScene::lblLocalRank) {
            // The tab shows the player's country, as detected, in every language.
            const CountryDetection* detect = state->CountryLocator();
            widget->SetText(detect != nullptr ? detect->countryName : std::string());
        }
    }
}
