// An input script (`--script FILE`) of any bytes: it reads to steps in time order, or is refused
// with a reason.

#include "platform/core/ScriptedInput.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    auto steps = engine::ScriptedInput::Parse(text, &error);
    if (!steps && error.empty()) std::abort();
    return 0;
}
