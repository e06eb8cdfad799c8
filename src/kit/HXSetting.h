#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string_view>

namespace engine::ui {
class RectTransform;
}

namespace HX {

class HXSetting;

// The town's sound and instruction preferences: one per World (the game keeps them static).
struct HXSettingState {
    engine::Handle<HXSetting> instance;
    int MusicVolume = 100;
    int SoundVolume = 100;
    int StageRunCount = 0;
    int ShowInstruction = 100;
    bool bFirstRun = false;  // the preferences were missing when last loaded
};

class HXSetting : public engine::Component {
public:
    static constexpr std::string_view MusicKey = "MusicVolume";
    static constexpr std::string_view SoundKey = "SoundVolume";
    static constexpr std::string_view StageRunCountKey = "StageRunCount";
    static constexpr std::string_view ShowInstructionKey = "ShowInstruction";

    HXSetting() = default;
    HXSetting(const HXSetting&) = default;

    static HXSettingState& State();

    void Awake() override;

    // Reads the four values; when "MusicVolume" is not stored, stores the defaults and marks the
    // first run.
    static void Load();
    static void Save();
    // Moves the rectangle so that its first corner outside the screen comes inside; false (and
    // nothing moved) when every corner is on the screen.
    static bool MakeUIInsideScreen(engine::ui::RectTransform& transform);
};

}  // namespace HX
