/*
 * Turns volume values into mixer levels and plays, stops or holds back the shared sound sources.
 * The slider handlers pass through VolumeToDecibels and then SetVolume, which drops the change
 * while m_mixer is null, so Awake has to run before they have an effect. Scene loads and the click
 * sound meet in canPlayClick, which OnSceneLoaded closes and the SetPlayClick sequence opens
 * again.
 */
#include "model/audio/AudioManager.h"

#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"

#include <cmath>

AudioManager* AudioManager::instance(engine::World& world) { return engine::WorldInstance<AudioManager>::Of(world); }
AudioManager* AudioManager::instance() { return engine::WorldInstance<AudioManager>::TryCurrent(); }

// For example, 0 gives sqrt(14088.225) - 119, about -0.31 dB, and 100 gives sqrt(10088.225) - 119,
// about -18.56 dB. Above 30 a higher value is therefore quieter.
float AudioManager::VolumeToDecibels(float value) {
    float offset = value - 30.0f;
    float radicand = 14988.225f - offset * offset;
    // The test is negated because a comparison with NaN is false; written as radicand <= 0 it
    // would let NaN reach the mixer.
    if (!(radicand > 0.0f)) radicand = 0.0f;  // beyond the arc (or not a number): its quiet end
    return std::sqrt(radicand) - 80.0f - 30.0f - 9.0f;
}

void AudioManager::Play(engine::Handle<engine::audio::AudioSource> AudioManager::*source) {
    if (AudioManager* audio = instance()) Play(audio->*source);
}

void AudioManager::Stop(engine::Handle<engine::audio::AudioSource> AudioManager::*source) {
    if (AudioManager* audio = instance()) {
        if (auto* s = (audio->*source).Get()) s->Stop();
    }
}

void AudioManager::Play(const engine::Handle<engine::audio::AudioSource>& source) {
    if (auto* s = source.Get()) s->Play();
}

const engine::CallTable* AudioManager::Callables() const {
    // Built on the first call and shared by all instances, so the returned pointer stays valid
    // after this component is gone.
    static const auto table = engine::CallTable::Of<AudioManager>()
                                  .Add("masterVolumeChanged", &AudioManager::masterVolumeChanged)
                                  .Add("musicVolumeChanged", &AudioManager::musicVolumeChanged)
                                  .Add("SFXVolumeChanged", &AudioManager::SFXVolumeChanged)
                                  .Add("PauseSFX", &AudioManager::PauseSFX)
                                  .Add("ResumeSFX", &AudioManager::ResumeSFX)
                                  .Add("ClickEffect", &AudioManager::ClickEffect)
                                  .Add("SetPlayClick", &AudioManager::SetPlayClick);
    return &table;
}

void AudioManager::Awake() {
    engine::WorldInstance<AudioManager>::SetIfEmpty(*this);
    if (m_mixer == nullptr) m_mixer = &engine::audio::AudioMixer::Of(GetWorld());
    // The mixer exposes the three volumes; a scene's own mixer may already carry them.
    for (const std::string* name : {&MASTER, &MUSIC, &SFX}) {
        if (!m_mixer->Value(*name)) m_mixer->Expose(*name, 0.0f);
    }
}

void AudioManager::OnSceneLoaded(int buildIndex) {
    if (buildIndex != ClickGateSceneIndex) return;
    // Close the gate before starting the sequence that reopens it 1.2 seconds later.
    canPlayClick = false;
    StartSequence(SetPlayClick());
}

engine::Sequence AudioManager::SetPlayClick() {
    co_await engine::Seconds{ClickGateSeconds};
    canPlayClick = true;
}

void AudioManager::SetVolume(const std::string& parameter, float decibels) {
    if (m_mixer != nullptr) m_mixer->SetFloat(parameter, decibels);
}

void AudioManager::masterVolumeChanged(float value) { SetVolume(MASTER, VolumeToDecibels(value)); }
void AudioManager::musicVolumeChanged(float value) { SetVolume(MUSIC, VolumeToDecibels(value)); }
void AudioManager::SFXVolumeChanged(float value) { SetVolume(SFX, VolumeToDecibels(value)); }
void AudioManager::PauseSFX() { SetVolume(SFX, MutedDecibels); }

// The gate holds back this method only: Play(&AudioManager::soundClick) does not look at
// canPlayClick.
void AudioManager::ClickEffect() {
    if (!canPlayClick) return;
    if (auto* click = soundClick.Get()) click->Play();
}

// Pauses at the World's listener, so the mixer levels and canPlayClick keep their values.
void AudioManager::OnApplicationFocus(bool focused) { engine::audio::AudioListener::Of(GetWorld()).Paused = !focused; }
