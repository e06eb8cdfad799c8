#include "platform/ui/GridLayout.h"

#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {

void GridLayout::SetConstraint(GridConstraint constraint, int count) {
    constraint_ = constraint;
    constraintCount_ = std::max(1, count);
}

namespace {
std::vector<Entity*> ActiveChildren(const Entity& e) {
    std::vector<Entity*> out;
    for (Transform* child : e.GetTransform().Children()) {
        if (child->GetEntity().ActiveSelf()) out.push_back(&child->GetEntity());
    }
    return out;
}
}  // namespace

int GridLayout::Columns() const {
    int count = static_cast<int>(ActiveChildren(GetEntity()).size());
    switch (constraint_) {
        case GridConstraint::FixedColumnCount: return constraintCount_;
        case GridConstraint::FixedRowCount: return std::max(1, (count + constraintCount_ - 1) / constraintCount_);
        case GridConstraint::Flexible: break;
    }
    auto* rect = GetEntity().GetComponent<RectTransform>();
    float width = rect ? rect->SizeDelta().x - padding_.x - padding_.y : cellSize_.x;
    float step = cellSize_.x + spacing_.x;
    if (step <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::floor((width + spacing_.x) / step + 0.001f)));
}

glm::vec2 GridLayout::Layout() {
    auto children = ActiveChildren(GetEntity());
    int columns = Columns();
    int rows = children.empty() ? 0 : (static_cast<int>(children.size()) + columns - 1) / columns;
    auto* rect = GetEntity().GetComponent<RectTransform>();
    Rect local = rect ? rect->LocalRect() : Rect{};
    float left = local.Min.x + padding_.x;
    float top = local.Max.y - padding_.z;
    for (std::size_t i = 0; i < children.size(); ++i) {
        int column = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        RectTransform& cell = RectOf(*children[i]);
        cell.SetSizeDelta(cellSize_);
        glm::vec2 pivot = cell.Pivot();
        float x = left + static_cast<float>(column) * (cellSize_.x + spacing_.x) + cellSize_.x * pivot.x;
        float y = top - static_cast<float>(row) * (cellSize_.y + spacing_.y) - cellSize_.y * (1.0f - pivot.y);
        cell.SetAnchoredPosition({x, y});
    }
    int usedColumns = std::min(columns, static_cast<int>(children.size()));
    return {padding_.x + padding_.y + static_cast<float>(usedColumns) * cellSize_.x +
                static_cast<float>(std::max(0, usedColumns - 1)) * spacing_.x,
            padding_.z + padding_.w + static_cast<float>(rows) * cellSize_.y +
                static_cast<float>(std::max(0, rows - 1)) * spacing_.y};
}

}  // namespace engine::ui
