// The country locator's readers of web answers: never crash, and a code read is two characters.
#include "locale/CountryDetection.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto answer = CountryDetection::ParseGeoIpReply(text, &error)) {
        if (answer->code.size() != 2) std::abort();
    }
    if (CountryDetection::ParseReverseGeocodingReply(text).size() != 2) std::abort();
    return 0;
}
