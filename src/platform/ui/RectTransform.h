#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <glm/glm.hpp>

namespace engine::ui {

// An axis-aligned rectangle in screen units, min corner to max corner.
struct Rect {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
};

// The screen rectangle of a UI object. The object's transform holds where its pivot stands: the
// anchored position is the local x and y of the transform (so moving the transform moves the
// rectangle and the reverse), the size is kept here. Anchors are not modelled: a rectangle is
// placed relative to its parent's pivot. Screen units are pixels, y up, (0, 0) at the bottom left.
class RectTransform : public Component {
public:
    RectTransform() = default;
    explicit RectTransform(glm::vec2 size) : size_(size) {}
    RectTransform(const RectTransform&) = default;

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    glm::vec2 SizeDelta() const { return size_; }
    void SetSizeDelta(glm::vec2 size) { size_ = size; }
    void SetSizeWithCurrentAnchors(int axis, float size) { size_[axis == 0 ? 0 : 1] = size; }
    // (0, 0) bottom left .. (1, 1) top right; (0.5, 0.5) by default.
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
    bool WorldSpace() const { return worldSpace_; }
    void SetWorldSpace(bool on) { worldSpace_ = on; }

    // The rectangle in the object's own space (pivot at the origin).
    Rect LocalRect() const;
    // The rectangle on the screen: the pivot at the transform's world position, the size scaled by
    // the lossy scale. A world-space rectangle (one that floats in the scene, over a unit) is seen
    // through the main camera instead: the screen bounds of its four corners, empty when there is
    // no main camera or a corner lies behind it.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(glm::vec2 point) const { return ScreenRect().Contains(point); }

    // Installs the World's event system, so pointer events reach the UI.
    void Awake() override;

private:
    glm::vec2 size_{100.0f, 100.0f};
    glm::vec2 pivot_{0.5f, 0.5f};
    bool worldSpace_ = false;
};

// The size of the device's screen, per World (landscape 1280 x 720 unless set).
struct Screen {
    float Width = 1280.0f;
    float Height = 720.0f;
};

// The rectangle of an object, added when it has none.
RectTransform& RectOf(Entity& entity);

}  // namespace engine::ui
