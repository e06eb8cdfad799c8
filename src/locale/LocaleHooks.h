#pragma once

#include <functional>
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

// What localisation and country data reach outside their own subsystem. The client state and the
// login scene fill these in for their World; an empty hook means "not there" (nothing happens).
struct LocaleHooks {
    // The client state's text table: DataManager.DictionaryTexts.SetLanguage(lang). May throw.
    std::function<void(std::string_view lang)> SetLanguage;
    // The client state's text table (DataManager.DictionaryTexts), or null.
    std::function<const DictionaryText*()> TextTable;
    // The loaded login scene's language choice (LoginManager.Instance.ComboLanguage), or null when
    // no login scene is loaded.
    std::function<LanguageCombo*()> LoginLanguageCombo;
    // The client state's country locator (DataManager.countryDetect), or null.
    std::function<CountryDetection*()> CountryDetect;
    // DataManager.ConquestMode.
    std::function<bool()> ConquestMode;
    // The signed-in player's country name (DataManager.User's UserBase.Country).
    std::function<std::string()> OwnCountryName;

    // The World's hooks.
    static LocaleHooks& Of(engine::World& world);
};
