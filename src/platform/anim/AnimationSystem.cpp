#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(&world) {
    world.AddFrameHook(FrameSlot::Animators, "animation", [this] { Step(world_->GetTime().DeltaTime()); });
}

template <typename T>
void AnimationSystem::Players<T>::Add(T& player) {
    if (std::find(List.begin(), List.end(), &player) == List.end()) List.push_back(&player);
}

template <typename T>
void AnimationSystem::Players<T>::Remove(T& player, bool stepping) {
    auto it = std::find(List.begin(), List.end(), &player);
    if (it != List.end()) *it = nullptr;
    if (!stepping) std::erase(List, nullptr);
}

template <typename T>
void AnimationSystem::Players<T>::Step(float dt) {
    for (std::size_t i = 0, n = List.size(); i < n; ++i) {
        T* player = List[i];
        if (player != nullptr && player->IsActiveAndEnabled()) player->Step(dt);
    }
}

void AnimationSystem::Add(Animator& a) { animators_.Add(a); }
void AnimationSystem::Remove(Animator& a) { animators_.Remove(a, stepping_); }
void AnimationSystem::Add(Animation& a) { animations_.Add(a); }
void AnimationSystem::Remove(Animation& a) { animations_.Remove(a, stepping_); }
void AnimationSystem::Add(ParticleSystem& p) { particles_.Add(p); }
void AnimationSystem::Remove(ParticleSystem& p) { particles_.Remove(p, stepping_); }

void AnimationSystem::Step(float dt) {
    stepping_ = true;
    animators_.Step(dt);
    animations_.Step(dt);
    particles_.Step(dt);
    stepping_ = false;
    std::erase(animators_.List, nullptr);
    std::erase(animations_.List, nullptr);
    std::erase(particles_.List, nullptr);
}

void AnimationSystem::Fire(Component& owner, const AnimationEvent& event, const AnimationClip& clip) {
    Entity& entity = owner.GetEntity();
    const CallArgs args = event.Arguments();
    if (entity.SendMessage(event.Function, std::span<const CallArg>(args), false) == 0 && !entity.IsDestroyed()) {
        owner.GetWorld().GetLog().Warning("animation event '{}' of clip '{}' has no receiver on '{}'", event.Function,
                                          clip.Name, entity.Name());
    }
}

}  // namespace engine
