#pragma once

#include "platform/anim/AnimationClip.h"

#include <vector>

namespace engine {

class Animation;
class Animator;
class Component;
class ParticleSystem;
class World;

// One World's animation, its service (World::Service<AnimationSystem>()): each frame, in the
// frame's animators slot, its enabled animators, legacy animations and particle systems advance by
// the frame's game time, in the order they were enabled. Ones enabled during the slot start with
// the next frame.
class AnimationSystem {
public:
    explicit AnimationSystem(World& world);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Step(float dt);

    // Calls an event's function by name on the components of `owner`'s object; logs when none has it.
    static void Fire(Component& owner, const AnimationEvent& event, const AnimationClip& clip);

private:
    friend class Animator;
    friend class Animation;
    friend class ParticleSystem;

    // Players in the order they were enabled; one removed during a step leaves a hole until the
    // step ends.
    template <typename T>
    struct Players {
        std::vector<T*> List;
        void Add(T& player);
        void Remove(T& player, bool stepping);
        void Step(float dt);
    };
    void Add(Animator& a);
    void Remove(Animator& a);
    void Add(Animation& a);
    void Remove(Animation& a);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);

    World* world_ = nullptr;
    bool stepping_ = false;
    Players<Animator> animators_;
    Players<Animation> animations_;
    Players<ParticleSystem> particles_;
};

}  // namespace engine
