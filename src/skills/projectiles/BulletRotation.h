#pragma once

#include "platform/core/Component.h"

// Spinners placed on shot and effect templates. BulletRotation turns its object about one of its
// own axes (x before y before z, the first one set) and hides the object `allTime` seconds after
// each enabling; two copies of separate types exist, they behave the same. BulletRotation1 turns
// without end.
template <int Copy>
class BulletRotationOf : public engine::Component {
public:
    BulletRotationOf() = default;
    BulletRotationOf(const BulletRotationOf&) = default;

    float speed = 720.0f;  // degrees per second
    bool isX = false;
    bool isY = true;
    bool isZ = false;
    float time = 0.0f;
    float allTime = 2.0f;

    void OnEnable() override { time = 0.0f; }
    void Update() override;
};

using BulletRotation = BulletRotationOf<0>;
using BulletRotation2 = BulletRotationOf<2>;

class BulletRotation1 : public engine::Component {
public:
    BulletRotation1() = default;
    BulletRotation1(const BulletRotation1&) = default;

    float speed = 720.0f;
    bool isX = false;
    bool isY = true;
    bool isZ = false;

    void Update() override;
};

// Turns its object about its own z axis by a fixed angle each frame (so faster at a higher frame
// rate), scaled by the time scale.
class RotateAngle : public engine::Component {
public:
    RotateAngle() = default;
    RotateAngle(const RotateAngle&) = default;

    float delta_angle = 0.0f;  // degrees per frame

    void Update() override;
};
