/*
 * Finds the SndMgr of a World through the slot that Start fills, so lookups made before Start do
 * not see this component.
 */
#include "model/audio/SndMgr.h"

#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"

SndMgr* SndMgr::Instance(engine::World& world) { return engine::WorldInstance<SndMgr>::Of(world); }
SndMgr* SndMgr::Instance() { return engine::WorldInstance<SndMgr>::TryCurrent(); }

void SndMgr::Start() {
    auto& world = GetWorld();
    engine::WorldInstance<SndMgr>::Set(*this);
    world.DontDestroyOnLoad(GetEntity());
}
