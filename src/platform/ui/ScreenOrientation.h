#pragma once

namespace engine {
class World;
}

namespace engine::ui {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The orientation the client asked the device for, per World.
struct ScreenOrientationState {
    ScreenOrientation Value = ScreenOrientation::LandscapeLeft;
};

}  // namespace engine::ui
