#pragma once

#include "battle/entry/BattleEntry.h"
#include "battle/entry/Load_battleInvite.h"
#include "battle/entry/load_battle1.h"
#include "battle/entry/modotreino.h"
#include "battle/entry/procurarusuarios.h"
#include "client/InstallClient.h"
#include "client/MenuScenes.h"
#include "meta/hub/MenuPageSnap.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClientFactory.h"
#include "model/state/GuiMessages.h"
#include "net/NetSettings.h"
#include "platform/core/Entity.h"
#include "platform/core/Settings.h"
#include "platform/realtime/RoomView.h"
#include "social/ChatClan.h"
#include "support/RecordingGameServerClient.h"
#include "support/RoomHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace battle_test {

// Toasts and boxes written down instead of shown.
class RecordingGui : public engine::Component, public GuiMessages {
public:
    RecordingGui() = default;
    RecordingGui(const RecordingGui&) = default;
    std::vector<std::string> Toasts;
    void LoadMsg(const std::string& text) override { Toasts.push_back(text); }
    void LoadMsgError(const std::string& text) override { Toasts.push_back(text); }
    // Boxes as "text|title|method|ok|close".
    std::vector<std::string> Boxes;
    engine::Entity* LoadMsgBox(const std::string& text, const std::string& title, engine::Entity*,
                               const std::string& method, bool ok, bool close) override {
        Boxes.push_back(text + "|" + title + "|" + method + "|" + (ok ? "ok" : "-") + "|" + (close ? "close" : "-"));
        return nullptr;
    }
    void SetCountDown(engine::Entity&, int, engine::Entity*, const std::string&) override {}
};

class Factory final : public GameServerClientFactory {
public:
    std::shared_ptr<testing_support::RecordingGameServerClient> Client;
    std::shared_ptr<GameServerClient> Make(engine::ScreenRef<GameServerClientContext>) override {
        Client = std::make_shared<testing_support::RecordingGameServerClient>();
        return Client;
    }
};

// Clients of the menu side by side on one room service: each World has its own data folder, a
// recording game-server client, a player "nick<i>" with user id 100 + i, the client installed with
// stub battle scenes, and starts in "menu".
class BattleEntryTest : public ::testing::Test {
protected:
    ~BattleEntryTest() override {
        for (auto& folder : folders_) {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    }

    // Adds a client in the scene "menu", connected to the master server; returns its index.
    int AddClient(std::vector<std::pair<std::string, std::string>> settings = {}) {
        int i = h.AddWorld();
        engine::World& world = h.World(i);
        std::random_device seed;
        auto folder = std::filesystem::temp_directory_path() /
                      ("game-battle-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(folder);
        folders_.push_back(folder);
        world.GetSettings().Set(std::string(engine::setting::DataFolder), folder.string());
        // The menu connects the room layer to the data host's address at the master server's port.
        world.GetSettings().Set(std::string(setting::DataHostBaseUrl), "http://in-process-master/data");
        for (auto& [k, v] : settings) world.GetSettings().Set(k, v);
        engine::World::Scope scope(world);
        InstallClient(world);
        auto factory = std::make_shared<Factory>();
        factories_.push_back(factory);
        GameServerClientFactory::Install(world, factory);
        auto& guiObject = world.CreateEntity("RecordingGui");
        auto& gui = guiObject.AddComponent<RecordingGui>();
        GuiMessages::Register(world, gui);
        world.DontDestroyOnLoad(guiObject);
        guis_.push_back(&gui);
        for (const char* stub : {"gameplay1PVP", "gameplay2PVP", "gameplay3PVP", "gameplayAI", "gameplaySkill",
                                 "gameplayConquest"}) {
            world.GetScenes().RegisterScene(stub, [](engine::World&) {});
        }
        world.GetScenes().LoadScene(menuscenes::MenuScene);
        world.Step(RoomHarnessFrame());
        DataManager& data = Data(i);
        data.User->SetId(100 + i);
        data.User->Base.NickName = "nick" + std::to_string(i);
        data.User->Base.Level = 3 + i;
        data.User->Base.VictoryPoint = 200 + i;
        data.User->Base.ArenaSelect = 1;
        data.User->Base.TutorStep = 6;
        EXPECT_TRUE(h.StepUntil([&] { return h.Client(i).IsConnectedAndReady() && Hub(i).InLobby(); }));
        StepFor(gerenciar_menu1::kFirstPageDelaySeconds + 0.1f);  // past the hub's opening page
        Server(i).Sent.clear();  // the menu's start requests (the selected deck)
        return i;
    }
    static float RoomHarnessFrame() { return test_support::RoomHarness::kFrame; }

    template <typename T>
    T* Find(int i) {
        engine::World::Scope scope(h.World(i));
        for (engine::Entity* root : h.World(i).RootEntities()) {
            if (T* c = root->GetComponentInChildren<T>(true)) return c;
        }
        return nullptr;
    }
    DataManager& Data(int i) {
        engine::World::Scope scope(h.World(i));
        return *DataManager::Instance();
    }
    gerenciar_menu1& Hub(int i) { return *Find<gerenciar_menu1>(i); }
    procurarusuarios& Lobby(int i) { return *Find<procurarusuarios>(i); }
    modotreino& Training(int i) { return *Find<modotreino>(i); }
    Load_battleInvite& Friendly(int i) { return *Find<Load_battleInvite>(i); }
    ChatClan& Chat(int i) { return *Find<ChatClan>(i); }
    testing_support::RecordingGameServerClient& Server(int i) { return *factories_.at(static_cast<std::size_t>(i))->Client; }
    std::vector<std::string>& Toasts(int i) { return guis_.at(static_cast<std::size_t>(i))->Toasts; }
    std::vector<std::string>& Boxes(int i) { return guis_.at(static_cast<std::size_t>(i))->Boxes; }
    std::string Scene(int i) { return h.World(i).GetScenes().ActiveSceneName(); }

    // Runs `call` with World i current.
    template <typename F>
    void On(int i, F&& call) {
        engine::World::Scope scope(h.World(i));
        call();
    }
    // Steps for `seconds` of game time.
    void StepFor(float seconds) {
        int frames = static_cast<int>(seconds / RoomHarnessFrame() + 0.5f);
        for (int f = 0; f < frames; ++f) h.StepAll();
    }

    test_support::RoomHarness h;

private:
    std::vector<std::filesystem::path> folders_;
    std::vector<std::shared_ptr<Factory>> factories_;
    std::vector<RecordingGui*> guis_;
};

}  // namespace battle_test
