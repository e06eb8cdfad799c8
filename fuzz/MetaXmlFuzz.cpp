// The menu's texts from outside: the achievement progress the game server keeps (its reply field
// 67, first byte even), read into the achievements the resources define, and the challenge draft's
// offer the room's master sends (first byte odd).

#include "FuzzClient.h"

#include "meta/arena/ChallengeSel.h"
#include "meta/rewards/StatTrack.h"
#include "model/state/Journal.h"
#include "platform/core/Entity.h"

#include <cstdint>
#include <string>

namespace {

struct Menu {
    FuzzClient client;
    ChallengeSel* draft = nullptr;
    Menu() {
        Plaudo::StatTrack::LoadDefinitions();
        draft = &client.world.CreateEntity("ChallengeSel").AddComponent<ChallengeSel>();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static Menu menu;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    if (bytes[0] % 2 == 0) {
        menu.client.data->xmlAchivement = text;
        Plaudo::Journal::Load();
    } else {
        (void)menu.draft->LoadXML(text);
    }
    return 0;
}
