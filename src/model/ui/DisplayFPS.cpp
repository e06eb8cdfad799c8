/*
 * Gathers per-frame rates in accum and frames until timeleft runs out, then writes one averaged,
 * colored reading and starts the next interval from zero.
 */
#include "model/ui/DisplayFPS.h"

#include "model/state/DataManager.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"

namespace {

bool TestFPS() {
    auto* data = DataManager::Instance();
    return data != nullptr && data->bTestFPS;
}

}  // namespace

void DisplayFPS::Start() {
    timeleft = updateInterval;
    if (auto* label = fpsText.Get()) label->GetEntity().SetActive(TestFPS());
}

void DisplayFPS::Update() {
    if (!TestFPS()) return;
    const auto& time = GetWorld().GetTime();
    float dt = time.UnscaledDeltaTime();
    if (dt <= 0.0f) return;  // a frame that took no time says nothing about the rate
    timeleft -= dt;
    // The reading is a mean of rates, not frames over elapsed time: at time scale 1, frames of
    // 0.01 s and 0.03 s add 100 and 33.3, which gives about 66.7.
    accum += time.TimeScale() / dt;
    ++frames;
    if (timeleft > 0.0f) return;
    float rate = accum / static_cast<float>(frames);
    if (auto* label = fpsText.Get()) {
        label->SetText(engine::Format("{0:F2} FPS", rate));
        label->SetColor(rate < 10.0f   ? engine::ui::colors::Red
                        : rate < 30.0f ? engine::ui::colors::Yellow
                                       : engine::ui::colors::Green);
    }
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
}
