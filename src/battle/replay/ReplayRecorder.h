#pragma once

#include "model/records/BattleReplay.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace engine {
class World;
}  // namespace engine

// Writes down a battle's spawns and removals as the game server keeps them for its replays: each
// step at the match clock (minute, second within it, and the clock x 6 truncated). A World records
// while one is installed; the battle's spawn and unit removal tell it.
class ReplayRecorder {
public:
    using Steps = Zentrik::Common::ListRef<Zentrik::Common::GameLogic::BattleReplay>;

    // The World's recorder, or null when it does not record.
    static ReplayRecorder* Of(engine::World& world);
    static ReplayRecorder& Install(engine::World& world);

    // The step's time fields for match clock `clock` (seconds).
    static void Stamp(Zentrik::Common::GameLogic::BaseReplay& step, float clock);

    void NoteSpawn(engine::World& world, const std::string& team, std::int32_t owner, const std::string& resource,
                   const glm::vec3& pos);
    void NoteRemoval(engine::World& world, const std::string& name);

    const Steps& Recorded() const { return steps_; }

private:
    Zentrik::Common::GameLogic::BaseReplay& Add(engine::World& world);
    Steps steps_ = Zentrik::Common::NewList<Zentrik::Common::GameLogic::BattleReplay>();
};
