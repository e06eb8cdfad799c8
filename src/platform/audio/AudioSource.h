#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::audio {

// A sound source, as state: which clip it holds, whether it plays, how far it has played, and the
// one-shot sounds it was asked to play. Playback advances on the real clock times the pitch, and
// stands still while the World's listener is paused (unless the source ignores the pause). A clip
// of known length ends by itself unless it loops; a one-shot never changes IsPlaying.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const std::optional<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::optional<AudioClip> clip) { clip_ = std::move(clip); }
    // The clip at a resource path; false (and no clip, logged) when it is unknown.
    bool SetClip(std::string_view path);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    bool IsPlaying() const { return playing_ && !paused_; }
    float PlaybackTime() const { return time_; }
    int PlayCount() const { return playCount_; }
    // The clips played once, oldest first (the most recent 32).
    const std::vector<std::string>& OneShots() const { return oneShots_; }

    float Pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool Loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    float Volume() const { return volume_; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool on) { mute_ = on; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool IgnoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool on) { ignoreListenerPause_ = on; }

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

private:
    std::optional<AudioClip> clip_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    int playCount_ = 0;
    std::vector<std::string> oneShots_;
    float pitch_ = 1.0f;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = false;
    bool ignoreListenerPause_ = false;
};

// The World's listener: pausing it pauses every source's playback.
struct AudioListener {
    bool Paused = false;
    float Volume = 1.0f;
    static AudioListener& Of(World& world);
};

// An audio mixer's exposed parameters, in decibels. Setting or reading a name that is not
// exposed fails (false) with a warning in the log and changes nothing.
class AudioMixer {
public:
    AudioMixer() = default;
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}

    // The World's mixer of that name, made on first use.
    static AudioMixer& Of(World& world, std::string_view name = "Master");

    const std::string& Name() const { return name_; }
    void Expose(std::string parameter, float decibels = 0.0f);
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // The value, or nullopt when not exposed (no warning).
    std::optional<float> Value(std::string_view parameter) const;

private:
    std::string name_;
    std::vector<std::pair<std::string, float>> parameters_;
};

}  // namespace engine::audio
