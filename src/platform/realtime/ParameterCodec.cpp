#include "platform/realtime/ParameterCodec.h"

#include <fmt/format.h>

#include <bit>
#include <iterator>
#include <limits>
#include <utility>

namespace engine::realtime {

void ByteWriter::U16(std::uint16_t v) {
    const std::uint8_t bytes[] = {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    out_.insert(out_.end(), std::begin(bytes), std::end(bytes));
}

void ByteWriter::U32(std::uint32_t v) {
    const std::uint8_t bytes[] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                  static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    out_.insert(out_.end(), std::begin(bytes), std::end(bytes));
}

void ByteWriter::U64(std::uint64_t v) {
    U32(static_cast<std::uint32_t>(v >> 32));
    U32(static_cast<std::uint32_t>(v));
}

void ByteWriter::Block(std::span<const std::uint8_t> bytes) {
    U32(static_cast<std::uint32_t>(bytes.size()));
    Bytes(bytes);
}

void ByteWriter::String(const std::string& text) {
    Block({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool ByteReader::Fail(std::string message) {
    if (!failed_) {
        failed_ = true;
        error_ = std::move(message);
    }
    return false;
}

bool ByteReader::Short(std::size_t count) {
    if (failed_) return false;
    return Fail(fmt::format("{} bytes needed at offset {}, {} left", count, pos_, in_.size() - pos_));
}

bool ByteReader::String(std::string& text) {
    std::span<const std::uint8_t> b;
    if (!Block(b)) return false;
    text.assign(reinterpret_cast<const char*>(b.data()), b.size());
    return true;
}

namespace {

// Reads an element count and checks that the remaining bytes can hold that many elements of at least
// `minElementSize` bytes each, before anything is allocated for them.
bool ReadCount(ByteReader& in, std::size_t minElementSize, std::uint32_t& count) {
    if (!in.U32(count)) return false;
    if (count > in.Remaining() / minElementSize) {
        return in.Fail(fmt::format("count {} cannot fit in the {} bytes left", count, in.Remaining()));
    }
    return true;
}

struct ValueWriter {
    ByteWriter& out;

    void Tag(ValueType t) { out.U8(static_cast<std::uint8_t>(t)); }
    void operator()(std::monostate) { Tag(ValueType::Null); }
    void operator()(std::uint8_t v) { Tag(ValueType::Byte), out.U8(v); }
    void operator()(std::int16_t v) { Tag(ValueType::Short), out.U16(static_cast<std::uint16_t>(v)); }
    void operator()(std::int32_t v) { Tag(ValueType::Int), out.U32(static_cast<std::uint32_t>(v)); }
    void operator()(std::int64_t v) { Tag(ValueType::Long), out.U64(static_cast<std::uint64_t>(v)); }
    void operator()(float v) { Tag(ValueType::Float), out.U32(std::bit_cast<std::uint32_t>(v)); }
    void operator()(double v) { Tag(ValueType::Double), out.U64(std::bit_cast<std::uint64_t>(v)); }
    void operator()(bool v) { Tag(ValueType::Bool), out.U8(v ? 1 : 0); }
    void operator()(const std::string& v) { Tag(ValueType::String), out.String(v); }
    void operator()(const ByteArray& v) { Tag(ValueType::ByteArray), out.Block(v); }
    void operator()(const IntArray& v) {
        Tag(ValueType::IntArray);
        out.U32(static_cast<std::uint32_t>(v.size()));
        for (auto i : v) out.U32(static_cast<std::uint32_t>(i));
    }
    void operator()(const StringArray& v) {
        Tag(ValueType::StringArray);
        out.U32(static_cast<std::uint32_t>(v.size()));
        for (auto& s : v) out.String(s);
    }
    void operator()(const ObjectArray& v) {
        Tag(ValueType::ObjectArray);
        out.U32(static_cast<std::uint32_t>(v.size()));
        for (auto& element : v) WriteValue(out, element);
    }
    void operator()(const Dictionary& v) {
        Tag(ValueType::Dictionary);
        out.U32(static_cast<std::uint32_t>(v.size()));
        for (auto& [key, value] : v) {
            WriteValue(out, key);
            WriteValue(out, value);
        }
    }
};

}  // namespace

void WriteValue(ByteWriter& out, const Value& value) { std::visit(ValueWriter{out}, value.data); }

bool ReadValue(ByteReader& in, Value& value, int depth) {
    if (depth > kMaxValueDepth) return in.Fail(fmt::format("values nest deeper than {}", kMaxValueDepth));
    std::uint8_t tag = 0;
    if (!in.U8(tag)) return false;
    // Each value is read straight into its place in the variant, never built aside and moved in.
    auto& data = value.data;
    switch (static_cast<ValueType>(tag)) {
        case ValueType::Null: data.emplace<std::monostate>(); return true;
        case ValueType::Byte: return in.U8(data.emplace<std::uint8_t>());
        case ValueType::Short: {
            std::uint16_t v = 0;
            if (!in.U16(v)) return false;
            data.emplace<std::int16_t>(static_cast<std::int16_t>(v));
            return true;
        }
        case ValueType::Int: {
            std::uint32_t v = 0;
            if (!in.U32(v)) return false;
            data.emplace<std::int32_t>(static_cast<std::int32_t>(v));
            return true;
        }
        case ValueType::Long: {
            std::uint64_t v = 0;
            if (!in.U64(v)) return false;
            data.emplace<std::int64_t>(static_cast<std::int64_t>(v));
            return true;
        }
        case ValueType::Float: {
            std::uint32_t v = 0;
            if (!in.U32(v)) return false;
            data.emplace<float>(std::bit_cast<float>(v));
            return true;
        }
        case ValueType::Double: {
            std::uint64_t v = 0;
            if (!in.U64(v)) return false;
            data.emplace<double>(std::bit_cast<double>(v));
            return true;
        }
        case ValueType::Bool: {
            std::uint8_t v = 0;
            if (!in.U8(v)) return false;
            if (v > 1) return in.Fail(fmt::format("bool holds {}", v));
            data.emplace<bool>(v == 1);
            return true;
        }
        case ValueType::String: {
            std::span<const std::uint8_t> b;
            if (!in.Block(b)) return false;
            data.emplace<std::string>(reinterpret_cast<const char*>(b.data()), b.size());
            return true;
        }
        case ValueType::ByteArray: {
            std::span<const std::uint8_t> b;
            if (!in.Block(b)) return false;
            data.emplace<ByteArray>(b.begin(), b.end());
            return true;
        }
        case ValueType::IntArray: {
            std::uint32_t count = 0;
            if (!ReadCount(in, 4, count)) return false;
            auto& v = data.emplace<IntArray>(count);
            for (auto& i : v) {
                std::uint32_t raw = 0;
                in.U32(raw);
                i = static_cast<std::int32_t>(raw);
            }
            return !in.Failed();
        }
        case ValueType::StringArray: {
            std::uint32_t count = 0;
            if (!ReadCount(in, 4, count)) return false;
            auto& v = data.emplace<StringArray>(count);
            for (auto& s : v) {
                if (!in.String(s)) return false;
            }
            return true;
        }
        case ValueType::ObjectArray: {
            std::uint32_t count = 0;
            if (!ReadCount(in, 1, count)) return false;
            auto& v = data.emplace<ObjectArray>();
            v.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                if (!ReadValue(in, v.emplace_back(std::monostate{}), depth + 1)) return false;
            }
            return true;
        }
        case ValueType::Dictionary: {
            std::uint32_t count = 0;
            if (!ReadCount(in, 2, count)) return false;
            auto& v = data.emplace<Dictionary>();
            v.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                auto& [key, entry] = v.emplace_back(std::monostate{}, std::monostate{});
                if (!ReadValue(in, key, depth + 1) || !ReadValue(in, entry, depth + 1)) return false;
            }
            return true;
        }
    }
    return in.Fail(fmt::format("unknown value type {}", tag));
}

void WriteParameters(ByteWriter& out, const ParameterDictionary& parameters) {
    out.U16(static_cast<std::uint16_t>(parameters.Count()));
    for (auto& [key, value] : parameters.Entries()) {
        out.U8(key);
        WriteValue(out, value);
    }
}

bool ReadParameters(ByteReader& in, ParameterDictionary& parameters) {
    auto& entries = parameters.entries_;
    entries.clear();
    std::uint16_t count = 0;
    if (!in.U16(count)) return false;
    if (count > 256) return in.Fail(fmt::format("{} parameters under byte keys", count));
    if (count > in.Remaining() / 2) return in.Fail(fmt::format("{} parameters cannot fit in {} bytes", count, in.Remaining()));
    entries.reserve(count);
    std::uint64_t seen[4] = {};  // one bit per key, so a repeat is found without a search
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint8_t key = 0;
        if (!in.U8(key)) return false;
        std::uint64_t& word = seen[key >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (key & 63);
        const bool repeated = (word & bit) != 0;
        word |= bit;
        if (repeated) return in.Fail(fmt::format("parameter key {} appears twice", key));
        // Built from a null rather than value-initialised, which would clear the whole variant first.
        if (!ReadValue(in, entries.emplace_back(key, std::monostate{}).second)) return false;
    }
    return true;
}

void AppendRequest(std::vector<std::uint8_t>& out, std::uint8_t operationCode, const ParameterDictionary& parameters) {
    ByteWriter writer(out);
    writer.U8(operationCode);
    WriteParameters(writer, parameters);
}

void AppendResponse(std::vector<std::uint8_t>& out, const OperationResponse& response) {
    ByteWriter writer(out);
    writer.U8(response.OperationCode);
    writer.U16(static_cast<std::uint16_t>(response.ReturnCode));
    writer.String(response.DebugMessage);
    WriteParameters(writer, response.Parameters);
}

void AppendEvent(std::vector<std::uint8_t>& out, const EventData& eventData) {
    ByteWriter writer(out);
    writer.U8(eventData.Code);
    WriteParameters(writer, eventData.Parameters);
}

std::vector<std::uint8_t> EncodeRequest(const OperationRequest& request) {
    std::vector<std::uint8_t> body;
    AppendRequest(body, request.OperationCode, request.Parameters);
    return body;
}

std::vector<std::uint8_t> EncodeResponse(const OperationResponse& response) {
    std::vector<std::uint8_t> body;
    AppendResponse(body, response);
    return body;
}

std::vector<std::uint8_t> EncodeEvent(const EventData& eventData) {
    std::vector<std::uint8_t> body;
    AppendEvent(body, eventData);
    return body;
}

namespace {

bool Finish(ByteReader& in, std::string* error) {
    if (!in.Failed() && !in.AtEnd()) in.Fail(fmt::format("{} bytes left after the message", in.Remaining()));
    if (in.Failed()) {
        if (error) *error = in.Error();
        return false;
    }
    return true;
}

}  // namespace

bool DecodeRequest(std::span<const std::uint8_t> body, OperationRequest& request, std::string* error) {
    ByteReader in(body);
    in.U8(request.OperationCode) && ReadParameters(in, request.Parameters);
    return Finish(in, error);
}

bool DecodeResponse(std::span<const std::uint8_t> body, OperationResponse& response, std::string* error) {
    ByteReader in(body);
    std::uint16_t returnCode = 0;
    in.U8(response.OperationCode) && in.U16(returnCode) && in.String(response.DebugMessage) &&
        ReadParameters(in, response.Parameters);
    response.ReturnCode = static_cast<std::int16_t>(returnCode);
    return Finish(in, error);
}

bool DecodeEvent(std::span<const std::uint8_t> body, EventData& eventData, std::string* error) {
    ByteReader in(body);
    in.U8(eventData.Code) && ReadParameters(in, eventData.Parameters);
    return Finish(in, error);
}

std::optional<OperationRequest> DecodeRequest(std::span<const std::uint8_t> body, std::string* error) {
    std::optional<OperationRequest> message(std::in_place);
    if (!DecodeRequest(body, *message, error)) message.reset();
    return message;
}

std::optional<OperationResponse> DecodeResponse(std::span<const std::uint8_t> body, std::string* error) {
    std::optional<OperationResponse> message(std::in_place);
    if (!DecodeResponse(body, *message, error)) message.reset();
    return message;
}

std::optional<EventData> DecodeEvent(std::span<const std::uint8_t> body, std::string* error) {
    std::optional<EventData> message(std::in_place);
    if (!DecodeEvent(body, *message, error)) message.reset();
    return message;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0xF]);
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return bytes;
}

}  // namespace engine::realtime
