#include "platform/audio/AudioSource.h"

#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace engine::audio {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), pitch_(other.pitch_), loop_(other.loop_), volume_(other.volume_),
      mute_(other.mute_), playOnAwake_(other.playOnAwake_), ignoreListenerPause_(other.ignoreListenerPause_) {}

bool AudioSource::SetClip(std::string_view path) {
    clip_ = AudioClips::Load(GetWorld(), path);
    if (!clip_) GetWorld().GetLog().Warning("AudioSource '{}': no sound '{}'", Name(), path);
    return clip_.has_value();
}

void AudioSource::Play() {
    if (!clip_) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClip& clip, float) {
    oneShots_.push_back(clip.name);
    if (oneShots_.size() > 32) oneShots_.erase(oneShots_.begin());
}

void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::Update() {
    if (!playing_ || paused_) return;
    if (AudioListener::Of(GetWorld()).Paused && !ignoreListenerPause_) return;
    time_ += GetWorld().GetTime().UnscaledDeltaTime() * std::fabs(pitch_);
    float length = clip_ ? clip_->length : 0.0f;
    if (length <= 0.0f || time_ < length) return;
    if (loop_) {
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

AudioListener& AudioListener::Of(World& world) { return world.Slot<AudioListener>(); }

namespace {
struct Mixers {
    std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>> byName;
};
}  // namespace

AudioMixer& AudioMixer::Of(World& world, std::string_view name) {
    auto& mixers = world.Slot<Mixers>().byName;
    auto it = mixers.find(name);
    if (it == mixers.end()) it = mixers.emplace(std::string(name), std::make_unique<AudioMixer>(std::string(name))).first;
    return *it->second;
}

void AudioMixer::Expose(std::string parameter, float decibels) {
    for (auto& [name, value] : parameters_) {
        if (name == parameter) {
            value = decibels;
            return;
        }
    }
    parameters_.emplace_back(std::move(parameter), decibels);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (auto& [name, value] : parameters_) {
        if (name == parameter) {
            value = decibels;
            return true;
        }
    }
    if (World* world = World::TryCurrent()) world->GetLog().Warning("mixer '{}': no exposed parameter '{}'", name_, parameter);
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    if (auto v = Value(parameter)) {
        decibels = *v;
        return true;
    }
    if (World* world = World::TryCurrent()) world->GetLog().Warning("mixer '{}': no exposed parameter '{}'", name_, parameter);
    return false;
}

std::optional<float> AudioMixer::Value(std::string_view parameter) const {
    for (auto& [name, value] : parameters_) {
        if (name == parameter) return value;
    }
    return std::nullopt;
}

}  // namespace engine::audio
