#include "support/BattleEntryFixture.h"

#include "meta/chests/CardUnlockactive.h"
#include "meta/chests/ChestOpenScene.h"
#include "meta/chests/abrirbaus.h"
#include "meta/chests/cardreward.h"
#include "model/stores/SaveData.h"
#include "model/ui/GuiManager.h"
#include "model/ui/GuiSetup.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

using battle_test::BattleEntryTest;
using Zentrik::Common::GameLogic::ChestItem;
using Zentrik::Common::GameLogic::UserRoleKV;

namespace {

// The menu with the shared UI and the game's card base: card 2 is common, 21 rare, 45 epic and
// 1001 legendary. The player owns card 2 (level 1, 3 copies) and card 45.
class ChestOpeningTest : public BattleEntryTest {
protected:
    void SetUp() override {
        BattleEntryTest::SetUp();
        AddClient();
        StepFor(gerenciar_menu1::kArenaCheckDelaySeconds);  // past the hub's arena check and its upload
        On(0, [&] {
            auto* recording = GuiMessages::Of(h.World(0));
            gui_ = &GuiSetup::CreateGuiManager(h.World(0));
            if (auto* gui = dynamic_cast<battle_test::RecordingGui*>(recording)) GuiMessages::Register(h.World(0), *gui);
            auto base = engine::Resources::LoadText("Config/cardbase");
            ASSERT_TRUE(base);
            SaveData::actorBaseContainer() = SaveData::LoadActorBaseXML(base->text);
            auto& roles = *Data(0).User->UserRoles;
            roles.clear();
            roles.push_back(Owned(2, 1, 3));
            roles.push_back(Owned(45, 1, 0));
        });
    }
    static std::shared_ptr<UserRoleKV> Owned(int id, int level, int copies) {
        auto role = std::make_shared<UserRoleKV>();
        role->Base.RoleId = id;
        role->Base.Level = level;
        role->Base.Exp = copies;
        return role;
    }
    abrirbaus& Screen() { return *Hub(0).OpenChestPanel; }
    GuiManager* gui_ = nullptr;
    // Opens `chest` from `previous` with nothing sent so far.
    void Open(std::shared_ptr<ChestItem> chest, const std::string& previous = "menu") {
        Data(0).ChestOpening = std::move(chest);
        Data(0).PreviousScene = previous;
        Server(0).Sent.clear();
        On(0, [&] { Hub(0).OpenChestShow(); });
    }
    // A chest of `kind` with 15 gold and `cards` copies of owned cards only (arena 9 has no list).
    static std::shared_ptr<ChestItem> Chest(int kind, int cards) {
        auto chest = std::make_shared<ChestItem>();
        chest->Base.Type = kind;
        chest->Base.CardValue = cards;
        chest->Base.GoldValueMin = chest->Base.GoldValueMax = 15;
        chest->Base.Arena = 9;
        return chest;
    }
    void Tap() { On(0, [&] { Screen().TabScreen_click(); }); }
    // A free chest of owned cards: its gold, then two card reveals of six copies in all.
    void ExpectGoldThenSixCopies() {
        ASSERT_EQ(Names(), (std::vector<std::string>{"SendGoldGems", "SendUpExpHero", "SendUpExpHero"}));
        int copies = 0;
        for (std::size_t i = 1; i < 3; ++i) copies += std::stoi(Server(0).Sent[i].Args[1]);
        EXPECT_EQ(copies, 6);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& r : Server(0).Sent) out.push_back(r.Name);
        return out;
    }
    float Scale() { return h.World(0).GetTime().TimeScale(); }
    static std::string Text(const engine::Handle<engine::ui::Label>& label) { return label->Text(); }
    std::string CardPanelSound() {
        auto* sound = Screen().CardPanel->GetComponent<engine::audio::AudioSource>();
        return sound->Clip() ? sound->Clip()->name : std::string();
    }
};

// Gold, then two card reveals, each reported one frame after its reveal ended; the summary, then
// the close with the time scale back to 1.
TEST_F(ChestOpeningTest, RevealsAreReportedInOrderAndTheSummaryCloses) {
    ASSERT_TRUE(Hub(0).OpenChestPanel);
    const auto gold = Data(0).User->Base.Gold;
    Open(Chest(7, 6));
    ASSERT_TRUE(Screen().GetEntity().ActiveSelf());
    Tap();
    EXPECT_EQ(Scale(), 1.5f);
    Tap();  // during the reveal: faster
    EXPECT_EQ(Scale(), 6.0f);
    EXPECT_TRUE(Names().empty());
    StepFor(0.5f);
    ASSERT_EQ(Names(), std::vector<std::string>{"SendGoldGems"});
    EXPECT_EQ(Server(0).Sent[0].Args, (std::vector<std::string>{"15", "0"}));
    EXPECT_EQ(Data(0).User->Base.Gold, gold + 15);
    for (int reveal = 0; reveal < 2; ++reveal) {
        Tap();
        StepFor(1.0f);
    }
    ExpectGoldThenSixCopies();
    Tap();
    EXPECT_TRUE(Screen().bshowAllReward);
    EXPECT_TRUE(Screen().RewardPanel->ActiveSelf());
    Tap();
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(Screen().RewardPanel->ActiveSelf());
    EXPECT_FALSE(Screen().ChestItem->ActiveSelf());
    StepFor(1.0f);  // the screen slides out
    EXPECT_FALSE(Screen().GetEntity().ActiveSelf());
    EXPECT_EQ(Names().size(), 3u);
}

// A crown chest's open reply that lands mid-card on a free chest waits: the free chest's two card
// reveals are still credited, and the crown chest opens after the close.
TEST_F(ChestOpeningTest, AChestShownMidOpeningWaitsForTheOpeningToEnd) {
    auto crown = Chest(6, 12);
    crown->Base.GoldValueMin = crown->Base.GoldValueMax = 40;
    Data(0).ChestTower = crown;
    Open(Chest(7, 6));
    Tap();
    StepFor(1.0f);
    Tap();
    StepFor(0.3f);
    On(0, [&] { Hub(0).OpenChestTower(6); });
    EXPECT_TRUE(h.Logged(0, "a chest waits until the one on show is closed"));
    On(0, [&] { Hub(0).OpenChestTower(6); });  // the same chest again is not opened twice
    EXPECT_TRUE(h.Logged(0, "already being opened"));
    StepFor(1.0f);
    Tap();
    StepFor(1.0f);
    ExpectGoldThenSixCopies();
    Tap();
    Tap();  // the close: the crown chest's opening starts
    EXPECT_EQ(Data(0).ChestOpening, crown);
    StepFor(1.0f);
    EXPECT_TRUE(Screen().GetEntity().ActiveSelf());
    Tap();
    StepFor(1.0f);
    ASSERT_EQ(Names().size(), 4u);
    EXPECT_EQ(Server(0).Sent[3].Args, (std::vector<std::string>{"40", "0"}));
}

// An opening entered from the town ends with the town-load request instead of the summary; a
// gold picture that is not named "cardgold" credits nothing.
TEST_F(ChestOpeningTest, ATownOpeningEndsByLoadingTheTown) {
    Open(Chest(7, 6), "BuildCity");
    for (int tap = 0; tap < 4; ++tap) {
        Tap();
        StepFor(1.0f);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"SendGoldGems", "SendUpExpHero", "SendUpExpHero", "SendLoadTown"}));
    EXPECT_FALSE(Screen().bshowAllReward);

    gui_->GoldSprite = engine::Sprite{"UI/Icons/gold", "gold"};
    Open(Chest(7, 6));
    const auto gold = Data(0).User->Base.Gold;
    Tap();
    StepFor(1.0f);
    EXPECT_TRUE(h.Logged(0, "the reward 'gold' is no card"));
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(Data(0).User->Base.Gold, gold);
    EXPECT_TRUE(Screen().ActiveOpen);
}

// The four models: each chest kind shows its own and only its own family of states plays.
TEST_F(ChestOpeningTest, TheKindPicksTheModelAndItsStates) {
    struct Case {
        int kind;
        int model;
        const char* start;
        const char* reopen;
    };
    for (const Case& c : {Case{7, 0, "wooden_start", "wooden_reopen"}, Case{2, 1, "silver_start", "silver_reopen"},
                          Case{6, 2, "magical_start", "magical_reopen"}, Case{5, 3, "golden_start", "golden_reopen"}}) {
        SCOPED_TRACE(c.kind);
        Open(Chest(c.kind, 6));
        auto& screen = Screen();
        ASSERT_EQ(screen.ChestList.size(), 4u);
        EXPECT_EQ(screen.ChestItem.Get(), screen.ChestList[static_cast<std::size_t>(c.model)].Get());
        EXPECT_TRUE(screen.ChestItem->ActiveSelf());
        auto* anim = screen.ChestItem->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->CurrentStateName(), c.start);
        Tap();
        EXPECT_EQ(anim->CurrentStateName(), c.reopen);
        EXPECT_TRUE(screen.bauaberto->ActiveSelf());
        On(0, [&] { screen.Close(); });
        StepFor(0.5f);
    }
    EXPECT_FALSE(h.Logged(0, "_start'"));
    EXPECT_FALSE(h.Logged(0, "_reopen'"));
}

// The gold reveal in a common frame with no bar; an owned common card with its copies bar; a new
// legendary card with "0/1", its sound, its label once credited and its popup.
TEST_F(ChestOpeningTest, RevealsShowTheirRewardAndSound) {
    auto chest = Chest(1, 4);
    chest->Base.Arena = 1;
    Data(0).ListHeroUnlockArena1 = {2};  // owned: no chance of a new card
    chest->Base.LegendaryValue = 0;
    Open(chest);
    auto& s = Screen();
    Tap();
    StepFor(1.2f);
    EXPECT_EQ(s.valorhero, "cardgold");
    EXPECT_EQ(s.card->SpriteName(), "cardgold");
    EXPECT_EQ(s.Rarity->GetSprite(), gui_->RarityCommon);
    EXPECT_EQ(Text(s.ganhos), "x15");
    EXPECT_EQ(Text(s.namehero), "Gold");
    EXPECT_FALSE(s.barra->GetEntity().ActiveSelf());
    EXPECT_TRUE(s.CardPanel->ActiveSelf());
    EXPECT_EQ(CardPanelSound(), "CardGold");

    Data(0).User->UserRoles->resize(1);  // card 2 only
    Tap();
    EXPECT_FALSE(s.CardPanel->ActiveSelf());
    StepFor(1.2f);
    EXPECT_EQ(s.valorhero, "2");
    EXPECT_EQ(s.IDHero, 2);
    EXPECT_EQ(s.type1->Text(), "Common");
    EXPECT_TRUE(s.barra->GetEntity().ActiveSelf());
    EXPECT_EQ(s.barra->MaxValue(), 240.0f);  // copies the level-1 card needs
    EXPECT_EQ(CardPanelSound(), "CardCommon");
    EXPECT_FALSE(s.TextUnlock->ActiveSelf());

    // The second card reveal of a silver chest: a forced legendary the player does not own.
    Data(0).ListHeroLegends = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1001});
    chest->Base.LegendaryValue = 1;
    Tap();
    EXPECT_TRUE(s.bUnlock);
    const int taps = s.iCountTab;
    Tap();  // while a new card is on show: counted, nothing else
    EXPECT_EQ(s.iCountTab, taps + 1);
    EXPECT_EQ(Scale(), 1.5f);
    StepFor(0.1f);
    EXPECT_EQ(Text(s.xpherotx), "0/1");
    EXPECT_EQ(s.CardFly->CurrentStateName(), "animCardUnlock");
    StepFor(0.3f);
    EXPECT_TRUE(s.EffBgUnlockCard->ActiveSelf());
    StepFor(4.0f);
    EXPECT_FALSE(s.EffBgUnlockCard->ActiveSelf());
    EXPECT_EQ(CardPanelSound(), "CardRare");
    EXPECT_TRUE(s.TextUnlock->ActiveSelf());
    EXPECT_EQ(Server(0).Named("SendRequireCard").size(), 1u);
    auto* popup = s.unlockCard.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->HeroesImg->GetEntity().ActiveSelf());
    EXPECT_EQ(popup->HeroesImg->SpriteName(), "1001");
    EXPECT_EQ(popup->RarityImg->GetSprite(), gui_->RarityLegendary);
}

// The summary fills one tile per reward, gold first, the same card once; the first tile comes in
// 1.2 s of game time after the summary, each further one 0.15 s later.
TEST_F(ChestOpeningTest, SummaryTilesComeInOneAfterAnother) {
    Open(Chest(5, 0));
    auto& s = Screen();
    s.Roll.TotalCardOpen = 0;
    s.iCountTab = 1;
    s.Roll.ListRewardGet = {{0, 40}, {2, 5}, {1001, 1}, {21, 2}, {45, 1}, {46, 1},
                            {47, 1},  {48, 1}, {50, 1},   {51, 1},  {52, 1}, {53, 1}};
    s.Roll.listUnlockNew = {1001};
    Tap();
    ASSERT_TRUE(s.bshowAllReward);
    ASSERT_GE(s.listRewardGo.size(), 12u);
    auto info = [&](int i) { return s.listRewardGo[static_cast<std::size_t>(i)]->GetComponent<cardreward>(); };
    auto anim = [&](int i) { return s.listRewardGo[static_cast<std::size_t>(i)]->GetComponent<engine::Animator>(); };
    EXPECT_EQ(info(0)->Quantity->Text(), "x40");
    EXPECT_EQ(info(0)->Icon->SpriteName(), "cardgold");
    EXPECT_EQ(info(0)->Rarity->GetSprite(), gui_->RarityCommon);
    EXPECT_EQ(info(1)->Quantity->Text(), "x5 ");
    EXPECT_EQ(info(2)->Quantity->Text(), "x1 (New)");
    EXPECT_EQ(info(2)->Rarity->GetSprite(), gui_->RarityLegendary);
    EXPECT_EQ(info(3)->Icon->SpriteName(), "21");
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(anim(i)->Enabled()) << i;

    StepFor(1.15f);
    EXPECT_EQ(s.indexflash, 0);
    StepFor(0.1f);
    EXPECT_EQ(s.indexflash, 1);
    EXPECT_TRUE(anim(0)->Enabled());
    EXPECT_EQ(anim(0)->CurrentStateName(), "Show");
    StepFor(1.55f);  // 1.6 s after the first tile
    EXPECT_EQ(s.indexflash, 11);
    StepFor(0.1f);
    EXPECT_EQ(s.indexflash, 12);
    EXPECT_TRUE(anim(11)->Enabled());
}

// The scene "ChestOpen" opens the chest it is handed as it starts and goes back to the scene
// that handed it over once the screen has closed.
TEST_F(ChestOpeningTest, TheChestOpenSceneOpensAndReturns) {
    Data(0).ChestOpening = Chest(7, 6);
    Data(0).PreviousScene = std::string("menu");
    On(0, [&] { h.World(0).GetScenes().LoadScene(chestopenscene::SceneName); });
    StepFor(0.1f);
    ASSERT_EQ(Scene(0), "ChestOpen");
    auto* screen = Find<abrirbaus>(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetEntity().ActiveSelf());
    Server(0).Sent.clear();
    for (int tap = 0; tap < 5; ++tap) {
        On(0, [&] { screen->TabScreen_click(); });
        StepFor(1.0f);
        if (Scene(0) != "ChestOpen") break;
    }
    auto names = Names();
    ASSERT_GE(names.size(), 3u);  // the menu's own start requests follow
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"SendGoldGems", "SendUpExpHero", "SendUpExpHero"}));
    EXPECT_EQ(Scene(0), "menu");
}

}  // namespace
