#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Camera;
}

namespace HX {

// Keeps its object turned to the main camera: facing it from where it stands (UsePosition), or
// parallel to the screen.
class HXBillboard3D : public engine::Component {
public:
    HXBillboard3D() = default;
    HXBillboard3D(const HXBillboard3D&) = default;

    bool UsePosition = false;
    engine::Handle<engine::Camera> cam;

    void Start() override;
    void Update() override;
};

}  // namespace HX
