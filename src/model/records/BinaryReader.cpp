/*
 * Decodes the variable-length and validated values of the record format: characters, decimals,
 * length prefixes and text that is not plain ASCII. Single characters and strings share one UTF-8
 * check but differ on bad input: ReadChar throws, while AssignUtf8 substitutes and goes on. Errors
 * give the offset where the value began, so each reader saves the position before consuming
 * anything.
 */
#include "model/records/BinaryReader.h"

#include "model/records/SerializationError.h"

#include <algorithm>
#include <string>

namespace Zentrik::Common {

namespace {

// Length of the valid UTF-8 sequence at p (at most n bytes available), or 0 when it is not valid.
std::size_t ValidSequenceLength(const std::uint8_t* p, std::size_t n) {
    // Needs n of at least 1, since the first byte is read unchecked.
    std::uint8_t b = p[0];
    if (b < 0x80) return 1;
    auto cont = [&](std::size_t i) { return i < n && (p[i] & 0xC0) == 0x80; };
    // C0 and C1 are left out because they could only start overlong forms of values below 0x80.
    if (b >= 0xC2 && b <= 0xDF) return cont(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if (b == 0xE0 && p[1] < 0xA0) return 0;  // overlong
        if (b == 0xED && p[1] >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if (b == 0xF0 && p[1] < 0x90) return 0;  // overlong
        if (b == 0xF4 && p[1] >= 0x90) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace

char16_t BinaryReader::ReadChar() {
    std::size_t start = stream_->Position();
    std::uint8_t b = ReadByte();
    if (b < 0x80) return b;
    std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    std::uint8_t bytes[4] = {b, 0, 0, 0};
    // The continuation bytes are only peeked at here, and fewer are copied when the data ends
    // early; the check below then fails on the short sequence.
    std::size_t have = std::min<std::size_t>(len - 1, stream_->Remaining());
    for (std::size_t i = 1; i <= have; ++i) bytes[i] = stream_->Data()[stream_->Position() + i - 1];
    // A four-byte sequence is refused even when valid, because its code point does not fit one
    // char16_t. A stray continuation byte gets len 2 and fails too.
    if (ValidSequenceLength(bytes, have + 1) != len || len == 4) {
        throw SerializationError("malformed character at offset " + std::to_string(start));
    }
    stream_->Take(len - 1);
    if (len == 2) return static_cast<char16_t>(((b & 0x1F) << 6) | (bytes[1] & 0x3F));
    // E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
    return static_cast<char16_t>(((b & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F));
}

Decimal BinaryReader::ReadDecimal() {
    std::size_t start = stream_->Position();
    Decimal d;
    d.Lo = ReadUInt32();
    d.Mid = ReadUInt32();
    d.Hi = ReadUInt32();
    d.Flags = ReadUInt32();
    // The mask leaves out bit 31 (sign) and bits 16 to 23 (scale).
    if ((d.Flags & 0x7F00FFFFu) != 0 || ((d.Flags >> 16) & 0xFF) > 28) {
        throw SerializationError("malformed decimal at offset " + std::to_string(start));
    }
    return d;
}

// Starts again at the first byte, which the inline caller has not consumed. AC 02 gives 44 | (2 <<
// 7) = 300.
std::int32_t BinaryReader::Read7BitEncodedIntSlow() {
    std::size_t start = stream_->Position();
    std::uint32_t result = 0;
    for (int shift = 0; shift < 28; shift += 7) {
        std::uint8_t b = ReadByte();
        result |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if (b < 0x80) return static_cast<std::int32_t>(result);
    }
    std::uint8_t last = ReadByte();
    // Four groups fill 28 bits, so the fifth byte has room for four more and no continuation bit.
    if (last > 0x0F) throw SerializationError("malformed length prefix at offset " + std::to_string(start));
    result |= static_cast<std::uint32_t>(last) << 28;
    return static_cast<std::int32_t>(result);
}

const std::uint8_t* BinaryReader::TakeStringBytes(std::size_t& n) {
    std::size_t start = stream_->Position();
    std::int32_t length = Read7BitEncodedInt();
    // The sign is tested first, as a negative length would turn huge in the cast.
    if (length < 0 || static_cast<std::size_t>(length) > stream_->Remaining()) FailStringLength(start, length);
    n = static_cast<std::size_t>(length);
    return stream_->Take(n);
}

void BinaryReader::FailStringLength(std::size_t start, std::int32_t length) {
    if (length < 0) {
        throw SerializationError("malformed length prefix at offset " + std::to_string(start) + ": negative length " +
                                 std::to_string(length));
    }
    throw SerializationError("string of " + std::to_string(length) + " bytes at offset " + std::to_string(start) +
                             " runs past the end of data (" + std::to_string(stream_->Remaining()) + " left)");
}

void BinaryReader::AssignUtf8(std::string& out, const std::uint8_t* p, std::size_t n) {
    out.clear();
    out.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        std::size_t len = ValidSequenceLength(p + i, n - i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            // Moving on by one byte lets a valid character after a broken sequence survive: E2 82
            // 41 becomes two U+FFFD and "A".
            ++i;
        } else {
            out.append(reinterpret_cast<const char*>(p + i), len);
            i += len;
        }
    }
}

}  // namespace Zentrik::Common
