/*
 * Reads battle flags and the local user from the DataManager instance, and the conquest state from
 * the World's slot. Each DataManager query tests for a missing instance first, so it answers
 * false, 0 or empty then.
 */
#include "battle/units/UnitContext.h"

#include "battle/units/UnitServices.h"
#include "model/state/DataManager.h"
#include "platform/core/World.h"

namespace unit_context {

bool InConquest() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->ConquestMode;
}

bool InReplay() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->ReplayMode;
}

bool ConquestRunning(engine::World& world) { return world.Slot<ConquestBattle>().IsRunning(); }

std::int32_t LocalUserId() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->User ? data->User->Id() : 0;
}

std::string LocalTeam() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->MyTeam ? *data->MyTeam : std::string();
}

}  // namespace unit_context
