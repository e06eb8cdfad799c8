/*
 * Trains the troops of one queue entry one after another: Update spends a time step, reports each
 * finished troop to the owning building and hands unused time back for the next entry.
 */
#include "town/GenQueItem.h"

#include "town/Building.h"
#include "town/HDDatabase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace HX {

GenQueItem::GenQueItem(Building& owner, int id, int count) : building(&owner), unitID(id), Count(count) {
    if (auto* db = HDDatabase::instance()) at = db->GetArmyType(0);
    timeLeft = static_cast<float>(TrainingTime());
}

int GenQueItem::TrainingTime() const { return at != nullptr ? at->TrainingTime : 10; }

float GenQueItem::Update(float deltaTime) {
    if (Count < 1) return deltaTime;
    // With several troops queued, 5 s left, a training time of 10 s and a step of 12 s, one troop
    // finishes, 7 s remain, and the next troop is left with 3 s.
    while (deltaTime > timeLeft || FinishTraining) {
        --Count;
        if (auto* owner = building.Get()) owner->UnitCreated(unitID);
        deltaTime -= timeLeft;
        timeLeft = static_cast<float>(TrainingTime());
        if (Count <= 0) return deltaTime;
    }
    FinishTraining = false;
    timeLeft -= deltaTime;
    return 0.0f;
}

int GenQueItem::GetGenLeftTime() const {
    if (Count <= 0) return 0;
    // Worked in doubles and held to what an int carries: a long queue must not wrap round.
    double seconds = std::trunc(static_cast<double>(timeLeft)) + static_cast<double>(Count - 1) * TrainingTime();
    return static_cast<int>(std::clamp(seconds, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace HX
