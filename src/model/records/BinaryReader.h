#pragma once

#include "model/records/MemoryStream.h"
#include "model/records/TypeCode.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace Zentrik::Common {

// Reads the primitive values of the record format from a stream: fixed-width numbers little-endian,
// text as UTF-8 behind a 7-bit length prefix. Every read is checked against the bytes that remain.
class BinaryReader {
public:
    explicit BinaryReader(MemoryStream& stream) : stream_(&stream) {}

    MemoryStream& BaseStream() { return *stream_; }

    std::uint8_t ReadByte() { return *stream_->Take(1); }
    bool ReadBoolean() { return ReadByte() != 0; }
    std::int8_t ReadSByte() { return static_cast<std::int8_t>(ReadByte()); }
    std::int16_t ReadInt16() { return ReadFixed<std::int16_t>(); }
    std::uint16_t ReadUInt16() { return ReadFixed<std::uint16_t>(); }
    std::int32_t ReadInt32() { return ReadFixed<std::int32_t>(); }
    std::uint32_t ReadUInt32() { return ReadFixed<std::uint32_t>(); }
    std::int64_t ReadInt64() { return ReadFixed<std::int64_t>(); }
    std::uint64_t ReadUInt64() { return ReadFixed<std::uint64_t>(); }
    float ReadSingle() { return ReadFixed<float>(); }
    double ReadDouble() { return ReadFixed<double>(); }
    // One UTF-16 code unit from its UTF-8 form (1 to 3 bytes).
    char16_t ReadChar();
    // Fails on a flags word that no decimal has (bits besides scale and sign, or a scale above 28).
    Decimal ReadDecimal();
    // The unsigned 7-bit length prefix: 1 to 5 bytes, least significant group first.
    std::int32_t Read7BitEncodedInt() {
        if (stream_->Remaining() > 0) {
            std::uint8_t first = stream_->Data()[stream_->Position()];
            if (first < 0x80) {
                stream_->Take(1);
                return first;
            }
        }
        return Read7BitEncodedIntSlow();
    }
    // A length-prefixed UTF-8 text. Invalid UTF-8 sequences become U+FFFD, so every string held
    // by a record is valid UTF-8.
    std::string ReadString() {
        std::string text;
        ReadStringInto(text);
        return text;
    }
    // The same, into an existing string (its storage is reused).
    void ReadStringInto(std::string& out) {
        std::size_t n;
        const std::uint8_t* p;
        std::size_t remaining = stream_->Remaining();
        const std::uint8_t* at = stream_->Data() + stream_->Position();
        if (remaining > 0 && at[0] < 0x80 && at[0] < remaining) {
            // A one-byte length whose text is all there: the usual case, checked once.
            n = at[0];
            p = stream_->TakeUnchecked(1 + n) + 1;
        } else {
            p = TakeStringBytes(n);
        }
        if (IsAscii(p, n)) [[likely]] {
            out.assign(reinterpret_cast<const char*>(p), n);
        } else {
            AssignUtf8(out, p, n);
        }
    }

    // The same into a transmitted string: an absent one is made from the text read (cheaper than
    // assigning into an existing one), a present one is overwritten in place.
    void ReadStringInto(NullableString& out) {
        std::size_t position = stream_->Position();
        if (TryReadPlainString(stream_->Data(), stream_->Length(), position, out)) [[likely]] {
            stream_->TakeUnchecked(position - stream_->Position());
            return;
        }
        if (!out) out.emplace();
        ReadStringInto(*out);
    }
    // The usual string at data[position] of size bytes: a one-byte length, all its text there, plain
    // ASCII. Reads it into out and moves position past it; returns false, having read nothing, for
    // any other string (the stream's own reads then take it, with their checks and messages). For
    // decoders that keep the read position in a local while they walk a run of fields.
    static bool TryReadPlainString(const std::uint8_t* data, std::size_t size, std::size_t& position,
                                   NullableString& out) {
        if (position >= size) return false;
        std::size_t n = data[position];
        if (n >= 0x80 || n >= size - position) return false;
        const char* p = reinterpret_cast<const char*>(data + position + 1);
        if (!IsAscii(data + position + 1, n)) return false;
        HideBound(n);
        if (out) {
            out->assign(p, n);
        } else {
            out.emplace(p, n);
        }
        position += 1 + n;
        return true;
    }

    // Bytes taken as UTF-8 text: valid sequences are kept, and each byte that starts no valid
    // sequence becomes U+FFFD, so the result is always valid UTF-8 (plain ASCII passes unchanged).
    static std::string DecodeUtf8(const std::uint8_t* p, std::size_t n) {
        std::string text;
        if (IsAscii(p, n)) {
            text.assign(reinterpret_cast<const char*>(p), n);
        } else {
            AssignUtf8(text, p, n);
        }
        return text;
    }

    // A fixed-width value from its little-endian bytes at `at` (the caller has checked they are there).
    template <typename T>
    static T Decode(const std::uint8_t* at) {
        static_assert(std::is_trivially_copyable_v<T>);
        if constexpr (std::endian::native == std::endian::little) {
            T value;
            std::memcpy(&value, at, sizeof(T));
            return value;
        } else {
            std::uint8_t swapped[sizeof(T)];
            for (std::size_t i = 0; i < sizeof(T); ++i) swapped[i] = at[sizeof(T) - 1 - i];
            T value;
            std::memcpy(&value, swapped, sizeof(T));
            return value;
        }
    }

    template <typename T>
    T ReadFixed() {
        return Decode<T>(stream_->Take(sizeof(T)));
    }
    // The same, when the caller has already made sure that sizeof(T) bytes remain.
    template <typename T>
    T ReadFixedUnchecked() {
        return Decode<T>(stream_->TakeUnchecked(sizeof(T)));
    }

private:
    // The compiler would expand the copy of a text whose length it knows to be below 128 as a
    // `rep movs`, which is slow to start for the short texts records hold; with the bound hidden
    // the string copies through the library's memcpy.
    static void HideBound(std::size_t& n) {
#if defined(__GNUC__)
        asm("" : "+r"(n));
#else
        (void)n;
#endif
    }

    static bool IsAscii(const std::uint8_t* p, std::size_t n) {
        std::uint64_t high = 0;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            high |= word;
        }
        for (; i < n; ++i) high |= p[i];
        return (high & 0x8080808080808080ull) == 0;
    }
    std::int32_t Read7BitEncodedIntSlow();
    // A string's length prefix in any form, checked against what remains; then its bytes.
    const std::uint8_t* TakeStringBytes(std::size_t& n);
    [[noreturn]] void FailStringLength(std::size_t start, std::int32_t length);
    // Copies valid UTF-8 and puts U+FFFD for each byte that starts no valid sequence.
    static void AssignUtf8(std::string& out, const std::uint8_t* p, std::size_t n);

    MemoryStream* stream_;
};

}  // namespace Zentrik::Common
