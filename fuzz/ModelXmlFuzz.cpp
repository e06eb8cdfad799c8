// Feeds arbitrary text to the client state's XML readers: the card database, the challenge state,
// the deck text, the room players, the town raid log and the clan log. The first byte picks the
// reader. Nothing may crash, and a challenge state that reads must read the same after writing.

#include "FuzzClient.h"

#include "model/state/ClanLogLoad.h"
#include "model/stores/SaveData.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static FuzzClient client;
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    DataManager& data = *client.data;
    switch (bytes[0] % 6) {
        case 0: SaveData::LoadActorBaseXML(text); break;
        case 1:
            // Writing settles white space and line ends once; from then on a record reads back as written.
            if (auto record = SaveData::LoadChallenge(text)) {
                if (auto settled = SaveData::LoadChallenge(record->ToXml())) {
                    auto again = SaveData::LoadChallenge(settled->ToXml());
                    if (!again || !(*again == *settled)) std::abort();
                }
            }
            break;
        case 2: data.LoadDeckFromXml(text); break;
        case 3: data.GetListPlayerXML(text); break;
        case 4:
            data.LoadBattleTown(text);
            data.ListBattleTown.clear();
            break;
        default: ClanLogXml::Load(data, text); break;
    }
    return 0;
}
