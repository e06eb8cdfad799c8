#include "model/records/CountAdd.h"

#include "platform/core/World.h"

namespace Zentrik::Common {

void LogRefusedCount(std::string_view what, long long held, long long added, std::string_view why) {
    if (auto* world = engine::World::TryCurrent()) {
        world->GetLog().Error("{}: adding {} to {} {}; the count stays", what, added, held, why);
    }
}

}  // namespace Zentrik::Common
