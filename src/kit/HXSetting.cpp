/*
 * Loads and saves four preferences through a state object held in the current world's slot, and
 * nudges UI rectangles back onto the screen. Awake registers the component before loading, since a
 * first run resets the state and carries only that handle over.
 */
#include "kit/HXSetting.h"

#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/RectTransform.h"

namespace HX {

HXSettingState& HXSetting::State() { return engine::World::Current().Slot<HXSettingState>(); }

void HXSetting::Awake() {
    State().instance = this;
    Load();
}

void HXSetting::Load() {
    auto& state = State();
    auto& prefs = engine::Preferences::Of(engine::World::Current());
    // This one key stands for the whole set, because Save writes all four together.
    if (prefs.HasKey(MusicKey)) {
        state.MusicVolume = prefs.GetInt(MusicKey);
        state.SoundVolume = prefs.GetInt(SoundKey);
        state.StageRunCount = prefs.GetInt(StageRunCountKey);
        state.ShowInstruction = prefs.GetInt(ShowInstructionKey);
        state.bFirstRun = false;
    } else {
        // Resets bFirstRun along with the values, so the flag can only be raised after this line.
        state = HXSettingState{state.instance};
        Save();
        state.bFirstRun = true;
    }
}

void HXSetting::Save() {
    auto& state = State();
    auto& prefs = engine::Preferences::Of(engine::World::Current());
    prefs.SetInt(MusicKey, state.MusicVolume);
    prefs.SetInt(SoundKey, state.SoundVolume);
    prefs.SetInt(StageRunCountKey, state.StageRunCount);
    prefs.SetInt(ShowInstructionKey, state.ShowInstruction);
    prefs.Save();
}

bool HXSetting::MakeUIInsideScreen(engine::ui::RectTransform& transform) {
    auto& screen = engine::World::Current().Slot<engine::ui::Screen>();
    engine::ui::Rect rect = transform.ScreenRect();
    const glm::vec2 corners[] = {rect.Min, {rect.Min.x, rect.Max.y}, rect.Max, {rect.Max.x, rect.Min.y}};
    // Only one corner is corrected per call. On an 800 by 600 screen, a rectangle with x -20 to 80
    // and y 550 to 650 first moves 20 in x; a second call moves it -50 in y.
    for (const glm::vec2& corner : corners) {
        glm::vec2 shift{0.0f};
        if (corner.x < 0.0f) shift.x = -corner.x;
        else if (corner.x > screen.Width) shift.x = screen.Width - corner.x;
        if (corner.y < 0.0f) shift.y = -corner.y;
        else if (corner.y > screen.Height) shift.y = screen.Height - corner.y;
        if (shift != glm::vec2(0.0f)) {
            auto& tr = transform.GetTransform();
            tr.SetPosition(tr.Position() + glm::vec3(shift, 0.0f));
            return true;
        }
    }
    return false;
}

}  // namespace HX
