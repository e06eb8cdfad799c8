// Decodes arbitrary bytes as a game-server payload. The first byte picks the record type (low
// nibble: the wire records in order, then GameObjList), whether it is a counted array (bit 4) and
// whether it is zlib-packed (bit 5). A payload that decodes is written again and decoded again:
// the second writing must give the same bytes as the first.

#include "model/records/GameObjList.h"
#include "model/records/RecordTypes.h"
#include "model/records/Serialization.h"
#include "platform/core/World.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using namespace Zentrik::Common;
using namespace Zentrik::Common::GameLogic;
using Bytes = std::vector<std::uint8_t>;

template <typename T>
void Check(std::span<const std::uint8_t> payload, bool array, bool packed) {
    if (array) {
        ListRef<T> items;
        if (Serialization::TryLoadArray<T>(payload, packed, items)) return;
        Bytes once = Serialization::SaveArray(items, false);
        ListRef<T> again;
        if (Serialization::TryLoadArray<T>(once, false, again)) std::abort();
        if (Serialization::SaveArray(again, false) != once) std::abort();
    } else {
        Ptr<T> record;
        if (Serialization::TryLoad<T>(payload, packed, record)) return;
        Bytes once = Serialization::Save(record, false);
        Ptr<T> again;
        if (Serialization::TryLoad<T>(once, false, again)) std::abort();
        if (Serialization::Save(again, false) != once) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static engine::World world;
    engine::World::Scope scope(world);
    std::uint8_t pick = data[0];
    std::span<const std::uint8_t> payload(data + 1, size - 1);
    bool array = (pick & 0x10) != 0;
    bool packed = (pick & 0x20) != 0;
    int index = pick & 0x0F;
    int i = 0;
    bool done = false;
    ForEachRecordType([&]<typename T>(std::type_identity<T>) {
        if (i++ == index) {
            Check<T>(payload, array, packed);
            done = true;
        }
    });
    if (!done) Check<GameObjList>(payload, array, packed);
    return 0;
}
