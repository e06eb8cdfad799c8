#pragma once

#include "model/state/DataManager.h"

// What the town reads of the client state, in one place.
namespace town {

// The scene shows another player's town for a conquest.
inline bool InConquest() {
    auto* data = DataManager::Instance();
    return data != nullptr && data->ConquestMode;
}

// The player's tutorial step (0 without a player).
inline int TutorStep() {
    auto* data = DataManager::Instance();
    return data != nullptr && data->User ? data->User->Base.TutorStep : 0;
}

}  // namespace town
