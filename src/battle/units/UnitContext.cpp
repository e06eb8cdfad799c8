#include "battle/units/UnitContext.h"

#include "model/state/DataManager.h"

namespace unit_context {

bool InConquest() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->ConquestMode;
}

bool InReplay() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->ReplayMode;
}

std::int32_t LocalUserId() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->User ? data->User->Id() : 0;
}

std::string LocalTeam() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->MyTeam ? *data->MyTeam : std::string();
}

}  // namespace unit_context
