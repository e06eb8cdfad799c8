/*
 * Keeps one draft screen pointer per World in a World slot; it does not own the screen and is null
 * until SetInstance.
 */
#include "battle/match/ChallengeDraft.h"

#include "platform/core/World.h"

namespace {
struct ChallengeDraftSlot {
    ChallengeDraft* Screen = nullptr;
};
}  // namespace

ChallengeDraft* ChallengeDraft::Instance(engine::World& world) { return world.Slot<ChallengeDraftSlot>().Screen; }

void ChallengeDraft::SetInstance(engine::World& world, ChallengeDraft* screen) { world.Slot<ChallengeDraftSlot>().Screen = screen; }
