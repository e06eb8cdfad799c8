/*
 * Gives each client-state test its own world on temporary folders, plus a log and a server client
 * that the test can inspect. The constructor prepares files and settings before it builds the
 * world, then hooks the log and installs the factory; the destructor takes the world down before
 * deleting the files. A DataManager is made only on request, either just created or stepped
 * through its first frame. When it asks the factory for a client, the factory leaves both the
 * client and the context it was given in the fixture's members.
 */
#pragma once

#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "model/state/GameServerClientFactory.h"
#include "platform/core/World.h"
#include "support/RecordingGameServerClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// A World with its own data and resources folders, a log that tests read, a recording game-server
// client behind the factory, and (on demand) a client-state object.
class ClientStateTest : public ::testing::Test {
protected:
    ClientStateTest() {
        // Two random numbers in the folder name keep tests that run at the same time out of each
        // other's files.
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() /
                  ("game-model-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(folder_ / "data");
        std::filesystem::create_directories(folder_ / "resources" / "Config");
        // Cells are split by tabs: the id, then one text per language. The last row has only two
        // cells on purpose, for the test that expects such a row to be no entry.
        WriteResource("Config/localization9.txt",
                      "AverageElixir\tAverage Elixir\tTrung binh\n"
                      "ConnectLost\tConnection lost\tMat ket noi\n"
                      "short\tonly two cells\n");
        // The settings are moved into the world, so later changes must go through
        // world_->GetSettings().
        engine::Settings settings;
        settings.Set(std::string(engine::setting::DataFolder), (folder_ / "data").string());
        settings.Set(std::string(engine::setting::ResourcesFolder), (folder_ / "resources").string());
        settings.Set(std::string(setting::GameServerHost), "game.example.test");
        world_ = std::make_unique<engine::World>(std::move(settings));
        scope_ = std::make_unique<engine::World::Scope>(*world_);
        world_->GetLog().AddSink([this](engine::LogLevel level, std::string_view text) {
            // A string_view only borrows its characters, so the line keeps a copy for checks made
            // later.
            lines_.push_back({level, std::string(text)});
        });
        GameServerClientFactory::Install(*world_, std::make_shared<RecordingFactory>(*this));
    }
    ~ClientStateTest() override {
        // The scope refers to the world, so it goes first. Both are reset here because lines_ is
        // declared after world_ and would otherwise be destroyed before it, while the log sink
        // still points at it.
        scope_.reset();
        world_.reset();
        // Taking an error code keeps remove_all from throwing out of the destructor; a folder that
        // cannot be deleted is left behind.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void WriteResource(const std::string& relative, std::string_view text) {
        auto file = folder_ / "resources" / relative;
        // An ofstream does not create missing folders, so a relative path with a new subfolder
        // needs this.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string ReadData(const std::string& name) const {
        // A missing file reads as an empty string, so a test cannot tell it from an empty one.
        std::ifstream in(folder_ / "data" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A client-state object, created (and so woken) now; its first frame runs on the next Step.
    DataManager& MakeDataManager() {
        auto& entity = world_->CreateEntity("DataManager");
        return entity.AddComponent<DataManager>();
    }
    // Created and through its first frame.
    DataManager& StartedDataManager() {
        auto& data = MakeDataManager();
        world_->Step(0.016f);
        return data;
    }

    // Matches any part of a line, but only at the exact level. Lines pile up for the whole test,
    // so clear lines_ first when an earlier match would count.
    bool Logged(std::string_view part, engine::LogLevel level) const {
        for (auto& line : lines_) {
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    bool Logged(std::string_view part) const {
        for (auto& line : lines_) {
            if (line.text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    std::filesystem::path folder_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::World::Scope> scope_;
    std::vector<Line> lines_;
    // The client made last; each Make replaces it, so a test that needs an earlier one must keep
    // its own pointer.
    std::shared_ptr<testing_support::RecordingGameServerClient> client_;
    int clientsMade_ = 0;
    // Makes recording clients and keeps what the client state handed over.
    class RecordingFactory final : public GameServerClientFactory {
    public:
        explicit RecordingFactory(ClientStateTest& test) : test_(test) {}
        std::shared_ptr<GameServerClient> Make(engine::ScreenRef<GameServerClientContext> context) override {
            test_.context_ = context;
            test_.client_ = std::make_shared<testing_support::RecordingGameServerClient>();
            ++test_.clientsMade_;
            return test_.client_;
        }

    private:
        // A plain reference, so the factory must not be asked for a client once the fixture is
        // gone.
        ClientStateTest& test_;
    };
    engine::ScreenRef<GameServerClientContext> context_;
};
