#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace engine::ui {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Lays the active children of its object out in a grid of equal cells, row by row from the top
// left corner of the object's rectangle: each child gets the cell size and its place. The layout
// runs in the late update and whenever Layout() is called. Flexible grids fit as many columns as
// the width holds (at least one).
class GridLayout : public Component {
public:
    GridLayout() = default;
    GridLayout(const GridLayout&) = default;

    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size) { cellSize_ = size; }
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing) { spacing_ = spacing; }
    // Left, right, top, bottom.
    glm::vec4 Padding() const { return padding_; }
    void SetPadding(glm::vec4 padding) { padding_ = padding; }
    GridConstraint Constraint() const { return constraint_; }
    void SetConstraint(GridConstraint constraint, int count = 1);
    int ConstraintCount() const { return constraintCount_; }

    // Places the children now; returns the size the grid takes (padding included).
    glm::vec2 Layout();
    int Columns() const;

    void LateUpdate() override { Layout(); }

private:
    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f};
    glm::vec4 padding_{0.0f};
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 1;
};

}  // namespace engine::ui
