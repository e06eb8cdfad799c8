#pragma once

#include "platform/core/World.h"
#include "platform/storage/StorageTestFolder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace localetest {

// A World with its own data folder (preferences) and, when asked, its own resources folder;
// otherwise it reads the project's resources. It collects the log.
struct TestWorld {
    explicit TestWorld(bool ownResources = false, engine::Settings settings = {}) {
        settings.Set(std::string(engine::setting::DataFolder), (folder.Path() / "data").string());
        if (ownResources) {
            settings.Set(std::string(engine::setting::ResourcesFolder), (folder.Path() / "resources").string());
        }
        world = std::make_unique<engine::World>(std::move(settings));
        world->GetLog().AddSink([this](engine::LogLevel level, std::string_view text) {
            log.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(text));
        });
    }
    void WriteResource(const std::string& relative, std::string_view bytes) const {
        folder.Write("resources/" + relative, bytes);
    }
    bool Logged(std::string_view part) const {
        for (const auto& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    TempFolder folder;
    std::vector<std::string> log;
    std::unique_ptr<engine::World> world;
};

}  // namespace localetest
