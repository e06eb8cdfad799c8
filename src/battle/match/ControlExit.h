#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

// The replay controls of the battle screen: speed 1 to 4, pause and resume, quit. Outside replays
// the controls hide themselves on their first frame.
class ControlExit : public engine::Component {
public:
    ControlExit() = default;

    static ControlExit* Instance(engine::World& world);

    int CurSpeed = 1;
    bool Playing = true;
    engine::Handle<engine::Entity> Speed, Play;  // the speed text and the play/pause button
    std::string PlaySprite = "UI/Replay/play", PauseSprite = "UI/Replay/pause";

    void Start() override;
    const engine::CallTable* Callables() const override;

    void BtnSpeed();
    void PlayPause();
    void Quit();
};

// The star of the result screen: shown while the preference "ExpAdd" holds experience to add.
class fechar1 : public engine::Component {
public:
    fechar1() = default;

    engine::Handle<engine::Entity> estrela;
    int xp = 0;

    void Start() override;

private:
    engine::Sequence HideStar();
};
