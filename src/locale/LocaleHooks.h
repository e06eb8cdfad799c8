#pragma once

#include "platform/core/ScreenRef.h"

#include <string>
#include <string_view>

namespace engine {
class World;
}
class CountryDetection;
class DictionaryText;

// The login scene's language choice (its drop-down `ComboLanguage`): option 0 English, 1 Vietnamese.
// Setting a value other than the one shown acts as if the player had picked it: the login scene's
// change handler loads that language, saves it under "Language" and relabels the scene.
class LanguageCombo {
public:
    virtual ~LanguageCombo() = default;
    virtual void SetShown(bool shown) = 0;
    virtual int GetValue() const = 0;
    virtual void SetValue(int value) = 0;
};

// What localisation asks of the client state (DataManager), which registers itself here when it
// wakes.
class LocaleClientState {
public:
    virtual ~LocaleClientState() = default;
    // Loads a language into the text table (DataManager.DictionaryTexts.SetLanguage). May throw.
    virtual void SetTextLanguage(std::string_view lang) = 0;
    // The text table (DataManager.DictionaryTexts), or null.
    virtual const DictionaryText* TextTable() const = 0;
    // The country locator (DataManager.countryDetect), or null.
    virtual CountryDetection* CountryLocator() const = 0;
    // DataManager.ConquestMode.
    virtual bool InConquestMode() const = 0;
    // The signed-in player's country name (DataManager.User's UserBase.Country), or "".
    virtual std::string OwnCountryName() const = 0;
};

// What localisation asks of the loaded login scene (LoginManager), which registers itself here on
// its first frame.
class LocaleLoginScene {
public:
    virtual ~LocaleLoginScene() = default;
    // The scene's language choice (LoginManager.Instance.ComboLanguage).
    virtual LanguageCombo& LanguageChoice() = 0;
};

// The World's references to them; an empty one means "not there" (nothing happens).
struct LocaleHooks {
    engine::ScreenRef<LocaleClientState> ClientState;
    engine::ScreenRef<LocaleLoginScene> LoginScene;

    // The World's hooks.
    static LocaleHooks& Of(engine::World& world);
};
