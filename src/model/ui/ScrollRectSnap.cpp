#include "model/ui/ScrollRectSnap.h"

#include "platform/core/World.h"
#include "platform/ui/UiMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::ui::Approximately;
using engine::ui::Lerp;

const engine::CallTable* ScrollRectSnap::Callables() const {
    static const auto table = engine::CallTable::Of<ScrollRectSnap>()
                                  .Add("DragEnd", &ScrollRectSnap::DragEnd)
                                  .Add("OnDrag", &ScrollRectSnap::OnDrag);
    return &table;
}

void ScrollRectSnap::Start() {
    scroll = GetComponent<engine::ui::ScrollView>();
    if (screens > 1) {
        points.assign(static_cast<std::size_t>(screens), 0.0f);
        stepSize = 1.0f / static_cast<float>(screens - 1);
        for (int i = 0; i < screens; ++i) points[static_cast<std::size_t>(i)] = static_cast<float>(i) * stepSize;
    } else if (screens == 1) {
        // One position: 0 (the spacing 1 / 0 has no meaning here).
        points.assign(1, 0.0f);
        stepSize = 0.0f;
    } else if (!points.empty()) {
        points[0] = 0.0f;
    }
}

int ScrollRectSnap::FindNearest(float f, std::span<const float> array) {
    float distance = std::numeric_limits<float>::infinity();
    int output = 0;
    for (std::size_t index = 0; index < array.size(); ++index) {
        float d = std::fabs(array[index] - f);
        if (d < distance) {
            distance = d;
            output = static_cast<int>(index);
        }
    }
    return output;
}

void ScrollRectSnap::DragEnd() {
    auto* view = scroll.Get();
    if (view == nullptr || points.empty()) return;
    if (view->Horizontal() && snapInH) {
        targetH = points[static_cast<std::size_t>(FindNearest(view->HorizontalNormalizedPosition(), points))];
        LerpH = true;
    }
    if (view->Vertical() && snapInV) {
        targetV = points[static_cast<std::size_t>(FindNearest(view->VerticalNormalizedPosition(), points))];
        LerpV = true;
        GetWorld().GetLog().Info("go to end scroll targetV {}", targetV);
    }
}

void ScrollRectSnap::OnDrag() {
    LerpH = false;
    LerpV = false;
}

void ScrollRectSnap::Update() {
    auto* view = scroll.Get();
    if (view == nullptr) return;
    float factor = view->Elasticity() * 10.0f * GetWorld().GetTime().DeltaTime();
    if (LerpH) {
        float position = Lerp(view->HorizontalNormalizedPosition(), targetH, factor);
        view->SetHorizontalNormalizedPosition(position);
        if (Approximately(position, targetH)) LerpH = false;
    }
    if (LerpV) {
        float position = Lerp(view->VerticalNormalizedPosition(), targetV, factor);
        view->SetVerticalNormalizedPosition(position);
        if (Approximately(position, targetV)) LerpV = false;
    }
}
