#include "support/BattleEntryFixture.h"

#include "meta/hub/MenuDates.h"
#include "meta/hub/MenuPageSnap.h"
#include "meta/rewards/JournalCanvas.h"
#include "meta/shop/GoldGemEffect.h"
#include "model/ui/UISay.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/WallClock.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"

using battle_test::BattleEntryTest;

namespace {

struct Say {
    std::vector<std::string> Lines;
    std::string Speaker;
    bool Left;
    bool operator==(const Say&) const = default;
};

}  // namespace

class MenuHubTest : public BattleEntryTest {
protected:
    // Loads "menu" again and steps `seconds`; the hub's start calls and the requests sent are
    // written down in order from the load on.
    void Restart(float seconds = 0.1f) {
        trace.clear();
        Server(0).Sent.clear();
        seen_ = 0;
        int sink = h.World(0).GetLog().AddSink([this](engine::LogLevel, std::string_view text) {
            if (text.rfind("menu start: ", 0) != 0) return;
            Flush();
            trace.push_back(std::string(text.substr(12)));
        });
        On(0, [&] { h.World(0).GetScenes().LoadScene(menuscenes::MenuScene); });
        StepFor(seconds);
        Flush();
        h.World(0).GetLog().RemoveSink(sink);
    }
    void Flush() {
        auto& sent = Server(0).Sent;
        for (; seen_ < sent.size(); ++seen_) trace.push_back("send " + sent[seen_].Name);
    }
    std::vector<Say> Dialogue() {
        std::vector<Say> out;
        for (auto& entry : Hub(0).UISayPanel->ListContent) {
            out.push_back({entry.contents, entry.sprite ? entry.sprite->path : std::string(), entry.Left});
        }
        return out;
    }
    bool Shown(const engine::Handle<engine::Entity>& e) { return e.Get() != nullptr && e->ActiveSelf(); }
    std::string Text(const char* id) {
        engine::World::Scope scope(h.World(0));
        return Data(0).TranslateText(id);
    }

    std::vector<std::string> trace;

private:
    std::size_t seen_ = 0;
};

// Every start: the clan log only in a clan (when the hub wakes), the later areas' operations in
// their order, and the selected deck once.
TEST_F(MenuHubTest, StartRunsItsStepsInOrderAndSendsTheDeckOnce) {
    AddClient();
    for (int clan : {0, 12}) {
        SCOPED_TRACE(clan);
        Data(0).User->Base.ClanID = clan;
        Data(0).User->Base.LevelRank = 0;
        Restart();
        std::vector<std::string> expected{"openAchivement", "collection tiles", "first page", "UpdateChestTower",
                                          "SetCardAppear",  "LoadCardJoinBattle", "ShowChest", "LoadChestShop",
                                          "CheckUnlockArena", "InitPrices", "TabDeck_click", "send SendSelectDeck",
                                          "CheckElixir"};
        if (clan != 0) expected.insert(expected.begin(), "send SendGetClanLog");
        // The clan page starts in the same frame: without a clan it asks for the guilds list.
        if (clan == 0) expected.push_back("send SendSearchClan");
        EXPECT_EQ(trace, expected);
        EXPECT_EQ(Data(0).TabDeck, 1);
        if (clan == 0) {
            EXPECT_EQ(Hub(0).Clantxt->Text(), "No Guild");
        }
    }
    auto& room = h.Client(0);
    EXPECT_EQ(room.MasterAddress(), "in-process-master:5055");
    EXPECT_EQ(room.AppId(), "");
    EXPECT_EQ(room.AppVersion(), "");
    EXPECT_EQ(room.NickName(), "nick0");
    EXPECT_EQ(Hub(0).nameusertx->Text(), "nick0");
    EXPECT_EQ(Hub(0).VictoryTropyTxt->Text(), "200");
}

// The prompts by tutorial step; at step 3 they follow a town-defence alert of the same start.
TEST_F(MenuHubTest, PromptsByTutorialStep) {
    AddClient();
    struct Case {
        int Step;
        bool Alert;
        std::vector<Say> Expected;
        engine::Handle<engine::Entity> gerenciar_menu1::* Object;
    };
    auto two = [&](const char* a, const char* b) {
        return std::vector<Say>{{{Text(a)}, "Say/18", true}, {{Text(b)}, "Say/7", false}};
    };
    std::vector<Say> alertThenBuild{{{Text("AlertAttack")}, "Say/18", true}};
    for (auto& s : two("TutorialBuild1", "TutorialBuild2")) alertThenBuild.push_back(s);
    const std::vector<Case> cases{
        {0, true, two("TutorialBegin", "TutorialBattle"), &gerenciar_menu1::TranningStep},
        {3, true, alertThenBuild, &gerenciar_menu1::TrainningBuild},
        {4, false, two("TutorialConquest1", "TutorialConquest2"), &gerenciar_menu1::TrainningConquest},
        {6, true, {{{Text("AlertAttack")}, "Say/18", true}}, nullptr},
        {5, false, two("TutorialSelectHero1", "TutorialSelectHero2"), &gerenciar_menu1::Hand},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Step);
        Data(0).User->Base.TutorStep = c.Step;
        Data(0).ListBattleTown.clear();
        if (c.Alert) {
            LogTown raid;
            raid.Checked = "No";
            raid.Mode = "defense";
            Data(0).ListBattleTown.push_back(raid);
        }
        Restart(1.5f);
        EXPECT_EQ(Dialogue(), c.Expected);
        if (c.Object != nullptr) {
            EXPECT_TRUE(Shown(Hub(0).*c.Object));
        }
    }
    // Step 5: on the Deck page, the hand under the second hero tile.
    EXPECT_EQ(Hub(0).GetPageCur(), 1);
    EXPECT_EQ(Hub(0).Hand->GetTransform().Parent(), &Hub(0).ListCardCollects[1]->GetTransform());
    EXPECT_EQ(Hub(0).Hand->GetTransform().LocalPosition(), glm::vec3(-54, -100, 0));
}

// Which page buttons move the strip, by tutorial step; an open friendly row blocks them all.
TEST_F(MenuHubTest, PageButtonsFollowTheTutorialStep) {
    AddClient();
    using Go = void (gerenciar_menu1::*)();
    const std::array<Go, 5> buttons{&gerenciar_menu1::GotoPageShop, &gerenciar_menu1::GotoPageBattleDeck,
                                    &gerenciar_menu1::GotoPageMain, &gerenciar_menu1::GotoPageClan,
                                    &gerenciar_menu1::GotoPageTivi};
    const std::vector<std::pair<int, std::array<bool, 5>>> cases{
        {0, {false, false, true, false, false}},
        {4, {false, false, true, false, false}},
        {5, {false, true, false, false, false}},
        {6, {true, true, true, true, true}},
    };
    for (const auto& [step, allowed] : cases) {
        for (int page = 0; page < 5; ++page) {
            SCOPED_TRACE(testing::Message() << "step " << step << " page " << page);
            Data(0).User->Base.TutorStep = step;
            On(0, [&] { Hub(0).snapper->SetPage(page == 2 ? 3 : 2); });
            int before = Hub(0).GetPageCur();
            On(0, [&] { (Hub(0).*buttons[static_cast<std::size_t>(page)])(); });
            StepFor(1.0f);
            EXPECT_EQ(Hub(0).GetPageCur(), allowed[static_cast<std::size_t>(page)] ? page : before);
        }
    }
    On(0, [&] { Chat(0).SetOwnFriendlyItem(Find<BattleFriendlyItem>(0)); });
    ASSERT_NE(Chat(0).mBattleFriendlyItem(), nullptr);
    On(0, [&] { Hub(0).snapper->SetPage(2); });
    On(0, [&] { Hub(0).GotoPageShop(); });
    StepFor(1.0f);
    EXPECT_EQ(Hub(0).GetPageCur(), 2);
}

// The first page after a start: the Tivi page back from a challenge, and the flag cleared.
TEST_F(MenuHubTest, AChallengeReturnOpensTheTiviPage) {
    AddClient();
    Data(0).IsChallengeMode = true;
    Restart(0.1f);
    EXPECT_EQ(Hub(0).GetPageCur(), 2);
    EXPECT_FALSE(Data(0).IsChallengeMode);
    StepFor(1.0f);
    EXPECT_EQ(Hub(0).GetPageCur(), 4);
}

TEST_F(MenuHubTest, TowerBadgesAndTheGoldOfTheLastBattle) {
    AddClient();
    On(0, [&] { engine::PlayerPrefs::SetInt("KillTowers", 2); });
    Data(0).GoldRewardWIn = 150;
    Data(0).User->Base.Gold = 1000;
    Restart(0.9f);
    EXPECT_FALSE(Shown(Hub(0).TowerSkill1));
    EXPECT_EQ(Data(0).User->Base.Gold, 1000);
    StepFor(0.16f);
    EXPECT_TRUE(Shown(Hub(0).TowerSkill1));
    EXPECT_FALSE(Shown(Hub(0).TowerSkill2));
    EXPECT_EQ(Data(0).User->Base.Gold, 850);  // the counter drops, the coins bring it back
    StepFor(0.2f);
    EXPECT_TRUE(Shown(Hub(0).TowerSkill2));
    StepFor(2.0f);
    EXPECT_FALSE(Shown(Hub(0).TowerSkill3));
    EXPECT_EQ(Data(0).User->Base.Gold, 1000);
    On(0, [&] { EXPECT_EQ(engine::PlayerPrefs::GetInt("KillTowers", -1), 0); });
    EXPECT_FALSE(Shown(Hub(0).UserLvlUpPanel));

    // No tower: no gold effect; a level-up alone still shows its notice.
    On(0, [&] { engine::PlayerPrefs::SetInt("LvlUp", 1); });
    Data(0).User->Base.Level = 7;
    Restart(1.5f);
    EXPECT_EQ(Data(0).User->Base.Gold, 1000);
    EXPECT_TRUE(Shown(Hub(0).UserLvlUpPanel));
    EXPECT_EQ(Hub(0).UserLvlUpPanel->Find("Text")->GetComponent<engine::ui::Label>()->Text(), "Level 7!");
    On(0, [&] { EXPECT_EQ(engine::PlayerPrefs::GetInt("LvlUp", -1), 0); });
}

TEST_F(MenuHubTest, PlayEntriesOneAtATimeAndARefusedSearchComesBack) {
    AddClient();
    // A skill test while an entry is under way only raises the flag.
    On(0, [&] {
        Hub(0).TrainingClick();
        Hub(0).TestSkillClick();
    });
    EXPECT_TRUE(Data(0).bTestSkill);
    EXPECT_TRUE(Hub(0).waitForJoinMatch());
    EXPECT_TRUE(Hub(0).MainPageAnim->IsInState("MainOut"));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }, 200));
    EXPECT_EQ(Hub(0).MainPageAnim->PlayCount(), 2);  // "MainShow" on the first page, "MainOut" once

    // Off the master server the search does not open: the page comes back and the entry is free.
    Restart(0.5f);
    Hub(0).SetInLobby(false);
    On(0, [&] { Hub(0).JoinPlayMode(1); });
    StepFor(0.9f);
    EXPECT_FALSE(Lobby(0).GetEntity().ActiveSelf());
    EXPECT_TRUE(Hub(0).MainPageAnim->IsInState("MainShow"));
    EXPECT_FALSE(Hub(0).waitForJoinMatch());
    EXPECT_TRUE(h.Logged(0, "the search does not open"));
}

// The achievements canvas outlives the menu scene; each menu start gives it that menu's camera.
TEST_F(MenuHubTest, TheAchievementsCanvasDrawsThroughEachMenusMainCamera) {
    AddClient();
    auto* journal = Plaudo::JournalCanvas::Instance(h.World(0));
    ASSERT_NE(journal, nullptr);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        if (start > 0) Restart();
        engine::Camera* camera = engine::Camera::Main(h.World(0));
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(Plaudo::JournalCanvas::Instance(h.World(0)), journal);
        EXPECT_EQ(journal->worldCamera.Get(), camera);
    }
}

// The Battle page's button is the 1 vs 1 search, as the hub's JoinPlayMode(1).
TEST_F(MenuHubTest, TheBattleButtonStartsTheOneVersusOneSearch) {
    AddClient();
    Data(0).iModePvP = 3;
    engine::Entity* battle = Hub(0).HorScreen->Find("Pages/MainPage/BattleBtn");
    ASSERT_NE(battle, nullptr);
    On(0, [&] { battle->GetComponent<engine::ui::Button>()->Press(); });
    EXPECT_TRUE(Hub(0).waitForJoinMatch());
    EXPECT_TRUE(Hub(0).MainPageAnim->IsInState("MainOut"));
    StepFor(0.9f);
    EXPECT_TRUE(Lobby(0).GetEntity().ActiveSelf());
    EXPECT_EQ(Data(0).iModePvP, 1);
}

// Five parts of total / 6 and the remainder last; the counter pulses only on a credit.
TEST_F(MenuHubTest, FlyInsCreditSixParts) {
    AddClient();
    struct Case {
        int Total;
        std::vector<std::int64_t> Gold;  // the counter after each arrival
        int Pulses;
    };
    const std::vector<Case> cases{
        {100, {16, 32, 48, 64, 80, 100}, 6},
        {5, {0, 0, 0, 0, 0, 5}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Total);
        Data(0).User->Base.Gold = c.Total;
        int pulses = Hub(0).AnimGoldGet->PlayCount();
        On(0, [&] { Hub(0).GoldGetShow(0.0f, glm::vec3(0.0f), c.Total); });
        EXPECT_EQ(Data(0).User->Base.Gold, 0);
        auto* effect = Find<GoldGemEffect>(0);
        ASSERT_NE(effect, nullptr);
        std::vector<std::int64_t> seen;
        for (int i = 0; i < GoldGemEffect::kPieces; ++i) {
            On(0, [&] { effect->DoneEffect(); });
            seen.push_back(Data(0).User->Base.Gold);
        }
        EXPECT_EQ(seen, c.Gold);
        EXPECT_EQ(Hub(0).AnimGoldGet->PlayCount() - pulses, c.Pulses);
        StepFor(0.04f);
        EXPECT_EQ(Find<GoldGemEffect>(0), nullptr);
    }
}

// Credits in flight go only to the record they were taken from; an effect switched off early
// gives the rest at once.
TEST_F(MenuHubTest, FlyInsAfterAReplyAndWhenSwitchedOff) {
    AddClient();
    Data(0).User->Base.Gold = 100;
    On(0, [&] { Hub(0).GoldGetShow(0.0f, glm::vec3(0.0f), 100); });
    auto* effect = Find<GoldGemEffect>(0);
    On(0, [&] { effect->DoneEffect(); });
    auto reply = std::make_shared<Zentrik::Common::GameLogic::UserGameKV>(*Data(0).User);
    reply->Base.Gold = 500;  // the server's count, the gain included
    Data(0).User = reply;
    for (int i = 1; i < GoldGemEffect::kPieces; ++i) On(0, [&] { effect->DoneEffect(); });
    EXPECT_EQ(Data(0).User->Base.Gold, 500);
    StepFor(0.04f);

    Data(0).User->Base.Gold = 100;
    Data(0).User->Base.Gems = 60;
    On(0, [&] { Hub(0).GemsGetEnable(0.0f, Hub(0).posGemInit(), 60); });
    EXPECT_EQ(Data(0).User->Base.Gems, 0);
    EXPECT_EQ(Data(0).User->Base.Gold, 100);
    effect = Find<GoldGemEffect>(0);
    On(0, [&] {
        effect->DoneEffect();
        effect->DoneEffect();
    });
    EXPECT_EQ(Data(0).User->Base.Gems, 20);
    On(0, [&] { effect->GetEntity().SetActive(false); });
    EXPECT_EQ(Data(0).User->Base.Gems, 60);
}

TEST_F(MenuHubTest, FreeChestClock) {
    AddClient();
    On(0, [&] { engine::PlayerPrefs::DeleteKey("TimeFreeChest"); });
    // On a whole second, so that the stored date (to the second) is 30 minutes ahead exactly.
    auto& clock = h.World(0).GetWallClock();
    auto second = engine::TimeSpan::TicksPerSecond;
    clock.SetUtcNowTicks(clock.UtcNowTicks() / second * second);
    Restart(0.9f);
    EXPECT_EQ(Hub(0).TimeChestFree->Text(), "29 : 59");
    EXPECT_FALSE(Shown(Hub(0).chestfreeliberado));
    h.World(0).GetWallClock().Advance(30 * 60 + 1);
    StepFor(0.04f);
    EXPECT_EQ(Hub(0).TimeChestFree->Text(), Text("Get"));
    EXPECT_TRUE(Shown(Hub(0).chestfreeliberado));
    EXPECT_EQ(Hub(0).contador, 2);

    // A stored text that does not parse is set anew, as on a first run.
    On(0, [&] { engine::PlayerPrefs::SetString("TimeFreeChest", "soon"); });
    clock.SetUtcNowTicks(clock.UtcNowTicks() / second * second);
    Restart(0.9f);
    EXPECT_TRUE(h.Logged(0, "does not parse"));
    EXPECT_EQ(Hub(0).TimeChestFree->Text(), "29 : 59");
    On(0, [&] { EXPECT_TRUE(MenuDates::Read("TimeFreeChest").has_value()); });
}

// The header, with a level past the end of the level table.
TEST_F(MenuHubTest, HeaderShowsCardsAndExperience) {
    AddClient();
    auto& base = Data(0).User->Base;
    base.Exp = 130;
    base.Level = 2;
    StepFor(0.04f);
    EXPECT_EQ(Hub(0).xptx->Text(), "130/720");
    EXPECT_EQ(Hub(0).barraxp->MaxValue(), 720.0f);
    base.Level = 40;
    StepFor(0.04f);
    EXPECT_EQ(Hub(0).xptx->Text(), "130");
    EXPECT_EQ(Hub(0).barraxp->Value(), Hub(0).barraxp->MaxValue());
    EXPECT_EQ(Hub(0).TotalCardCollect->Text(), std::to_string(Data(0).User->UserRoles->size()) + "/54");
}

// The end of the deck tutorial: 1 s, step 6 sent and the Battle page; 2 s later the client alone
// goes back to step 0 with the strip locked.
TEST_F(MenuHubTest, TheDeckTutorialEndsOnTheBattlePage) {
    AddClient();
    Data(0).User->Base.TutorStep = 5;
    Restart(1.5f);
    ASSERT_EQ(Hub(0).GetPageCur(), 1);
    Server(0).Sent.clear();
    On(0, [&] { Hub(0).CallMethod("goPageBattle"); });
    StepFor(0.9f);
    EXPECT_TRUE(Server(0).Named("SendUpdateTutorial").empty());
    StepFor(0.2f);
    EXPECT_EQ(Server(0).Named("SendUpdateTutorial"),
              (std::vector<testing_support::SentRequest>{{"SendUpdateTutorial", {"6"}}}));
    EXPECT_EQ(Data(0).User->Base.TutorStep, 6);
    EXPECT_FALSE(Shown(Hub(0).Hand));
    EXPECT_TRUE(Shown(Hub(0).TutorialBattle) && Shown(Hub(0).TranningPvP));
    EXPECT_EQ(Dialogue(), (std::vector<Say>{{{Text("TutorialPvP")}, "Say/7", false}}));
    EXPECT_TRUE(Hub(0).ScrollMain->Horizontal());
    StepFor(2.0f);
    EXPECT_EQ(Hub(0).GetPageCur(), 2);
    EXPECT_EQ(Data(0).User->Base.TutorStep, 0);
    EXPECT_FALSE(Hub(0).ScrollMain->Horizontal());
}

// The shop jumps slide the content after 0.5 s, also when the page button refuses; moving to the
// shop page replays the shop's show state, and the page highlight follows the strip.
TEST_F(MenuHubTest, ShopJumpsAndTheSnappersAdditions) {
    AddClient();
    auto* content = Hub(0).contentShop.Get();
    for (int step : {6, 0}) {
        SCOPED_TRACE(step);
        Data(0).User->Base.TutorStep = step;
        On(0, [&] { Hub(0).snapper->SetPage(3); });
        content->GetTransform().SetLocalPosition({5, 0, 0});
        On(0, [&] { Hub(0).GotoGem(); });
        StepFor(0.4f);
        EXPECT_EQ(content->GetTransform().LocalPosition().y, 0.0f);
        StepFor(4.0f);
        EXPECT_NEAR(content->GetTransform().LocalPosition().y, gerenciar_menu1::kShopGemY, 1.0f);
        EXPECT_EQ(content->GetTransform().LocalPosition().x, 5.0f);
        EXPECT_EQ(Hub(0).GetPageCur(), step == 6 ? 0 : 3);
    }
    auto& snap = *Hub(0).snapper;
    auto* shopAnim = snap.ShopAnimator.Get();
    int plays = shopAnim->PlayCount();
    On(0, [&] { snap.GoToPage(0); });
    EXPECT_EQ(shopAnim->PlayCount(), plays + 1);
    EXPECT_TRUE(shopAnim->IsInState("CardShopShow"));
    StepFor(0.04f);
    glm::vec3 highlight = snap.Highlight->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(highlight.x, snap.Strip->GetTransform().LocalPosition().x / -45.0f - 42.0f);
    EXPECT_EQ(highlight.z, 1.0f);
}

TEST_F(MenuHubTest, LoadMenuWaitsThenLoadsInTheBackground) {
    AddClient();
    On(0, [&] { h.World(0).GetScenes().LoadScene(menuscenes::LoadMenuScene); });
    StepFor(1.4f);
    EXPECT_EQ(Scene(0), "load_menu");
    ASSERT_TRUE(h.StepUntil([&] { return Scene(0) == "menu"; }, 100));
}

// Sharing marks the battle in the history when it is there, and sends the request in any case.
TEST_F(MenuHubTest, SharingABattle) {
    AddClient();
    auto log = std::make_shared<Zentrik::Common::GameLogic::BattleLogNew>();
    log->SetId(41);
    Data(0).User->ListBattleLog = Zentrik::Common::NewList<Zentrik::Common::GameLogic::BattleLogNew>();
    Data(0).User->ListBattleLog->push_back(log);
    for (int id : {41, 42}) {
        Hub(0).IDBattleShare = id;
        On(0, [&] { Hub(0).SendShareBattle(); });
    }
    EXPECT_EQ(log->Base.share, 1);
    EXPECT_EQ(Server(0).Named("SendShareBattle"), (std::vector<testing_support::SentRequest>{
                                                       {"SendShareBattle", {"41"}}, {"SendShareBattle", {"42"}}}));
}

// Losing the room layer: a box without buttons, titled "Warning"; the hub does not reconnect.
TEST_F(MenuHubTest, LosingTheRoomLayerShowsABox) {
    AddClient();
    ASSERT_TRUE(h.CutOff(0));
    ASSERT_TRUE(h.StepUntil([&] { return !Boxes(0).empty(); }));
    EXPECT_EQ(Boxes(0), (std::vector<std::string>{Text("ConnectLost") + "|Warning|msg|-|-"}));
    StepFor(0.5f);
    EXPECT_FALSE(h.Client(0).IsConnected());
}
