#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {

// A decal projected on the ground, as state: an orthographic projection whose half height is
// OrthographicSize and whose width is its height times AspectRatio. Nothing is drawn.
class Projector : public Component {
public:
    Projector() = default;
    Projector(const Projector&) = default;

    float OrthographicSize = 1.0f;
    float AspectRatio = 1.0f;
};

// How an indicator's length scale resizes its decals.
enum class ScalingType : int { None = 0, LengthAndWidth = 1, LengthOnly = 2 };

// The base of a ground indicator of a skill: the decals of its object and children, its range and
// its length scale. Initialize (at wake) gathers the decals; OnValueChanged resizes them to the
// length scale; Show and Hide switch the indicator's object on and off.
class StatusIndicator : public Component {
public:
    StatusIndicator() = default;
    StatusIndicator(const StatusIndicator&) = default;

    float Range = 5.0f;
    float Scale = 7.0f;
    // The decals' width for length-only scaling, in world units.
    float Width = 1.0f;

    virtual ScalingType Scaling() const { return ScalingType::LengthAndWidth; }
    virtual void Initialize();
    virtual void OnValueChanged();
    virtual void OnShow();
    virtual void OnHide();

    const std::vector<Handle<Projector>>& Projectors() const { return projectors_; }

    void Awake() override { Initialize(); }

private:
    std::vector<Handle<Projector>> projectors_;
};

}  // namespace engine
