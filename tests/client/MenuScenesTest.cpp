/*
 * Drives one client through the menu scenes and checks the state they leave behind: battle flags
 * cleared, the client online and in the lobby, reply screens registered, sound sources present and
 * fixed labels filled. Each test adds its client first, and runs the menu's code through On for
 * that client, stepping the harness wherever a scene change or a connection takes time.
 */
#include "support/BattleEntryFixture.h"

#include "locale/TranslateMenuScene.h"
#include "model/audio/AudioManager.h"
#include "platform/ui/Label.h"

using battle_test::BattleEntryTest;

class MenuScenesTest : public BattleEntryTest {};

// "load_menu" leads to "menu"; the menu's start clears the battle flags and connects the room layer
// to its master server, which puts the menu in the lobby.
TEST_F(MenuScenesTest, LoadMenuLeadsToAMenuThatClearsTheBattleAndConnects) {
    AddClient();
    DataManager& data = Data(0);
    // Every flag checked below is set first, so that finding it false shows the menu cleared it
    // and not that it was never raised.
    data.PlayPvP = data.TranningMode = data.FriendlyMode = data.ConquestMode = data.IsChallengeMode = true;
    data.bTestSkill = data.ReplayMode = data.PlayerAI_PvP = true;
    data.InfoPlayerTeamList.push_back(TeamInfo{"x", 1, 1, "Player", 1});
    // Starting offline makes the later wait meaningful: the menu itself has to switch the client
    // back before it can reach the lobby.
    On(0, [&] { h.Client(0).SetOfflineMode(true); });
    On(0, [&] { h.World(0).GetScenes().LoadScene(menuscenes::LoadMenuScene); });
    ASSERT_TRUE(h.StepUntil([&] { return Scene(0) == "load_menu"; }, 5));
    ASSERT_TRUE(h.StepUntil([&] { return Scene(0) == "menu" && !h.Client(0).OfflineMode() && Hub(0).InLobby(); }, 200));
    EXPECT_FALSE(h.Client(0).OfflineMode());
    EXPECT_FALSE(data.PlayPvP || data.TranningMode || data.FriendlyMode || data.ConquestMode || data.IsChallengeMode ||
                 data.bTestSkill || data.ReplayMode || data.PlayerAI_PvP);
    EXPECT_TRUE(data.InfoPlayerTeamList.empty());
    EXPECT_TRUE(Hub(0).InLobby());
    EXPECT_EQ(ReplyScreens::Of(h.World(0)).ClanChat.Get(), static_cast<screens::ClanChat*>(&Chat(0)));
    EXPECT_EQ(ReplyScreens::Of(h.World(0)).MenuHub.Get(), static_cast<screens::MenuHub*>(&Hub(0)));
}

TEST_F(MenuScenesTest, TheSoundHolderHasThePanelsSources) {
    AddClient();
    On(0, [&] {
        AudioManager* audio = AudioManager::instance();
        ASSERT_NE(audio, nullptr);
        for (auto* source : {&audio->soundClick1, &audio->bgMusic, &audio->bgLookingOpp, &audio->sndStartMatch}) {
            EXPECT_NE(source->Get(), nullptr);
        }
    });
}

// Entries are ignored while one is under way.
TEST_F(MenuScenesTest, OneEntryAtATime) {
    AddClient();
    On(0, [&] {
        // Both calls run with no step between them, so the training click falls while the first
        // entry is still under way. An online room and a hidden training panel show that only the
        // first took effect.
        Hub(0).JoinPlayMode(1);
        Hub(0).TrainingClick();
    });
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }, 200));
    EXPECT_FALSE(h.Client(0).OfflineMode());
    EXPECT_FALSE(Training(0).GetEntity().ActiveSelf());
}

// The menu's fixed labels are the scene's own and take their texts when the menu starts.
TEST_F(MenuScenesTest, TheFixedLabelsAreLabelledFromTheTextTable) {
    AddClient();
    TranslateMenuScene* labels = Find<TranslateMenuScene>(0);
    ASSERT_NE(labels, nullptr);
    for (const auto& entry : TranslateMenuScene::Labels()) {
        // The table holds pointers to members, so one loop can read each label reference from the
        // scene's component and name the entry that fails.
        engine::ui::Label* label = (labels->*entry.field).Get();
        ASSERT_NE(label, nullptr) << entry.name;
        EXPECT_EQ(label->GetEntity().Name(), entry.name);
        EXPECT_EQ(label->RichText(), entry.rich) << entry.name;
    }
    EXPECT_EQ(labels->LblMainShopBtn->Text(), "Shop");
    EXPECT_EQ(labels->lblJoinChallenge->Text(), "Join");
}
