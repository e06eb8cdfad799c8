#include "model/SceneBits.h"

#include "platform/anim/Animator.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/core/World.h"

#include <algorithm>

void SelfDestruct::Start() {
    if (selfdestruct_in != 0.0f) GetWorld().Destroy(GetEntity(), selfdestruct_in);
}

void Blue_CameraControll::Update() {
    auto* target = new_Position.Get();
    if (target == nullptr) return;
    glm::vec3 desired = target->GetTransform().Position() + offset_Vector;
    glm::vec3 from = GetTransform().Position();
    GetTransform().SetPosition(from + (desired - from) * std::clamp(smooth_speed, 0.0f, 1.0f));
}

const engine::CallTable* roatetest::Callables() const {
    static const auto table = engine::CallTable::Of<roatetest>().Add("SetRotate", &roatetest::SetRotate);
    return &table;
}

void roatetest::SetRotate(float goc) {
    if (auto* t = obj.Get()) t->SetEulerAngles({0.0f, goc, 0.0f});
}

void roatetest::OnCopied(const engine::CopyMap& map) { obj = map.Map(obj); }

void rotatesecond::Start() { GetTransform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f), 45.0f); }

void ParticleScaler2::ScaleTrailRenderers(float scaleFactor) {
    for (auto* trail : GetEntity().GetComponentsInChildren<engine::TrailRenderer>()) {
        trail->startWidth *= scaleFactor;
        trail->endWidth *= scaleFactor;
    }
}

void TestPlayAnimUI::Update() {
    auto* animator = GetComponent<engine::Animator>();
    if (animator == nullptr) return;
    auto& input = GetWorld().GetInput();
    if (input.KeyPressedThisFrame("1")) animator->Play("AnimBlueTower", 0, 0.0f);
    if (input.KeyPressedThisFrame("2")) animator->Play("AnimRedTOwer", 0, 0.0f);
}

const engine::CallTable* testEventAnimation::Callables() const {
    static const auto table =
        engine::CallTable::Of<testEventAnimation>().Add("TestEvent", &testEventAnimation::TestEvent);
    return &table;
}

void testEventAnimation::TestEvent(float time) {
    GetWorld().GetLog().Info("TestEvent {}", time);
    LoadFinish = true;
}
