#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <string>
#include <string_view>

namespace engine {
class Entity;
}

// The client's sound hub: the mixer's three volume parameters set from the volume sliders through
// one curve, the shared sound sources screens play, the click gate after loading the scene of build
// index 1, and the pause of all sound while the app has no focus. Reach it through
// AudioManager::instance(GetWorld()): the first one created, until it is destroyed.
class AudioManager : public engine::Component {
public:
    // The scene whose load closes the click gate for ClickGateSeconds.
    static constexpr int ClickGateSceneIndex = 1;
    static constexpr float ClickGateSeconds = 1.2f;
    static constexpr float MutedDecibels = -80.0f;

    static AudioManager* instance();
    static AudioManager* instance(engine::World& world);

    // A volume slider's value as decibels: sqrt(14988.225 - (v - 30)^2) - 119, an arc with its top,
    // +3.43 dB, at 30. Values beyond the arc (about -92.43 and 152.43) give its ends, -119 dB.
    static float VolumeToDecibels(float value);

    // Plays or stops one of the holder's sources (&AudioManager::soundClick, ...); nothing without
    // the holder or the source.
    static void Play(engine::Handle<engine::audio::AudioSource> AudioManager::*source);
    static void Stop(engine::Handle<engine::audio::AudioSource> AudioManager::*source);
    // Plays a screen's own source; nothing when it is gone.
    static void Play(const engine::Handle<engine::audio::AudioSource>& source);

    std::string MASTER = "MasterVolume";
    std::string MUSIC = "MusicVolume";
    std::string SFX = "SFXVolume";
    // The mixer exposing the three parameters; the World's "Master" mixer unless the scene sets one.
    engine::audio::AudioMixer* m_mixer = nullptr;
    bool canPlayClick = true;
    engine::Handle<engine::audio::AudioSource> soundClick, soundClick1, soundLogin, OpenMenu, gold_effect, Clam,
        bgMusic, bgLookingOpp, sndStartMatch, sndCardReplace, sndNumRun;

    void masterVolumeChanged(float value);
    void musicVolumeChanged(float value);
    void SFXVolumeChanged(float value);
    void PauseSFX();
    // Restores nothing: the effects stay at -80 dB until their slider moves again.
    void ResumeSFX() {}
    void ClickEffect();
    engine::Sequence SetPlayClick();

    // Kept for callers' bindings; they do nothing.
    void PlaySound(std::string_view /*key*/) {}
    void StopSound(std::string_view /*key*/) {}
    void PauseSound(std::string_view /*key*/) {}
    void UnPauseSound(std::string_view /*key*/) {}
    void PlaySoundInTime(std::string_view /*key*/, float /*time*/, engine::Entity* /*target*/) {}

    void Awake() override;
    void OnSceneLoaded(int buildIndex) override;
    void OnApplicationFocus(bool focused) override;
    const engine::CallTable* Callables() const override;

private:
    void SetVolume(const std::string& parameter, float value);
};
