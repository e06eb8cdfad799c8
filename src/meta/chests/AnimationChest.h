#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class Animator;
class Entity;
}  // namespace engine

// Sits on a child of each chest model of the opening screen and names the model's animator.
class AnimationChest : public engine::Component {
public:
    AnimationChest() = default;
    AnimationChest(const AnimationChest&) = default;

    std::vector<engine::Handle<engine::Entity>> card;
    engine::Handle<engine::Animator> anima;
};
