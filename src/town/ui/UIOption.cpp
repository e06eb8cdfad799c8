/*
 * Runs the options dialog with its music and sound switches. The switches are inverted against the
 * stored volumes: on means volume 0. OnEnable loads them from HXSetting, and the toggle handlers
 * write each change back and save it at once.
 */
#include "town/ui/UIOption.h"

#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Toggle.h"
#include "town/HXAudioManager.h"
#include "kit/HXSetting.h"

namespace HX {

UIOption* UIOption::instance(engine::World& world) { return engine::WorldInstance<UIOption>::Of(world); }
UIOption* UIOption::instance() { return engine::WorldInstance<UIOption>::TryCurrent(); }

void UIOption::OnCopied(const engine::CopyMap& map) {
    UIDialogBase::OnCopied(map);
    uiMusicToggle = map.Map(uiMusicToggle);
    uiSoundToggle = map.Map(uiSoundToggle);
}

void UIOption::Awake() {
    engine::WorldInstance<UIOption>::Set(*this);
    GetEntity().SetActive(false);
}

void UIOption::Show() {
    if (auto* option = instance()) option->_Show();
}

void UIOption::Hide() {
    if (auto* option = instance()) option->_Hide();
}

void UIOption::_Show() {
    GetWorld().GetTime().SetTimeScale(0.0f);
    ShowProcess();
}

void UIOption::OnEnable() {
    auto& settings = HXSetting::State();
    // Set without notifying, because a notification would run the toggle handlers, which play a
    // click and save the settings just for opening the dialog.
    if (auto* toggle = uiMusicToggle.Get()) toggle->SetIsOnWithoutNotify(settings.MusicVolume == 0);
    if (auto* toggle = uiSoundToggle.Get()) toggle->SetIsOnWithoutNotify(settings.SoundVolume == 0);
}

void UIOption::Update() {
    if (GetWorld().GetInput().KeyPressedThisFrame("Escape")) _Hide();
}

void UIOption::MusicToggled(bool value) {
    HXAudioManager::SoundPlay(6);
    // The switch knows two states, so unmuting sets 100, whatever the volume was before muting.
    HXSetting::State().MusicVolume = value ? 0 : 100;
    HXSetting::Save();
    // The setting is saved even without an audio manager; with one, the music stops or starts
    // right away.
    if (auto* audio = HXAudioManager::instance(GetWorld())) {
        if (value) audio->MusicStop();
        else audio->MusicPlay();
    }
}

void UIOption::SoundToggled(bool value) {
    // The click sounds before the switch takes effect.
    HXAudioManager::SoundPlay(6);
    HXSetting::State().SoundVolume = value ? 0 : 100;
    HXSetting::Save();
}

const engine::CallTable* UIOption::Callables() const {
    static const engine::CallTable table = engine::CallTable::Of<UIOption>()
                                               .Add("MusicToggled", &UIOption::MusicToggled)
                                               .Add("SoundToggled", &UIOption::SoundToggled);
    return &table;
}

}  // namespace HX
