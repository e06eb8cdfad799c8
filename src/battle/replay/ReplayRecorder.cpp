/*
 * Collects a battle's spawns and removals in call order, in a recorder kept in the World's slot.
 * Both Note methods get a time-stamped step from Add and fill in the rest.
 */
#include "battle/replay/ReplayRecorder.h"

#include "battle/match/gerenciar_jogo1.h"
#include "platform/core/World.h"

#include <cmath>
#include <memory>

namespace {
struct RecorderSlot {
    std::shared_ptr<ReplayRecorder> Recorder;
};
}  // namespace

ReplayRecorder* ReplayRecorder::Of(engine::World& world) { return world.Slot<RecorderSlot>().Recorder.get(); }

// A second call returns the recorder already there, with its steps kept.
ReplayRecorder& ReplayRecorder::Install(engine::World& world) {
    auto& slot = world.Slot<RecorderSlot>();
    if (!slot.Recorder) slot.Recorder = std::make_shared<ReplayRecorder>();
    return *slot.Recorder;
}

// A clock of 83.5 gives minute 1, second 23 and milisecond 501 (83.5 x 6). A negative clock counts
// as 0.
void ReplayRecorder::Stamp(Zentrik::Common::GameLogic::BaseReplay& step, float clock) {
    const float t = std::max(clock, 0.0f);
    step.minute = static_cast<std::int32_t>(std::trunc(t / 60.0f));
    step.second = static_cast<std::int32_t>(std::trunc(std::fmod(t, 60.0f)));
    step.milisecond = static_cast<std::int32_t>(std::trunc(t * 6.0f));
}

// Without a match manager the step is stamped 0. The list shares ownership of the record, so the
// returned reference survives the list's growth.
Zentrik::Common::GameLogic::BaseReplay& ReplayRecorder::Add(engine::World& world) {
    auto record = std::make_shared<Zentrik::Common::GameLogic::BattleReplay>();
    const gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    Stamp(record->Base, match != nullptr ? match->timeStartLoad : 0.0f);
    steps_->push_back(record);
    return record->Base;
}

void ReplayRecorder::NoteSpawn(engine::World& world, const std::string& team, std::int32_t owner,
                               const std::string& resource, const glm::vec3& pos) {
    auto& step = Add(world);
    step.SpawnOrDelete = "spawn";
    step.ResourceSpawn = resource;
    step.Team = team;
    step.IDUser = owner;
    step.posX_Spawn = pos.x;
    step.posY_Spawn = pos.y;
    step.posZ_Spawn = pos.z;
}

void ReplayRecorder::NoteRemoval(engine::World& world, const std::string& name) {
    auto& step = Add(world);
    step.SpawnOrDelete = "delete";
    step.ResourceSpawn = name;
}
