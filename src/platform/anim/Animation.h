#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class WrapMode {
    Default,       // as the clip says: loops if it loops, else once
    Once,          // stops at the end and rewinds
    Loop,
    ClampForever,  // holds the last moment and goes on playing
};

// One clip of a legacy animation and where it stands.
struct AnimationState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;
    float Speed = 1.0f;
    float Time = 0.0f;  // seconds; counts on past the length as a loop plays
    bool Enabled = false;
    WrapMode Wrap = WrapMode::Default;

    float Length() const { return Clip ? Clip->SafeLength() : 1.0f; }
    float NormalizedTime() const { return Time / Length(); }
    void SetNormalizedTime(float t) { Time = t * Length(); }
};

// The legacy animation component: named clips, one playing at a time (a cross-fade switches at
// once, nothing is blended). Events of the playing clip fire by name on the components of this
// object, as an animator's do.
class Animation : public Component {
public:
    Animation() = default;
    Animation(const Animation& other);

    // The clip played when the object is enabled (PlayAutomatically) and by Play().
    std::string DefaultClip;
    bool PlayAutomatically = true;

    // Adds a clip under `name` (empty: the clip's own name); a name already there is replaced.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    AnimationState* State(std::string_view name);
    const AnimationState* State(std::string_view name) const;
    int ClipCount() const { return static_cast<int>(states_.size()); }

    // Plays the named clip (empty: the default one) and stops the others; a clip already playing
    // goes on where it stands. False when there is no such clip.
    bool Play(std::string_view name = {});
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Rewind(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // One step of `dt` game seconds; the World's Animators slot runs it.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::unique_ptr<AnimationState>> states_;
};

}  // namespace engine
