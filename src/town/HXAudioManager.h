#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine::audio {
class AudioSource;
}

namespace HX {

// The town's music and sound effects. Effects play on a rotating pool of 100 sources made once, so
// up to 100 may sound at once and the 101st reuses the oldest. The stored settings mute them.
class HXAudioManager : public engine::Component {
public:
    static constexpr int PoolSize = 100;

    HXAudioManager() = default;
    HXAudioManager(const HXAudioManager& other) : Component(other), AudioSourceBGM(other.AudioSourceBGM) {}

    static HXAudioManager* instance();
    static HXAudioManager* instance(engine::World& world);

    std::vector<engine::Handle<engine::audio::AudioSource>> AudioSourcePool;
    engine::Handle<engine::audio::AudioSource> AudioSourceBGM;  // set in the scene

    void Awake() override;
    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;

    // Clip iType of the town database's list (6 is the click), once, unless sound is off.
    static void SoundPlay(int iType);
    static void SoundPlay(const engine::audio::AudioClip* clip);
    // The same after a delay in seconds (at once for 0 or less).
    static void SoundPlay(int iType, float delay);
    void MusicPlay();
    void MusicStop();
    engine::audio::AudioSource* AudioSourcePop();

private:
    engine::Sequence PlayLater(int iType, float delay);
};

}  // namespace HX
