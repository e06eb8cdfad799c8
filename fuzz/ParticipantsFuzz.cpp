// A `--participants FILE` of any bytes, read as the training and battle commands read it. One that
// reads names both sides, each with its nine cards, one in each slot.

#include "app/TrainingBattle.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    auto read = training::ReadParticipants(text, &error);
    if (!read) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const auto& side : {read->Player, read->Bot}) {
        if (!side || !side->UserRoles || side->UserRoles->size() != 9) std::abort();
    }
    return 0;
}
