#pragma once

#include "platform/core/Handle.h"
#include "town/ui/UIDialogBase.h"

namespace engine::ui {
class Toggle;
}

namespace HX {

// The town's options: music and sound switches (on means muted). Showing it pauses the town.
class UIOption : public UIDialogBase {
public:
    UIOption() = default;
    UIOption(const UIOption&) = default;

    static UIOption* instance();
    static UIOption* instance(engine::World& world);

    engine::Handle<engine::ui::Toggle> uiMusicToggle, uiSoundToggle;

    static void Show();
    static void Hide();
    void _Show();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;

    void MusicToggled(bool value);
    void SoundToggled(bool value);
    const engine::CallTable* Callables() const override;
};

}  // namespace HX
