#pragma once

namespace engine {
class World;
}

// The battle loading scene "load_battle": load_battle1 with its network view, the scene-loading
// screen, the side display and the waiting line.
void InstallLoadBattleScene(engine::World& world);
