/*
 * Scrolls a list until a chosen item sits at the middle of the screen. CenterDummy passes its own
 * entity to the ScrollRect3DCenter found above it, which stores the target and runs a named
 * sequence that nudges the scroll position frame by frame. The sequence ends once both axes are
 * within the precision or the target is gone.
 */
#include "meta/hub/ScrollRect3DCenter.h"

#include "platform/core/Camera.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

void ScrollRect3DCenter::Awake() { scroller = engine::Handle<engine::ui::ScrollView>(GetComponent<engine::ui::ScrollView>()); }

void ScrollRect3DCenter::CenterOnItem(engine::Entity& target) {
    centerTarget = engine::Handle<engine::Entity>(&target);
    // A new request replaces the run in progress, so two runs never add their steps in the same
    // frame.
    StopSequence("Centering");
    StartSequence("Centering", Centering());
}

engine::Sequence ScrollRect3DCenter::Centering() {
    engine::World& world = GetWorld();
    const auto& screen = engine::ScreenSize::Of(world);
    float centreX = static_cast<float>(screen.Width) * 0.5f;
    float centreY = static_cast<float>(screen.Height) * 0.5f;
    bool done = false;
    for (;;) {
        auto* target = centerTarget.Get();
        if (target == nullptr || done) co_return;
        // Assumes success until an axis proves to be off. Without a camera or a view the flag
        // stays set, and the sequence ends on the next pass.
        done = true;
        auto* camera = engine::Camera::Main(world);
        auto* view = scroller.Get();
        if (camera != nullptr && view != nullptr) {
            glm::vec3 at = camera->WorldToScreenPoint(target->GetTransform().Position());
            float dx = at.x - centreX;
            float dy = at.y - centreY;
            float dt = world.GetTime().DeltaTime();
            if (std::abs(dx) > centerPrecision) {
                done = false;
                // Only the sign of the offset counts: at a frame time of 0.02 s the step is 0.002,
                // whether the item is 5 or 500 pixels off.
                view->SetHorizontalNormalizedPosition(view->HorizontalNormalizedPosition() +
                                                      dt * (dx > centerPrecision ? -0.1f : 0.1f));
            }
            if (std::abs(dy) > centerPrecision) {
                done = false;
                view->SetVerticalNormalizedPosition(view->VerticalNormalizedPosition() +
                                                    dt * (dy > centerPrecision ? 0.1f : -0.1f));
            }
        }
        co_await engine::EndOfFrame{};
    }
}

void ScrollRect3DCenter::OnCopied(const engine::CopyMap& map) {
    scroller = map.Map(scroller);
    centerTarget = map.Map(centerTarget);
}

void CenterDummy::Awake() { center = engine::Handle<ScrollRect3DCenter>(GetComponentInParent<ScrollRect3DCenter>()); }

void CenterDummy::ApplyCentering() {
    if (auto* list = center.Get()) list->CenterOnItem(GetEntity());
}

const engine::CallTable* CenterDummy::Callables() const {
    static const auto table = engine::CallTable::Of<CenterDummy>().Add("ApplyCentering", &CenterDummy::ApplyCentering);
    return &table;
}
