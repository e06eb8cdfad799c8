#pragma once

// Small components placed in scenes that act on their own object only.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {
class Entity;
class Transform;
}  // namespace engine

// Destroys its object selfdestruct_in game-clock seconds after its first frame (0: never).
class SelfDestruct : public engine::Component {
public:
    SelfDestruct() = default;
    SelfDestruct(const SelfDestruct&) = default;
    float selfdestruct_in = 4.0f;
    void Start() override;
};

// Each frame moves its object the fraction smooth_speed of the way toward the target plus offset.
class Blue_CameraControll : public engine::Component {
public:
    Blue_CameraControll() = default;
    Blue_CameraControll(const Blue_CameraControll&) = default;
    engine::Handle<engine::Entity> new_Position;
    glm::vec3 offset_Vector{0.0f};
    float smooth_speed = 0.125f;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override { new_Position = map.Map(new_Position); }
};

// Turns `obj` to (0, goc, 0).
class roatetest : public engine::Component {
public:
    roatetest() = default;
    roatetest(const roatetest&) = default;
    engine::Handle<engine::Transform> obj;
    void SetRotate(float goc);
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};

// Turns its rectangle by 45 degrees about Z on its first frame.
class rotatesecond : public engine::Component {
public:
    rotatesecond() = default;
    rotatesecond(const rotatesecond&) = default;
    void Start() override;
};

// Scales the trails below its object by a factor.
class ParticleScaler2 : public engine::Component {
public:
    ParticleScaler2() = default;
    ParticleScaler2(const ParticleScaler2&) = default;
    float particleScale = 1.0f;
    bool alsoScaleGameobject = true;
    float prevScale = 1.0f;
    void Start() override { prevScale = particleScale; }
    // Multiplies the start and end widths of every active trail under the object.
    void ScaleTrailRenderers(float scaleFactor);
};

// Debug keys: "1" plays the animator state "AnimBlueTower", "2" plays "AnimRedTOwer", from the start.
class TestPlayAnimUI : public engine::Component {
public:
    TestPlayAnimUI() = default;
    TestPlayAnimUI(const TestPlayAnimUI&) = default;
    void Update() override;
};

// An animation-event target that logs and marks the load finished.
class testEventAnimation : public engine::Component {
public:
    testEventAnimation() = default;
    testEventAnimation(const testEventAnimation&) = default;
    bool LoadFinish = false;
    void TestEvent(float time);
    const engine::CallTable* Callables() const override;
};

class LoginTexts : public engine::Component {
public:
    LoginTexts() = default;
    LoginTexts(const LoginTexts&) = default;
};

class soundheroMgr : public engine::Component {
public:
    soundheroMgr() = default;
    soundheroMgr(const soundheroMgr&) = default;
    std::optional<engine::audio::AudioClip> Run, Attack;
};
