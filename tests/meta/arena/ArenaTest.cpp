/*
 * Checks how trophies move a player between arenas, how an arena is chosen, and how the arena page
 * shows cards and scrolls. The tests write trophies and arena numbers straight into the user's
 * base record, start the hub so that its delayed arena check runs, then read back the record, the
 * requests recorded by the fake server and the hub's widgets. StartHub clears the recorded
 * requests partway through, so counts taken after it cover the arena check and not the hub's own
 * start.
 */
#include "support/BattleEntryFixture.h"

#include "meta/arena/gerenciar_arenas.h"
#include "meta/shop/ShopMgr.h"
#include "model/records/ChestItem.h"
#include "model/records/CardBase.h"
#include "model/state/Journal.h"
#include "model/stores/SaveData.h"
#include "model/ui/CardInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using battle_test::BattleEntryTest;
using Zentrik::Common::GameLogic::UserBase;
using Zentrik::Common::GameLogic::UserRoleKV;

class ArenaTest : public BattleEntryTest {
protected:
    void SetUp() override {
        AddClient();
        // Arena changes are written into the chest records and the tests read them back, so each
        // one that is null gets an empty record here; existing ones are kept.
        if (!Data(0).ChestTime) Data(0).ChestTime = std::make_shared<Zentrik::Common::GameLogic::ChestItem>();
        for (auto* chest : {&Data(0).ChestGreen, &Data(0).ChestPure, &Data(0).ChestGold, &Data(0).ChestTower}) {
            if (!*chest) *chest = std::make_shared<Zentrik::Common::GameLogic::ChestItem>();
        }
    }

    // Starts the hub again and lets its arena check run.
    void StartHub() {
        On(0, [&] { h.World(0).GetScenes().LoadScene(menuscenes::MenuScene); });
        StepFor(0.1f);
        // Cleared once the scene is up but before the check is due, so Count sees just what the
        // check sends. Each call starts a new window, which is why callers add up counts over
        // several starts.
        Server(0).Sent.clear();
        StepFor(gerenciar_menu1::kArenaCheckDelaySeconds);
    }
    int Count(const std::string& name) { return static_cast<int>(Server(0).Named(name).size()); }
    float Achievement(int id) {
        // The journal is read through a static call, so the client's world must be made current
        // first.
        engine::World::Scope scope(h.World(0));
        return Plaudo::Journal::GetAchievementValue(id);
    }
    UserBase& Base() { return Data(0).User->Base; }
    gerenciar_arenas& Page() { return *Find<gerenciar_arenas>(0); }
};

// Rising and falling differ. 1000 trophies at arena 1 climb to 4 in a single start, with one
// message and one achievement per arena gained. 250 trophies at arena 4 fall one arena per start,
// so one start ends at 3 and three starts end at 1. The edge lies at 300: 300 unlocks arena 2, 299
// loses it. A stored arena of 0 ends just as 1 does, with a single message.
TEST_F(ArenaTest, CheckMovesTheArenaByTrophies) {
    struct Case {
        int Trophies, Arena;
        int Starts;
        int ExpectedArena;
        int Messages;  // sub-code 75 over all starts
        std::string Text;
        std::array<float, 3> Achievements;  // 7, 8, 9 gained
    };
    const std::vector<Case> cases{
        {300, 1, 1, 2, 1, "Unlock Arena", {1, 0, 0}},
        {299, 2, 1, 1, 1, "Return to Arena", {0, 0, 0}},
        {1000, 1, 1, 4, 3, "Unlock Arena", {1, 1, 1}},
        {250, 4, 1, 3, 1, "Return to Arena", {0, 0, 0}},
        {250, 4, 3, 1, 3, "Return to Arena", {0, 0, 0}},
        {650, 3, 1, 3, 0, "", {0, 0, 0}},
        {300, 0, 1, 2, 1, "Unlock Arena", {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Trophies << " at " << c.Arena << " x" << c.Starts);
        On(0, [&] {
            // All cases share one client, so achievements won by an earlier row are reset; the
            // gain is then measured against the values read just below.
            for (int id : {7, 8, 9}) Plaudo::Journal::SetValue(id, 0, false);
        });
        std::array<float, 3> before{Achievement(7), Achievement(8), Achievement(9)};
        Base().VictoryPoint = c.Trophies;
        Base().ArenaUnlock = c.Arena;
        Base().ArenaSelect = 1;
        int messages = 0, saves = 0;
        for (int s = 0; s < c.Starts; ++s) {
            StartHub();
            messages += Count("SendUnlockNextArena");
            saves += Count("SendUpdateAchive");
        }
        EXPECT_EQ(Base().ArenaUnlock, c.ExpectedArena);
        // The check moves the unlocked arena but leaves the selected one alone, even when the
        // player climbs to 4.
        EXPECT_EQ(Base().ArenaSelect, 1);
        // Without a move the chest's arena is not compared, as it may still hold the value from an
        // earlier case.
        if (c.Messages > 0) {
            EXPECT_EQ(Data(0).ChestTime->Base.Arena, c.ExpectedArena);
        }
        EXPECT_EQ(messages, c.Messages);
        // The journal goes to the server on every run, after a return too.
        EXPECT_EQ(saves, c.Starts);
        for (int a = 0; a < 3; ++a) EXPECT_EQ(Achievement(7 + a) - before[static_cast<std::size_t>(a)], c.Achievements[static_cast<std::size_t>(a)]);
        // Fetched after the last start, because each scene load builds a new hub; the panel
        // therefore tells of the last start's move.
        auto& hub = Hub(0);
        EXPECT_EQ(hub.ArenaUnlock->ActiveSelf(), c.Messages > 0);
        if (c.Messages > 0) {
            EXPECT_EQ(hub.ArenaUnlockTx->Text(), c.Text);
            EXPECT_EQ(hub.IndexArenaUnlock, c.ExpectedArena);
            // The two fallbacks differ on purpose: with neither a sprite nor a picture path, ""
            // against "?" fails instead of passing as equal.
            EXPECT_EQ(hub.IconArenaUnlock->GetSprite() ? hub.IconArenaUnlock->GetSprite()->path : "",
                      hub.ArenaPicture(c.ExpectedArena).value_or("?"));
        }
    }
}

TEST_F(ArenaTest, AnyArenaButtonSelectsTheHighestArenaReached) {
    // 650 trophies fit arena 3, so the check in StartHub changes nothing and the test begins from
    // a known arena.
    Base().VictoryPoint = 650;
    Base().ArenaUnlock = 3;
    Base().ArenaSelect = 1;
    StartHub();
    On(0, [&] { Hub(0).OpenUnlockArena(); });
    StepFor(0.1f);
    Server(0).Sent.clear();
    // The button of arena 1 is pressed, yet arena 3 is selected: the highest arena reached counts,
    // not the button.
    On(0, [&] { Page().selectarena1(); });
    StepFor(0.1f);
    EXPECT_EQ(Base().ArenaSelect, 3);
    for (auto* chest : {&Data(0).ChestGreen, &Data(0).ChestPure, &Data(0).ChestGold, &Data(0).ChestTower}) {
        EXPECT_EQ((*chest)->Base.Arena, 3);
    }
    // The shop redrew its chests after the templates changed.
    engine::World::Scope scope(h.World(0));
    EXPECT_EQ(ShopMgr::Instance()->ArenaChestGreen->Text(), "Arena 3");
    // Exactly one request, since the list was emptied after the page opened; it carries the arena
    // selected, not the one pressed.
    ASSERT_EQ(Server(0).Sent.size(), 1u);
    EXPECT_EQ(Server(0).Sent[0], (testing_support::SentRequest{"SendSelectArena", {"3"}}));
    EXPECT_EQ(Hub(0).namearena->Text(), Data(0).TranslateText("ArenaName3"));
    EXPECT_FALSE(Hub(0).arenas_tela->ActiveSelf());
    EXPECT_TRUE(Hub(0).telabatle->ActiveSelf());
    // Shown again, the page highlights the arena played in.
    On(0, [&] { Hub(0).chamartelaarena(); });
    StepFor(0.1f);
    // The highlights are indexed from 0, so arena 3 is k == 2 and the other three must be off.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Page().brilho[static_cast<std::size_t>(k)]->ActiveSelf(), k == 2);
}

TEST_F(ArenaTest, PageShowsOwnedCardsInColourAndGlidesUpToTheArena) {
    Base().ArenaUnlock = 3;
    Base().VictoryPoint = 650;
    StartHub();
    // The player owns card 9 of arena 2, none of its others.
    On(0, [&] {
        // Gives every card id of the four arena lists a record, so the page finds one for each
        // tile it draws, owned or not.
        auto cards = std::make_shared<ActorBaseContainer>();
        for (const auto* list : {&Data(0).ListHeroUnlockArena1, &Data(0).ListHeroUnlockArena2, &Data(0).ListHeroUnlockArena3,
                                 &Data(0).ListHeroUnlockArena4}) {
            for (int id : *list) {
                auto card = std::make_shared<CardBase>();
                card->id = id;
                card->RarityDesc = "common";
                cards->actors.push_back(card);
            }
        }
        SaveData::actorBaseContainer() = cards;
        auto role = std::make_shared<UserRoleKV>();
        role->Base.RoleId = 9;
        role->Base.Level = 2;
        Data(0).User->UserRoles->clear();
        Data(0).User->UserRoles->push_back(role);
    });
    auto& hub = Hub(0);
    // An odd x and a y of 0: the glide may change y alone, and the x is checked again at the end.
    hub.ContentArena->GetTransform().SetLocalPosition({5.0f, 0.0f, 1.0f});
    On(0, [&] { hub.chamartelaarena(); });
    EXPECT_FALSE(hub.telabatle->ActiveSelf());
    auto& page = Page();
    const auto& arena2 = page.ListCardFoundArena[1];
    ASSERT_EQ(arena2.size(), 8u);
    // Read before any further step, so opening the page must fill the tiles itself. Owned card 9
    // uses the sprite "9"; card 10, not owned, uses the variant with an "a" added.
    EXPECT_EQ(arena2[0]->GetComponent<CardInfo>()->Icon->SpriteName(), "9");
    EXPECT_EQ(arena2[1]->GetComponent<CardInfo>()->Icon->SpriteName(), "10a");
    StepFor(0.4f);
    // The glide waits before it starts, so after 0.4 s the content has not moved.
    EXPECT_EQ(hub.ContentArena->GetTransform().LocalPosition().y, 0.0f);
    float last = 0.0f;
    for (int f = 0; f < 200; ++f) {
        h.StepAll();
        float y = hub.ContentArena->GetTransform().LocalPosition().y;
        // Each frame may hold or raise the content but not lower it, which rules out overshooting
        // and coming back.
        EXPECT_GE(y, last);
        last = y;
    }
    // The glide closes in on 90 and need not land on it exactly: after 200 frames anything above
    // 89 and up to 90 will do.
    EXPECT_GT(last, 89.5f - 0.5f);
    EXPECT_LE(last, 90.0f);
    EXPECT_EQ(hub.ContentArena->GetTransform().LocalPosition().x, 5.0f);
    // Arenas 2 and 3 show unlocked, arena 4 still locked.
    EXPECT_TRUE(page.aren1->ActiveSelf());
    EXPECT_TRUE(page.aren2->ActiveSelf());
    EXPECT_FALSE(page.aren3->ActiveSelf());
    EXPECT_TRUE(page.aren3pb->ActiveSelf());

    // Content already above the target stays where it is.
    hub.ContentArena->GetTransform().SetLocalPosition({0.0f, 120.0f, 0.0f});
    // The content now stands at 120, above the target of 90. The glide works upwards only, so
    // opening the page again must not pull it down.
    On(0, [&] { hub.chamartelaarena(); });
    StepFor(1.0f);
    EXPECT_EQ(hub.ContentArena->GetTransform().LocalPosition().y, 120.0f);
}
