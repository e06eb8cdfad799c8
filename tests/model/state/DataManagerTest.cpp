/*
 * Follows the client-state object from creation through its first frame, scene changes, pausing
 * and logging out. Creation fills the card lists and a placeholder player, while the server client
 * and the shop's cards appear only on the first frame, so each test picks MakeDataManager or
 * StartedDataManager by what it needs. What the object did is read from the fixture's recording
 * client, captured context and log lines. Scene loads are followed by a world step before their
 * result is checked.
 */
#include "model/state/ClientStateFixture.h"

#include "locale/LocaleHooks.h"
#include "model/state/GameServerClient.h"
#include "model/stores/SaveData.h"
#include "platform/realtime/RoomClient.h"

#include <algorithm>

namespace {

using Ids = std::vector<std::int32_t>;

class DataManagerStart : public ClientStateTest {};

TEST_F(DataManagerStart, CreationSetsTheCardListsPoolsAndPlaceholderPlayer) {
    auto& data = MakeDataManager();

    EXPECT_EQ(DataManager::Instance(), &data);
    EXPECT_EQ(world_->GetTime().TargetFrameRate(), 60);
    EXPECT_EQ(data.TabDeck, 1);
    ASSERT_EQ(data.ListAllCardInGame.size(), 48u);
    EXPECT_EQ(data.ListCardShop, data.ListAllCardInGame);
    for (std::int32_t missing : {20, 22, 25, 27, 39, 43, 44, 49, 62, 1000, 1009}) {
        EXPECT_EQ(std::count(data.ListAllCardInGame.begin(), data.ListAllCardInGame.end(), missing), 0) << missing;
    }
    EXPECT_EQ(data.ListAllCardInGame.front(), 1);
    // With 20 left out, ids 1 to 19 take indexes 0 to 18, so 21 lands at index 19.
    EXPECT_EQ(data.ListAllCardInGame[19], 21);
    EXPECT_EQ(data.ListAllCardInGame.back(), 1008);
    EXPECT_EQ(data.ListHeroUnlockArena1, (Ids{1, 2, 3, 26, 5, 6, 7, 8}));
    EXPECT_EQ(data.ListHeroUnlockArena2, (Ids{9, 10, 11, 60, 13, 14, 15, 16}));
    EXPECT_EQ(data.ListHeroUnlockArena3, (Ids{17, 18, 19, 21, 4, 40, 41, 42}));
    EXPECT_EQ(data.ListHeroUnlockArena4, (Ids{45, 46, 47, 48, 50, 51, 52, 53}));

    // The placeholder's cards are the very list the client keeps of unlocked cards.
    ASSERT_TRUE(data.User);
    EXPECT_EQ(data.User->UserRoles, data.ListCardUnlock);
    ASSERT_EQ(data.ListCardUnlock->size(), 18u);
    // Role ids start at 1 and list indexes at 0. The placeholder's level equals its role id, so
    // role 18 is at level 18.
    for (std::int32_t i = 1; i <= 18; ++i) {
        auto& role = (*data.ListCardUnlock)[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(role->Base.RoleId, i);
        EXPECT_EQ(role->Base.Level, i);
        EXPECT_EQ(role->Base.Slot, 0);
    }
    EXPECT_EQ(data.User->Base.NickName, "");
    EXPECT_EQ(data.User->Base.Team, "team");

    EXPECT_EQ(SaveData::challengeData()->dateTimeNext, "");
    EXPECT_TRUE(data.EventGuild && data.EventGuild->empty());
    EXPECT_EQ(data.DictionaryTexts->CurLanguage, "English");
    ASSERT_TRUE(data.countryDetect);
    EXPECT_EQ(data.countryDetect->countryCode, "XX");  // no geo-IP service configured here
    ASSERT_TRUE(LocaleHooks::Of(*world_).ClientState);
    // The hook must hand out the very object this client state owns, so the pointers are compared.
    EXPECT_EQ(LocaleHooks::Of(*world_).ClientState->CountryLocator(), data.countryDetect.Get());
    EXPECT_EQ(data.PlayMode, 1);
    EXPECT_EQ(data.iModePvP, 1);
    EXPECT_EQ(data.KingHealth, 2200);
    EXPECT_EQ(data.QueenHealth, 1500);
    EXPECT_TRUE(data.bTestFPS);
    EXPECT_FALSE(data.NetControl);  // made on the first frame
    EXPECT_FALSE(data.ListCardInShop);
    // Creation does not build the rarity lists; LoadRarityList does.
    EXPECT_FALSE(data.ListHeroRares);
}

// Only "true" and "1" switch it on. A value that is neither yes nor no in a known form, such as
// "yes", leaves it off and logs an error.
TEST_F(DataManagerStart, ThePartnerSignInIsASettingThatIsOffUnlessSetTrue) {
    struct Case {
        const char* value;  // null: not set
        bool on;
        bool refused;
    };
    // The order matters. Settings stay in the world from pass to pass, so the unset case must come
    // first; log lines stay too, so the refused value must come last or later cases would find its
    // error.
    for (const Case& c : {Case{nullptr, false, false}, Case{"true", true, false}, Case{"1", true, false},
                          Case{"false", false, false}, Case{"0", false, false}, Case{"yes", false, true}}) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "not set");
        if (c.value != nullptr) world_->GetSettings().Set(std::string(setting::UseSDKJRB), c.value);
        // A new object each pass, so that the current value is read again.
        auto& data = MakeDataManager();
        EXPECT_EQ(data.UseSDKJRB, c.on);
        EXPECT_EQ(Logged("the setting UseSDKJRB is 'yes'", engine::LogLevel::Error), c.refused);
    }
}

TEST_F(DataManagerStart, FirstFrameConnectsANewClientAndDrawsTheShopCards) {
    auto& data = StartedDataManager();

    ASSERT_EQ(clientsMade_, 1);
    EXPECT_EQ(data.NetControl, client_);
    EXPECT_EQ(client_->ConnectCount, 1);
    EXPECT_EQ(client_->ConnectedTo, "game.example.test:6530/DOVidav");
    // The client reads the zone and the clan id from this object.
    ASSERT_TRUE(context_);
    // Both values are changed after the client was made. Reading the new ones through the context
    // shows that it looks them up on each request and holds no copy.
    data.MyZone.Bytes[3] = 9;
    data.User->Base.ClanID = 44;
    EXPECT_EQ(context_->RequestZone().Bytes[3], 9);
    EXPECT_EQ(context_->RequestClanID(), 44);

    ASSERT_TRUE(data.ListCardInShop);
    ASSERT_EQ(data.ListCardInShop->size(), 4u);
    // The shop offers the first four cards of the shuffled pool, in pool order.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ((*data.ListCardInShop)[i]->Base.RoleId, data.ListCardShop[i]);
    // Reshuffling the shop pool leaves the game's card list in its order.
    auto sorted = data.ListCardShop;
    // Sorting a copy back to the game's list proves that the shuffle lost and doubled no card.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, data.ListAllCardInGame);
    // This relies on the shuffle not giving back the starting order, which is next to impossible
    // with 48 cards.
    EXPECT_NE(data.ListCardShop, data.ListAllCardInGame);

    // Kept across scene loads.
    world_->GetScenes().RegisterScene("menu", [](engine::World&) {});
    world_->GetScenes().LoadScene("menu");
    world_->Step(0.016f);
    EXPECT_EQ(DataManager::Instance(), &data);
    // One more frame after the scene change, so that a repeated first-frame connect would show in
    // the count.
    world_->Step(0.016f);
    EXPECT_EQ(client_->ConnectCount, 1);  // connected once, never again
}

TEST_F(DataManagerStart, EachNewObjectMakesItsOwnClient) {
    StartedDataManager();
    // Holding the first client keeps it alive, so its address cannot be reused and the comparison
    // below means something.
    auto first = client_;
    auto& second = StartedDataManager();
    EXPECT_EQ(clientsMade_, 2);
    EXPECT_NE(first, client_);
    EXPECT_EQ(second.NetControl, client_);
    EXPECT_EQ(DataManager::Instance(), &second);
}

TEST_F(DataManagerStart, WithoutFactoryOrHostTheStartIsLoggedNotACrash) {
    // Replaces the fixture's factory with none. It has to happen before the first frame, which is
    // when the client is requested.
    GameServerClientFactory::Install(*world_, nullptr);
    auto& data = StartedDataManager();
    EXPECT_FALSE(data.NetControl);
    EXPECT_TRUE(Logged("no game-server client is registered", engine::LogLevel::Error));
    // The shop's cards are drawn even though no client could be made.
    EXPECT_EQ(data.ListCardInShop->size(), 4u);
    // Senders that go through the client state skip the missing client.
    data.SetRoleToSlot(1, 3);
    data.GetClanLog();

    // Cleared so that the host message checked below can only come from what follows.
    lines_.clear();
    GameServerClientFactory::Install(*world_, std::make_shared<RecordingFactory>(*this));
    world_->GetSettings().Set(std::string(setting::GameServerHost), "");
    auto& other = StartedDataManager();
    EXPECT_EQ(other.NetControl, client_);
    // An empty host still yields a client, but Connect is never called on it.
    EXPECT_EQ(client_->ConnectCount, 0);
    EXPECT_TRUE(Logged("GameServerHost is not set", engine::LogLevel::Error));
}

TEST_F(DataManagerStart, PausingOnlyInAPvpBattleLeavesDisconnectsAndReturnsToLogin) {
    auto& data = StartedDataManager();
    // The battle room: an offline room, entered again before each case.
    auto& room = engine::realtime::RoomClient::Of(*world_);
    room.SetOfflineMode(true);
    auto& scenes = world_->GetScenes();
    for (const char* name : {"Login", "menu", "BuildCity", "gameplayAI", "gameplayConquest", "gameplay1PVP",
                             "gameplay2PVP", "gameplay3PVP", "gameplay4PVP"}) {
        scenes.RegisterScene(name, [](engine::World&) {});
    }
    struct Case {
        const char* scene;
        bool paused;
        bool leaves;
    };
    // gameplayAI and gameplayConquest show that a battle scene alone is not enough; only the four
    // PVP scenes react. The resumed gameplay2PVP case shows that the pause itself is needed too.
    for (const Case& c : {Case{"gameplayAI", true, false}, Case{"gameplayConquest", true, false},
                          Case{"menu", true, false}, Case{"BuildCity", true, false},
                          Case{"gameplay2PVP", false, false}, Case{"gameplay2PVP", true, true},
                          Case{"gameplay1PVP", true, true}, Case{"gameplay3PVP", true, true},
                          Case{"gameplay4PVP", true, true}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.paused ? " paused" : " resumed"));
        scenes.LoadScene(c.scene);
        world_->Step(0.016f);
        ASSERT_EQ(scenes.ActiveSceneName(), c.scene);
        // A case that stays leaves the room open for the next one, so a room is created only after
        // a case that left it, or at the start.
        if (!room.InRoom()) {
            ASSERT_TRUE(room.CreateRoom("battle", {}));
            world_->Step(0.016f);
        }
        ASSERT_TRUE(room.InRoom());
        // The counter runs on across all cases, so each one checks the difference.
        int disconnectsBefore = client_->DisconnectCount;
        world_->SetApplicationPaused(c.paused);
        // Gives the leave and the load of Login a frame to take effect before they are checked.
        world_->Step(0.016f);
        EXPECT_EQ(!room.InRoom(), c.leaves);
        EXPECT_EQ(client_->DisconnectCount - disconnectsBefore, c.leaves ? 1 : 0);
        EXPECT_EQ(scenes.ActiveSceneName(), c.leaves ? "Login" : c.scene);
        // Resumes the application, so that the next paused case is a real change from running to
        // paused.
        world_->SetApplicationPaused(false);
    }
    EXPECT_EQ(DataManager::Instance(), &data);
}

TEST_F(DataManagerStart, WritesALineWhenTheRoomLayerReachesItsMasterServer) {
    StartedDataManager();
    engine::realtime::RoomClient::Of(*world_).SetOfflineMode(true);
    // Switching to offline mode writes nothing by itself; the line appears during the next step.
    EXPECT_FALSE(Logged("Connected to master room", engine::LogLevel::Info));
    world_->Step(0.016f);
    EXPECT_TRUE(Logged("Connected to master room", engine::LogLevel::Info));
}

// An id without an entry comes back as its own text, with a warning in the log, so a caller always
// gets something to show.
TEST_F(DataManagerStart, TranslateTextLooksUpTheCurrentLanguageAndNamesMissingIds) {
    auto& data = MakeDataManager();
    EXPECT_EQ(data.TranslateText("AverageElixir"), "Average Elixir");
    EXPECT_EQ(data.TranslateText("short"), "short");  // a row of two cells is no entry
    EXPECT_TRUE(Logged("no text 'short'", engine::LogLevel::Warning));
    EXPECT_EQ(data.TranslateText("NoSuchId"), "NoSuchId");

    data.DictionaryTexts->SetLanguage("Vietnam");
    EXPECT_EQ(data.TranslateText("ConnectLost"), "Mat ket noi");
    // A table left empty by a failed load still answers every lookup soundly.
    EXPECT_THROW(data.DictionaryTexts->SetLanguage("Klingon"), TextTableError);
    EXPECT_EQ(data.TranslateText("ConnectLost"), "ConnectLost");
}

TEST_F(DataManagerStart, LogOutByNameLoadsLogin) {
    auto& data = StartedDataManager();
    world_->GetScenes().RegisterScene("Login", [](engine::World&) {});
    // The method is found by its name as text, so renaming it would still compile and fail only
    // here at run time.
    EXPECT_EQ(data.CallMethod("LogOutJRB"), engine::CallResult::Called);
    world_->Step(0.016f);
    EXPECT_EQ(world_->GetScenes().ActiveSceneName(), "Login");
}

}  // namespace
