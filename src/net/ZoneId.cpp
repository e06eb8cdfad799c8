#include "net/ZoneId.h"

namespace Zentrik {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Common::Guid> ParseZoneId(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    // The sixteen bytes in text order.
    std::array<std::uint8_t, 16> inText{};
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        inText[byte++] = static_cast<std::uint8_t>(high * 16 + low);
        i += 2;
    }
    Common::Guid guid;
    auto& id = guid.Bytes;
    // Groups one to three are numbers, written least significant byte first.
    id[0] = inText[3];
    id[1] = inText[2];
    id[2] = inText[1];
    id[3] = inText[0];
    id[4] = inText[5];
    id[5] = inText[4];
    id[6] = inText[7];
    id[7] = inText[6];
    for (std::size_t i = 8; i < 16; ++i) id[i] = inText[i];
    return guid;
}

}  // namespace Zentrik
