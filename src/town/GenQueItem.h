#pragma once

#include "platform/core/Handle.h"

#include <memory>

namespace HX {

class ArmyType;
class Building;

// One card's entry in a hero camp's training queue: troops still to train and the time left on
// the one in training. Every troop takes army type 0's training time.
class GenQueItem {
public:
    GenQueItem(Building& building, int unitID, int Count);

    engine::Handle<Building> building;
    int unitID = 0;
    std::shared_ptr<ArmyType> at;
    int Count = 0;
    float timeLeft = 0.0f;
    bool FinishTraining = false;

    // Advances the entry by a time step; returns the time it did not use (negative after an
    // instant finish). A step of exactly the time left finishes no troop.
    float Update(float deltaTime);
    // Seconds until the entry is done.
    int GetGenLeftTime() const;

private:
    int TrainingTime() const;
};

}  // namespace HX
