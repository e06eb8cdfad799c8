#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"

// The frame-rate label, shown while the client state's bTestFPS is set: every updateInterval real
// seconds it shows the mean of time scale / frame time over the frames since, as "{0:F2} FPS", red
// below 10, yellow below 30, green otherwise.
class DisplayFPS : public engine::Component {
public:
    DisplayFPS() = default;
    DisplayFPS(const DisplayFPS&) = default;

    engine::Handle<engine::ui::Label> fpsText;
    float updateInterval = 0.5f;
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;

    void Start() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override { fpsText = map.Map(fpsText); }
};
