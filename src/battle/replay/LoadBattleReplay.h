#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <optional>
#include <string>

namespace engine {
class World;
namespace ui {
class SceneLoader;
}  // namespace ui
}  // namespace engine

// The replay loading scene "load_battlereplay": on its start it puts the room layer offline, makes
// a room of one (this client is its master, so every unit of the replay is simulated here), turns
// the replay mode on and hands the battle scene of the replayed battle's arena to the loading
// screen. A replay without its battle record, or whose arena has no battle scene, has
// nothing to show: that is logged, and the client goes back to the menu. The spawns that no battle
// could play are screened out first (ReplayScreen.h).
class LoadBattleReplay : public engine::Component {
public:
    static constexpr std::string_view SceneName = "load_battlereplay";

    engine::Handle<engine::ui::SceneLoader> LoadingProgress;

    // "gameplay" + arena + "PVP" for an arena with a battle scene (1 to 4), else none.
    static std::optional<std::string> BattleScene(int arena);

    void Start() override;
    const engine::CallTable* Callables() const override;
    void OnConnectedToMaster();
    void OnCreatedRoom();

private:
    engine::Sequence Loading(std::string scene);
    bool createRoomWhenReady_ = false;
};

// Registers the scene "load_battlereplay".
void InstallLoadBattleReplayScene(engine::World& world);
