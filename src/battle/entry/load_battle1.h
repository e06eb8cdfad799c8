#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Label;
class SceneLoader;
}  // namespace engine::ui

// The battle loading scene "load_battle": shows who plays on which side, waits 2.5 s, loads the
// battle scene in the background and, once every participant of the room has announced its own
// load ("MyLoadFinish"), switches to it. Announcements are not kept by the room, so a client whose
// loading scene started late never hears the earlier ones: once its own load is ready it waits at
// most the setting LoadBattleWaitSeconds, then goes on with the participants that have announced.
class load_battle1 : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.5f;
    static constexpr float kDefaultWaitSeconds = 10.0f;

    load_battle1() = default;
    load_battle1(const load_battle1&) = default;

    // Scene values.
    engine::Handle<engine::ui::SceneLoader> LoadingProgress;
    engine::Handle<engine::ui::Label> WaitOpponent;
    engine::Handle<engine::ui::Image> KingPlayerTeamImg, KingEnemyTeamImg;
    std::vector<engine::Handle<engine::ui::Label>> NickPlayerTeamTx, NickEnemyTeamTx;
    std::vector<engine::Handle<engine::ui::Image>> CountryPlayerTeamImg, CountryEnemyTeamImg;

    int CountFinish = 0;
    bool LoadMySceneFinish = false;

    // The battle scene for the client state's flags and the room's "map".
    static std::string BattleSceneName(bool conquest, bool training, int map);

    void MyLoadFinish(std::string name);
    void OnPlayerLeftRoom();

    void Start() override;
    void Update() override;
    const engine::CallTable* Callables() const override;

private:
    engine::Sequence LoadSequence();
    void FillSides();
    // Switches once the own load is ready and every participant still in the room has announced.
    void CheckAllLoaded();
    void SwitchToBattle();

    float readyAt_ = 0.0f;
    float waitSeconds_ = kDefaultWaitSeconds;
    bool switched_ = false;
};
