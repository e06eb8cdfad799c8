/*
 * Runs the old chest, shop, first-run, reward and reveal screens in a stepped world and judges
 * them by preferences, gems, log lines and the active scene. The screens pass state to each other
 * through preference keys, so the tests seed those keys before the component or scene that reads
 * them starts. Delays are counted in frames of fixed length, while the chest's hour comes from a
 * wall clock that the fixture sets by hand.
 */
#include "model/state/ClientStateFixture.h"

#include "meta/legacy/ger_chest.h"
#include "meta/legacy/gerenciarloja.h"
#include "meta/legacy/lodageral.h"
#include "meta/legacy/cardliberado.h"
#include "meta/legacy/liberar_hero.h"
#include "meta/legacy/LegacyScenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DateTime.h"
#include "platform/core/Entity.h"
#include "platform/core/WallClock.h"
#include "platform/storage/Preferences.h"

using engine::PlayerPrefs;

class LegacyScreensTest : public ClientStateTest {
protected:
    // No zone offset is applied: the local ticks are stored as UTC, and the chest test counts on
    // reading the same hour back.
    void SetLocalNow(const engine::DateTime& local) {
        world_->Slot<engine::WallClock>().SetUtcNowTicks(local.Ticks());
    }
    // A slot 3 screen started at that time; whether its free chest is ready.
    bool StartChestAt(const engine::DateTime& local) {
        SetLocalNow(local);
        auto& screen = world_->CreateEntity("Slot");
        auto& chest = screen.AddComponent<ger_chest>();
        chest.slot = 3;
        auto& ready = world_->CreateEntity("FreeReady", &screen.GetTransform());
        // Hidden before the chest starts, so finding it active after the step proves that the
        // chest turned it on.
        ready.SetActive(false);
        chest.chestfreeliberado = &ready;
        chest.bauaparece = &world_->CreateEntity("Chest", &screen.GetTransform());
        world_->Step(0.016f);
        // Read before the screen is destroyed; the step after that lets the removal finish, so the
        // next start does not meet this one.
        bool shown = ready.ActiveSelf();
        world_->Destroy(screen);
        world_->Step(0.016f);
        return shown;
    }
};

// Only the hour of day is compared with the last start's.
TEST_F(LegacyScreensTest, FreeChestIsReadyWhenTheHourOfDayChanged) {
    // Elapsed time plays no part: 13:50 to 14:05 is only 15 minutes but goes from hour 13 to 14
    // and is ready, while 14:05 to 14:10 the next day is over 24 hours but stays at hour 14 and is
    // not.
    struct Case {
        engine::DateTime First, Then;
        bool Ready;
    };
    const std::vector<Case> cases{
        {{2026, 5, 1, 13, 50, 0}, {2026, 5, 1, 14, 5, 0}, true},
        {{2026, 5, 1, 14, 5, 0}, {2026, 5, 1, 14, 40, 0}, false},
        {{2026, 5, 1, 23, 59, 0}, {2026, 5, 2, 0, 0, 0}, true},
        {{2026, 5, 1, 14, 5, 0}, {2026, 5, 2, 14, 10, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Then.ToString());
        // The row before leaves its hour in this key; without the delete the first start would be
        // compared with it.
        PlayerPrefs::DeleteKey("hor13");
        EXPECT_TRUE(StartChestAt(c.First));  // no hour noted yet
        PlayerPrefs::SetInt("net_minuto", 20);
        EXPECT_EQ(StartChestAt(c.Then), c.Ready);
        EXPECT_EQ(PlayerPrefs::GetString("hor13"), std::to_string(c.Then.Hour()));
        // 2400 is what is left of an hour at minute 20, in seconds: (60 - 20) * 60. The 20 comes
        // from "net_minuto", not from the clock, whose minutes in the two rows that are not ready
        // are 40 and 10.
        EXPECT_EQ(PlayerPrefs::GetFloat("tempo3"), c.Ready ? 0.0f : 2400.0f);
        EXPECT_EQ(PlayerPrefs::GetInt("slot3"), 2);
    }
}

TEST_F(LegacyScreensTest, GemShopPaysOnTheClientOnly) {
    auto& data = StartedDataManager();
    auto& shopObject = world_->CreateEntity("Shop");
    auto& shop = shopObject.AddComponent<gerenciarloja>();
    auto& notice = world_->CreateEntity("alerta", &shopObject.GetTransform());
    notice.SetActive(false);
    shop.alerta = &notice;
    auto& sound = shopObject.AddComponent<engine::audio::AudioSource>();
    shop.click = &sound;
    world_->Step(0.016f);

    // One gem short of the price: nothing is taken and, unlike compra1 below, no notice appears.
    // Exactly 1000000 is enough and leaves 0.
    data.User->Base.Gems = 999999;
    shop.scret();
    EXPECT_EQ(data.User->Base.Gems, 999999);
    EXPECT_FALSE(notice.ActiveSelf());
    data.User->Base.Gems = 1000000;
    shop.scret();
    EXPECT_EQ(data.User->Base.Gems, 0);

    int plays = sound.PlayCount();
    data.User->Base.Gems = 5000;
    // Takes all 5000 gems and marks card 4 with a 3, without playing the click sound; the next
    // purchase then finds 0 gems and raises the notice.
    shop.compra3();
    EXPECT_EQ(sound.PlayCount(), plays);
    EXPECT_EQ(PlayerPrefs::GetInt("codigo_hero4"), 3);
    EXPECT_EQ(data.User->Base.Gems, 0);
    shop.compra1();
    EXPECT_TRUE(notice.ActiveSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("codigo_hero16"), 0);
    // A client that was never created also counts as nothing sent, and the null test has to come
    // first.
    EXPECT_TRUE(client_ == nullptr || client_->Sent.empty());
}

TEST_F(LegacyScreensTest, FirstRunScreenSeedsAndRoutesByTheTutorialFlag) {
    world_->GetScenes().RegisterScene("menu", [](engine::World&) {});
    world_->GetScenes().RegisterScene("first", [](engine::World& w) { w.CreateEntity("Load").AddComponent<lodageral>(); });
    struct Case {
        int Tutor, Tutor2;
        bool Menu;
    };
    for (const Case& c : {Case{0, 0, false}, Case{2, 1, true}}) {
        SCOPED_TRACE(c.Tutor);
        // Both the preferences and the log outlive a round, so the first run's seeds and its
        // gameplayAI line would otherwise show up in the second.
        PlayerPrefs::DeleteAll();
        lines_.clear();
        // A 0 in the row leaves the key absent, as on a first start, instead of storing a zero.
        if (c.Tutor != 0) PlayerPrefs::SetInt("tutor", c.Tutor);
        if (c.Tutor2 != 0) PlayerPrefs::SetInt("tutor2", c.Tutor2);
        world_->GetScenes().LoadScene("first");
        for (int f = 0; f < 30; ++f) world_->Step(0.02f);  // 0.6 s
        EXPECT_EQ(PlayerPrefs::GetInt("tutor"), c.Tutor == 0 ? 1 : c.Tutor);
        EXPECT_EQ(PlayerPrefs::GetInt("tutor2"), 1);
        // Rewritten every frame while the flags hold: set A always, set B only on the first run.
        PlayerPrefs::SetInt("codigo_hero45", 0);
        PlayerPrefs::SetInt("sok3", 0);
        world_->Step(0.02f);
        EXPECT_EQ(PlayerPrefs::GetInt("codigo_hero45"), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("hitpoint26"), 30);
        EXPECT_EQ(PlayerPrefs::GetInt("sok3"), c.Menu ? 0 : 14);
        EXPECT_EQ(PlayerPrefs::GetInt("codigo_hero21"), c.Menu ? 0 : 2);
        // 400 frames of 0.02 s add 8 s to the 0.62 s already run. The first run then asks for
        // gameplayAI, seen here as a log line, while "first" stays the active scene.
        for (int f = 0; f < 400; ++f) world_->Step(0.02f);  // past 7.5 s
        EXPECT_EQ(world_->GetScenes().ActiveSceneName(), c.Menu ? "menu" : "first");
        EXPECT_EQ(PlayerPrefs::GetString("usuario"), c.Menu ? "" : "Fox");
        EXPECT_EQ(Logged("Load scene gameplayAI"), !c.Menu);
    }
}

// A kind-4 tile marks the reward as pending and stays; the watcher grants it at 100 victory points.
TEST_F(LegacyScreensTest, TowerTileMarksAHeroRewardThatFollowsAtOneHundredVictoryPoints) {
    auto& data = StartedDataManager();
    world_->GetScenes().RegisterScene("hero", [](engine::World&) {});
    data.User->Base.TowerPoint = 30;
    data.User->Base.VictoryPoint = 99;
    auto& screen = world_->CreateEntity("Screen");
    auto& tile = screen.AddComponent<cardliberado>();
    tile.tipo = 4;
    // Equal to the tower points set above, so the tile opens at the goal itself and not only
    // beyond it.
    tile.meta = 30;
    tile.numberslot = 7;
    screen.AddComponent<liberar_hero>();
    PlayerPrefs::SetInt("slot7", 2);
    world_->Step(0.02f);
    tile.abrir();
    for (int f = 0; f < 20; ++f) world_->Step(0.02f);
    // 2 means the reward is pending. At 99 victory points it stays so through 0.4 s of frames; at
    // 100 the watcher sets it to 1 and loads "hero".
    EXPECT_EQ(PlayerPrefs::GetInt("receptor"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("slot7"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("primeira1"), 0);
    EXPECT_NE(world_->GetScenes().ActiveSceneName(), "hero");

    data.User->Base.VictoryPoint = 100;
    for (int f = 0; f < 30; ++f) world_->Step(0.02f);
    EXPECT_EQ(PlayerPrefs::GetInt("primeira1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("receptor"), 1);
    EXPECT_EQ(world_->GetScenes().ActiveSceneName(), "hero");
    // This world has no menu hub, which costs a warning but does not stop the scene change.
    EXPECT_TRUE(Logged("no menu hub", engine::LogLevel::Warning));
}

TEST_F(LegacyScreensTest, RevealScreensGoBackToTheMenuAfterFiveSeconds) {
    // Lists the picture before the data manager and the scene start, so that card 12 resolves to a
    // sprite, named "12" without its folder.
    WriteResource("sprites.json", R"({"sprites": ["cards/12"]})");
    auto& data = StartedDataManager();
    world_->GetScenes().RegisterScene("menu", [](engine::World&) {});
    legacyscenes::RegisterLegacyScenes(*world_);
    data.User->Base.NextCardLegendary = 12;
    PlayerPrefs::SetInt("slot55", 4);
    world_->GetScenes().LoadScene("hero2");
    for (int f = 0; f < 10; ++f) world_->Step(0.02f);
    EXPECT_EQ(PlayerPrefs::GetInt("slot55"), 0);
    auto* card = world_->Find("Canvas/card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetComponent<engine::ui::Image>()->SpriteName(), "12");
    // 250 frames are 5.0 s, on top of the 0.2 s above, so the five seconds are over with a small
    // margin.
    for (int f = 0; f < 250; ++f) world_->Step(0.02f);
    EXPECT_EQ(world_->GetScenes().ActiveSceneName(), "menu");

    world_->GetScenes().LoadScene("bauouro");
    world_->Step(0.02f);
    // The back button does not wait for the timer: one frame later the menu is active.
    world_->Find("Canvas/voltar")->GetComponent<engine::ui::Button>()->Press();
    world_->Step(0.02f);
    EXPECT_EQ(world_->GetScenes().ActiveSceneName(), "menu");
}
