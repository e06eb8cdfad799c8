#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Animator;
class Entity;
}  // namespace engine

// A hero intro model: plays its first state when it starts, and tells the card information panel
// when its intro has ended.
class IntroAnim : public engine::Component {
public:
    enum class _State { idle = 0, walk = 1 };

    IntroAnim() = default;
    IntroAnim(const IntroAnim&) = default;

    engine::Handle<engine::Animator> animator;
    std::string AnimInit;
    glm::vec3 destination{0.0f};
    _State state = _State::idle;
    bool WalkRandom = false;
    engine::Handle<engine::Entity> Building;
    bool bShowInro = true;

    // Animation event: "Victory" ends the intro.
    void ActionDone(std::string actionName);

    void Start() override;
    const engine::CallTable* Callables() const override;
};
