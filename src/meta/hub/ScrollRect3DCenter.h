#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace engine {
class Transform;
namespace ui {
class ScrollView;
}
}  // namespace engine

// Centres a scroll list on an item: each frame the item's world position is projected to the
// screen with the main camera, and the list's normalised position creeps by 0.1 a second toward
// the side that brings the item within `centerPrecision` pixels of the screen's centre.
class ScrollRect3DCenter : public engine::Component {
public:
    ScrollRect3DCenter() = default;
    ScrollRect3DCenter(const ScrollRect3DCenter&) = default;

    engine::Handle<engine::ui::ScrollView> scroller;
    engine::Handle<engine::Entity> centerTarget;
    float centerPrecision = 2.0f;

    void Awake() override;
    void CenterOnItem(engine::Entity& target);
    void OnCopied(const engine::CopyMap& map) override;

private:
    engine::Sequence Centering();
};

// On a list item: centres the nearest ScrollRect3DCenter above it on the item.
class CenterDummy : public engine::Component {
public:
    CenterDummy() = default;
    CenterDummy(const CenterDummy&) = default;

    engine::Handle<ScrollRect3DCenter> center;

    void Awake() override;
    void ApplyCentering();
    const engine::CallTable* Callables() const override;
};
