#pragma once

#include "locale/LocaleHooks.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "support/TempFolder.h"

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

// What localisation reads of the client state and of the login scene, set by the test. Each
// registers itself in the World's LocaleHooks when added.
struct FakeClientState : engine::Component, LocaleClientState {
    void Awake() override { LocaleHooks::Of(GetWorld()).ClientState = *this; }
    void SetTextLanguage(std::string_view lang) override { languages.emplace_back(lang); }
    const DictionaryText* TextTable() const override { return texts; }
    CountryDetection* CountryLocator() const override { return detect; }
    bool InConquestMode() const override { return conquest; }
    std::string OwnCountryName() const override { return country; }

    std::vector<std::string> languages;
    const DictionaryText* texts = nullptr;
    CountryDetection* detect = nullptr;
    bool conquest = false;
    std::string country;
};

struct FakeLoginScene : engine::Component, LocaleLoginScene {
    explicit FakeLoginScene(LanguageCombo& combo) : combo_(combo) {}
    void Awake() override { LocaleHooks::Of(GetWorld()).LoginScene = *this; }
    LanguageCombo& LanguageChoice() override { return combo_; }

private:
    LanguageCombo& combo_;
};

}  // namespace localetest
