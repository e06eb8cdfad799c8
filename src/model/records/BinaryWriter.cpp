/*
 * Encodes characters, decimals, strings and length prefixes into the stream, in the layout
 * BinaryReader expects.
 */
#include "model/records/BinaryWriter.h"

#include "model/records/SerializationError.h"

#include <limits>

namespace Zentrik::Common {

void BinaryWriter::Write(char16_t value) {
    // Done before the size tests, so the replacement takes the three-byte branch. Surrogates are
    // replaced one by one, so a pair written in two calls becomes two U+FFFD.
    if (value >= 0xD800 && value <= 0xDFFF) value = 0xFFFD;
    if (value < 0x80) {
        stream_->WriteByte(static_cast<std::uint8_t>(value));
    } else if (value < 0x800) {
        stream_->WriteByte(static_cast<std::uint8_t>(0xC0 | (value >> 6)));
        stream_->WriteByte(static_cast<std::uint8_t>(0x80 | (value & 0x3F)));
    } else {
        stream_->WriteByte(static_cast<std::uint8_t>(0xE0 | (value >> 12)));
        stream_->WriteByte(static_cast<std::uint8_t>(0x80 | ((value >> 6) & 0x3F)));
        stream_->WriteByte(static_cast<std::uint8_t>(0x80 | (value & 0x3F)));
    }
}

void BinaryWriter::Write(const Decimal& value) {
    WriteFixed(value.Lo);
    WriteFixed(value.Mid);
    WriteFixed(value.Hi);
    WriteFixed(value.Flags);
}

void BinaryWriter::Write(std::string_view text) {
    // Checked before any output, so a refused string leaves the stream untouched.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw SerializationError("string of " + std::to_string(text.size()) + " bytes is too long to write");
    }
    Write7BitEncodedInt(static_cast<std::int32_t>(text.size()));
    stream_->Write(text.data(), text.size());
}

// Low seven bits go first: 300 is written as AC 02. The unsigned copy makes the shift bring in
// zeros, so a negative value ends after five bytes.
void BinaryWriter::Write7BitEncodedInt(std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    while (v >= 0x80) {
        stream_->WriteByte(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    stream_->WriteByte(static_cast<std::uint8_t>(v));
}

}  // namespace Zentrik::Common
