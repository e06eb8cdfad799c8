#pragma once

#include "model/records/MemoryStream.h"
#include "model/records/TypeCode.h"

#include <bit>
#include <cstring>
#include <cstdint>
#include <string_view>

namespace Zentrik::Common {

// Writes the primitive values of the record format: the exact bytes BinaryReader reads.
class BinaryWriter {
public:
    explicit BinaryWriter(MemoryStream& stream) : stream_(&stream) {}

    MemoryStream& BaseStream() { return *stream_; }

    void Write(bool value) { stream_->WriteByte(value ? 1 : 0); }
    void Write(std::uint8_t value) { stream_->WriteByte(value); }
    void Write(std::int8_t value) { stream_->WriteByte(static_cast<std::uint8_t>(value)); }
    void Write(std::int16_t value) { WriteFixed(value); }
    void Write(std::uint16_t value) { WriteFixed(value); }
    void Write(std::int32_t value) { WriteFixed(value); }
    void Write(std::uint32_t value) { WriteFixed(value); }
    void Write(std::int64_t value) { WriteFixed(value); }
    void Write(std::uint64_t value) { WriteFixed(value); }
    void Write(float value) { WriteFixed(value); }
    void Write(double value) { WriteFixed(value); }
    // A lone surrogate has no UTF-8 form and is written as U+FFFD.
    void Write(char16_t value);
    void Write(const Decimal& value);
    // Length prefix, then the bytes of the (UTF-8) text.
    void Write(std::string_view text);
    void Write7BitEncodedInt(std::int32_t value);
    void Flush() {}

    template <typename T>
    void WriteFixed(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if constexpr (std::endian::native == std::endian::little) {
            stream_->Write(&value, sizeof(T));
        } else {
            std::uint8_t bytes[sizeof(T)];
            std::memcpy(bytes, &value, sizeof(T));
            for (std::size_t i = 0; i < sizeof(T); ++i) stream_->WriteByte(bytes[sizeof(T) - 1 - i]);
        }
    }

private:
    MemoryStream* stream_;
};

}  // namespace Zentrik::Common
