#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/ScrollView.h"

#include <span>
#include <vector>

// Snaps the scroll view on the same object to one of `screens` evenly spaced positions (0 .. 1)
// once a drag ends: each frame the normalised position moves toward the nearest point by
// elasticity x 10 x frame time of the way, until it is there. A new drag stops the snap.
class ScrollRectSnap : public engine::Component {
public:
    ScrollRectSnap() = default;
    ScrollRectSnap(const ScrollRectSnap&) = default;

    int screens = 1;
    std::vector<float> points;
    float stepSize = 0.0f;
    engine::Handle<engine::ui::ScrollView> scroll;
    bool LerpH = false;
    bool LerpV = false;
    float targetH = 0.0f;
    float targetV = 0.0f;
    bool snapInH = true;
    bool snapInV = true;

    void DragEnd();
    void OnDrag();
    // The index of the element nearest to f; the first of equals; 0 for an empty array.
    static int FindNearest(float f, std::span<const float> array);

    void Start() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override { scroll = map.Map(scroll); }
    const engine::CallTable* Callables() const override;
};
