#include "model/audio/SndMgr.h"

#include "platform/core/World.h"

SndMgr* SndMgr::Instance() {
    auto* world = engine::World::TryCurrent();
    if (world == nullptr) return nullptr;
    return world->Slot<engine::Handle<SndMgr>>().Get();
}

void SndMgr::Start() {
    auto& world = GetWorld();
    world.Slot<engine::Handle<SndMgr>>() = this;
    world.DontDestroyOnLoad(GetEntity());
}
