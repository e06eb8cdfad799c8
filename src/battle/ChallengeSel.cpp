/*
 * Keeps one ChallengeSel pointer per World in a typed slot, null until SetInstance stores a screen
 * there.
 */
#include "battle/ChallengeSel.h"

#include "platform/core/World.h"

namespace {
struct ChallengeSelSlot {
    ChallengeSel* Screen = nullptr;
};
}  // namespace

ChallengeSel* ChallengeSel::Instance(engine::World& world) { return world.Slot<ChallengeSelSlot>().Screen; }

void ChallengeSel::SetInstance(engine::World& world, ChallengeSel* screen) { world.Slot<ChallengeSelSlot>().Screen = screen; }
