#pragma once

#include "platform/realtime/Parameters.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::realtime {

// Type tags of the parameter codec (PROTOCOL.md, "Values").
enum class ValueType : std::uint8_t {
    Null = 0,
    Byte = 1,
    Short = 2,
    Int = 3,
    Long = 4,
    Float = 5,
    Double = 6,
    Bool = 7,
    String = 8,
    ByteArray = 9,
    IntArray = 10,
    StringArray = 11,
    ObjectArray = 12,
    Dictionary = 13,
};

// Object arrays and dictionaries nest at most this deep.
inline constexpr int kMaxValueDepth = 32;

// Appends big-endian numbers and length-prefixed blocks to a byte buffer.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void U64(std::uint64_t v);
    void Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    // A u32 length, then the bytes.
    void Block(std::span<const std::uint8_t> bytes);
    void String(const std::string& text);

private:
    std::vector<std::uint8_t>& out_;
};

// Reads what ByteWriter wrote. Every read is checked against what remains; the first failure sticks
// and every later read fails too, so a decoder can check once at a natural boundary. The reads are
// inline: decoding a message is mostly these.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> in) : in_(in) {}
    bool U8(std::uint8_t& v) {
        if (!Has(1)) return Short(1);
        v = in_[pos_++];
        return true;
    }
    bool U16(std::uint16_t& v) {
        if (!Has(2)) return Short(2);
        v = static_cast<std::uint16_t>((in_[pos_] << 8) | in_[pos_ + 1]);
        pos_ += 2;
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (!Has(4)) return Short(4);
        const std::uint8_t* p = in_.data() + pos_;
        v = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
        pos_ += 4;
        return true;
    }
    bool U64(std::uint64_t& v) {
        std::uint32_t high = 0, low = 0;
        if (!Has(8)) return Short(8);
        U32(high);
        U32(low);
        v = (std::uint64_t{high} << 32) | low;
        return true;
    }
    bool Bytes(std::size_t count, std::span<const std::uint8_t>& bytes) {
        if (!Has(count)) return Short(count);
        bytes = in_.subspan(pos_, count);
        pos_ += count;
        return true;
    }
    // A u32 length no larger than what remains, then that many bytes.
    bool Block(std::span<const std::uint8_t>& bytes) {
        std::uint32_t length = 0;
        return U32(length) && Bytes(length, bytes);
    }
    bool String(std::string& text);
    std::size_t Remaining() const { return failed_ ? 0 : in_.size() - pos_; }
    bool AtEnd() const { return !failed_ && pos_ == in_.size(); }
    bool Failed() const { return failed_; }
    bool Fail(std::string message);
    const std::string& Error() const { return error_; }

private:
    // Whether `count` more bytes are there (never after a failure).
    bool Has(std::size_t count) const { return !failed_ && count <= in_.size() - pos_; }
    // Fails for want of `count` bytes (or stays failed); always false.
    bool Short(std::size_t count);

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    std::string error_;
};

// One typed value: its tag, then its content.
void WriteValue(ByteWriter& out, const Value& value);
bool ReadValue(ByteReader& in, Value& value, int depth = 0);

// The byte-keyed parameters: a u16 count, then key and typed value pairs in dictionary order.
void WriteParameters(ByteWriter& out, const ParameterDictionary& parameters);
bool ReadParameters(ByteReader& in, ParameterDictionary& parameters);

// Bodies of the operation request, operation response and event messages. The Append forms add the
// body to `out` (no temporary message, no copy of the parameters).
void AppendRequest(std::vector<std::uint8_t>& out, std::uint8_t operationCode, const ParameterDictionary& parameters);
void AppendResponse(std::vector<std::uint8_t>& out, const OperationResponse& response);
void AppendEvent(std::vector<std::uint8_t>& out, const EventData& eventData);
std::vector<std::uint8_t> EncodeRequest(const OperationRequest& request);
std::vector<std::uint8_t> EncodeResponse(const OperationResponse& response);
std::vector<std::uint8_t> EncodeEvent(const EventData& eventData);
// Each fails (nullopt, with the reason in *error) unless the bytes are exactly one well-formed message.
std::optional<OperationRequest> DecodeRequest(std::span<const std::uint8_t> body, std::string* error = nullptr);
std::optional<OperationResponse> DecodeResponse(std::span<const std::uint8_t> body, std::string* error = nullptr);
std::optional<EventData> DecodeEvent(std::span<const std::uint8_t> body, std::string* error = nullptr);
// The same into a message the caller holds (a reused or in-place one): its old content is replaced.
// False, with the reason in *error, on a malformed message; the message is then unspecified.
bool DecodeRequest(std::span<const std::uint8_t> body, OperationRequest& request, std::string* error = nullptr);
bool DecodeResponse(std::span<const std::uint8_t> body, OperationResponse& response, std::string* error = nullptr);
bool DecodeEvent(std::span<const std::uint8_t> body, EventData& eventData, std::string* error = nullptr);

// Lower-case hex of bytes, and back (nullopt unless the text is whole bytes of hex digits).
std::string ToHex(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text);

}  // namespace engine::realtime
