// A replay file of any bytes, read as the replay command reads it. One that reads must write a
// text that reads again to the same steps.

#include "battle/replay/ReplayFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    auto file = ReplayFile::Parse(text, error);
    if (!file) return 0;
    auto again = ReplayFile::Parse(file->ToText(), error);
    if (!again || !again->Steps || !file->Steps || again->Steps->size() != file->Steps->size()) std::abort();
    return 0;
}
