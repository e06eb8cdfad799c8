#include "platform/ui/CombatText.h"

#include "platform/core/World.h"

#include <algorithm>

namespace engine::ui {

CombatText& CombatText::Of(World& world) {
    auto& texts = world.Slot<CombatText>();
    if (texts.world_ == nullptr) {
        texts.world_ = &world;
        world.AddFrameHook(FrameSlot::CombatText, "combat text", [&texts] { texts.Advance(texts.world_->GetTime().DeltaTime()); });
    }
    return texts;
}

glm::vec3 CombatText::Direction(int motion) {
    constexpr float d = 0.70710678f;
    switch (motion) {
        case 0: return {-d, -d, 0};
        case 1: return {d, -d, 0};
        case 3: return {0, -1, 0};
        case 4: return {-1, 0, 0};
        case 5: return {1, 0, 0};
        case 6: return {-d, d, 0};
        case 7: return {d, d, 0};
        default: return {0, 1, 0};
    }
}

std::uint64_t CombatText::Show(CombatTextSpec spec) {
    Entry e{nextId_++, spec, spec.BoundsCenter + glm::vec3(0, spec.BoundsSize.y * 0.5f, 0),
            Direction(spec.Motion) * spec.Speed};
    live_.push_back(std::move(e));
    return live_.back().Id;
}

void CombatText::Advance(float dt) {
    for (auto& e : live_) {
        e.Age += dt;
        e.Velocity.y += e.Spec.VerticalAcceleration * e.Spec.ScaleFactor * dt;
        e.Position += e.Velocity * dt;
        e.Alpha = e.Spec.LifeTime > 0.0f ? std::clamp(1.0f - e.Age / e.Spec.LifeTime, 0.0f, 1.0f) : 0.0f;
    }
    std::erase_if(live_, [](const Entry& e) { return e.Age >= e.Spec.LifeTime; });
}

}  // namespace engine::ui
