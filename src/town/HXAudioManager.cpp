/*
 * Plays the town's effects and music, each gated by its stored volume. An effect goes from a clip
 * number through the database's list to a clip, and then to the source at the front of the pool; a
 * delayed one first waits in a sequence run by the manager. Awake has to run before effects can
 * sound, because it registers the instance and fills the pool that the static calls draw on.
 */
#include "town/HXAudioManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "town/HDDatabase.h"
#include "kit/HXSetting.h"

namespace HX {

HXAudioManager* HXAudioManager::instance(engine::World& world) {
    return engine::WorldInstance<HXAudioManager>::Of(world);
}
HXAudioManager* HXAudioManager::instance() { return engine::WorldInstance<HXAudioManager>::TryCurrent(); }

void HXAudioManager::OnCopied(const engine::CopyMap& map) { AudioSourceBGM = map.Map(AudioSourceBGM); }

void HXAudioManager::Awake() {
    engine::WorldInstance<HXAudioManager>::Set(*this);
    AudioSourcePool.clear();
    for (int i = 0; i < PoolSize; ++i) {
        auto& source = GetEntity().AddComponent<engine::audio::AudioSource>();
        source.SetLoop(false);
        AudioSourcePool.emplace_back(&source);
    }
}

void HXAudioManager::Start() {
    if (HXSetting::State().MusicVolume != 0) MusicPlay();
}

engine::audio::AudioSource* HXAudioManager::AudioSourcePop() {
    if (AudioSourcePool.empty()) return nullptr;
    auto first = AudioSourcePool.front();
    AudioSourcePool.erase(AudioSourcePool.begin());
    // Moving the front source to the back keeps the pool in order of last use, so a source comes
    // round again only after all the others.
    AudioSourcePool.push_back(first);
    return first.Get();
}

void HXAudioManager::SoundPlay(int iType) {
    if (HXSetting::State().SoundVolume == 0) return;
    auto* db = HDDatabase::instance();
    const engine::audio::AudioClip* clip = db != nullptr ? db->GetAudio(iType) : nullptr;
    if (clip == nullptr) {
        engine::World::Current().GetLog().Error("no town sound {}", iType);
        return;
    }
    SoundPlay(clip);
}

void HXAudioManager::SoundPlay(const engine::audio::AudioClip* clip) {
    if (HXSetting::State().SoundVolume == 0 || clip == nullptr) return;
    auto* self = instance();
    auto* source = self != nullptr ? self->AudioSourcePop() : nullptr;
    if (source != nullptr) source->PlayOneShot(*clip);
}

void HXAudioManager::SoundPlay(int iType, float delay) {
    auto* self = instance();
    if (delay <= 0.0f || self == nullptr) {
        SoundPlay(iType);
        return;
    }
    self->StartSequence(self->PlayLater(iType, delay));
}

engine::Sequence HXAudioManager::PlayLater(int iType, float delay) {
    // The sound setting is read after the wait, inside SoundPlay, so turning sound off during the
    // delay silences the effect.
    co_await engine::Seconds{delay};
    SoundPlay(iType);
}

void HXAudioManager::MusicPlay() {
    if (HXSetting::State().MusicVolume == 0) return;
    if (auto* music = AudioSourceBGM.Get()) music->Play();
}

void HXAudioManager::MusicStop() {
    if (auto* music = AudioSourceBGM.Get()) music->Stop();
}

}  // namespace HX
