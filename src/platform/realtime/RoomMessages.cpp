/*
 * Turns room messages and join info into bytes and back. Encoding a room message visits the
 * variant, writes one tag byte and then the fields in a fixed order; decoding reads the tag, and
 * ReadBody picks the matching reader, which must take the same fields in the same order. Readers
 * return false at the first problem and leave the reason in the ByteReader they share. Finish
 * turns that state, or bytes left at the end, into nullopt plus the error text. Changing a tag or
 * a field order on one side alone breaks decoding.
 */
#include "platform/realtime/RoomMessages.h"

#include "platform/realtime/ParameterCodec.h"

#include <fmt/format.h>

#include <bit>

namespace engine::realtime {

std::string_view RpcTargetName(RpcTarget target) {
    switch (target) {
        case RpcTarget::All: return "all";
        case RpcTarget::Others: return "others";
        case RpcTarget::MasterClient: return "master client";
        case RpcTarget::AllBuffered: return "all buffered";
    }
    // Only a number cast from outside the four enumerators gets here; ReadBody refuses such
    // targets, so a decoded call never does.
    return "unknown";
}

namespace {

// Message tags: the first byte of every message.
enum class MessageTag : std::uint8_t {
    // These numbers are the wire format: a tag that changes its number makes clients of different
    // builds misread each other, so a new message takes a new number.
    RoomProperties = 1,
    PlayerProperties = 2,
    RemoteCall = 3,
    Creation = 4,
    Destroy = 5,
    Stream = 6,
};

// The smallest encoded value: its tag alone (no value).
constexpr std::size_t kMinValueSize = 1;
// The smallest encoded property: an empty key (u32 length) and a value.
constexpr std::size_t kMinPropertySize = 4 + kMinValueSize;

void WriteFloat(ByteWriter& out, float v) { out.U32(std::bit_cast<std::uint32_t>(v)); }

bool ReadFloat(ByteReader& in, float& v) {
    std::uint32_t bits = 0;
    if (!in.U32(bits)) return false;
    v = std::bit_cast<float>(bits);
    return true;
}

// Undoes the writer's cast to unsigned: -1 travels as 4294967295 and comes back as -1.
bool ReadInt(ByteReader& in, std::int32_t& v) {
    std::uint32_t bits = 0;
    if (!in.U32(bits)) return false;
    v = static_cast<std::int32_t>(bits);
    return true;
}

bool ReadBool(ByteReader& in, bool& v) {
    std::uint8_t byte = 0;
    if (!in.U8(byte)) return false;
    // Taking any nonzero byte as true would let several encodings mean the same message.
    if (byte > 1) return in.Fail(fmt::format("bool byte {} is neither 0 nor 1", byte));
    v = byte == 1;
    return true;
}

// A u32 count that the remaining bytes can hold, checked before anything is allocated for it.
bool ReadListCount(ByteReader& in, std::size_t minElementSize, std::uint32_t& count) {
    if (!in.U32(count)) return false;
    // Divides instead of multiplying, so a huge count cannot overflow the test. With 14 bytes left
    // and properties of at least 5 bytes, 14 / 5 allows 2, and a count of 3 fails.
    if (count > in.Remaining() / minElementSize) {
        return in.Fail(fmt::format("list of {} cannot fit in the {} bytes left", count, in.Remaining()));
    }
    return true;
}

void WriteVector3(ByteWriter& out, const glm::vec3& v) {
    WriteFloat(out, v.x);
    WriteFloat(out, v.y);
    WriteFloat(out, v.z);
}

bool ReadVector3(ByteReader& in, glm::vec3& v) { return ReadFloat(in, v.x) && ReadFloat(in, v.y) && ReadFloat(in, v.z); }

// Wire order is x, y, z, w, while glm::quat's constructor takes w first; going through the named
// members keeps the two apart.
void WriteQuaternion(ByteWriter& out, const glm::quat& q) {
    WriteFloat(out, q.x);
    WriteFloat(out, q.y);
    WriteFloat(out, q.z);
    WriteFloat(out, q.w);
}

bool ReadQuaternion(ByteReader& in, glm::quat& q) {
    return ReadFloat(in, q.x) && ReadFloat(in, q.y) && ReadFloat(in, q.z) && ReadFloat(in, q.w);
}

// Visitor that writes a kind tag and then the payload. std::visit hands over the stored type
// itself, so a bool reaches the bool overload and not the int one; ReadValue must have a case for
// each tag written here.
struct ValueWriter {
    ByteWriter& out;
    void Tag(RoomValueKind kind) { out.U8(static_cast<std::uint8_t>(kind)); }
    void operator()(std::monostate) { Tag(RoomValueKind::None); }
    void operator()(std::int32_t v) { Tag(RoomValueKind::Int), out.U32(static_cast<std::uint32_t>(v)); }
    void operator()(float v) { Tag(RoomValueKind::Float), WriteFloat(out, v); }
    void operator()(bool v) { Tag(RoomValueKind::Bool), out.U8(v ? 1 : 0); }
    void operator()(const std::string& v) { Tag(RoomValueKind::String), out.String(v); }
    void operator()(const glm::vec3& v) { Tag(RoomValueKind::Vector3), WriteVector3(out, v); }
    void operator()(const glm::quat& v) { Tag(RoomValueKind::Quaternion), WriteQuaternion(out, v); }
};

void WriteValue(ByteWriter& out, const RoomValue& value) { std::visit(ValueWriter{out}, value); }

// Reads into a local first and assigns only after success, so a failed read leaves value as it
// was. A tag without a case leaves the switch and fails below with its number.
bool ReadValue(ByteReader& in, RoomValue& value) {
    std::uint8_t tag = 0;
    if (!in.U8(tag)) return false;
    switch (static_cast<RoomValueKind>(tag)) {
        case RoomValueKind::None: value = std::monostate{}; return true;
        case RoomValueKind::Int: {
            std::int32_t v = 0;
            if (!ReadInt(in, v)) return false;
            value = v;
            return true;
        }
        case RoomValueKind::Float: {
            float v = 0.0f;
            if (!ReadFloat(in, v)) return false;
            value = v;
            return true;
        }
        case RoomValueKind::Bool: {
            bool v = false;
            if (!ReadBool(in, v)) return false;
            value = v;
            return true;
        }
        case RoomValueKind::String: {
            std::string v;
            if (!in.String(v)) return false;
            value = std::move(v);
            return true;
        }
        case RoomValueKind::Vector3: {
            glm::vec3 v{0.0f};
            if (!ReadVector3(in, v)) return false;
            value = v;
            return true;
        }
        case RoomValueKind::Quaternion: {
            glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
            if (!ReadQuaternion(in, q)) return false;
            value = q;
            return true;
        }
    }
    return in.Fail(fmt::format("unknown value tag {}", tag));
}

void WriteValues(ByteWriter& out, const RoomValues& values) {
    out.U32(static_cast<std::uint32_t>(values.size()));
    for (auto& v : values) WriteValue(out, v);
}

bool ReadValues(ByteReader& in, RoomValues& values) {
    std::uint32_t count = 0;
    // An element takes at least its tag byte, so the count is at most the bytes left and the
    // reserve stays in proportion to the input.
    if (!ReadListCount(in, kMinValueSize, count)) return false;
    values.clear();
    values.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        RoomValue v;
        if (!ReadValue(in, v)) return false;
        values.push_back(std::move(v));
    }
    return true;
}

void WriteProperties(ByteWriter& out, const RoomProperties& properties) {
    out.U32(static_cast<std::uint32_t>(properties.size()));
    for (auto& [key, value] : properties) {
        out.String(key);
        WriteValue(out, value);
    }
}

bool ReadProperties(ByteReader& in, RoomProperties& properties) {
    std::uint32_t count = 0;
    if (!ReadListCount(in, kMinPropertySize, count)) return false;
    properties.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string key;
        RoomValue value;
        if (!in.String(key) || !ReadValue(in, value)) return false;
        // Keys come in ascending order, each once, as the writer puts them: one encoding per message.
        if (!properties.empty() && !(properties.rbegin()->first < key)) {
            return in.Fail(fmt::format("property key '{}' is out of order or comes twice", key));
        }
        // The key is known to be greater than all before it, so the end is the right hint and the
        // insert needs no search.
        properties.emplace_hint(properties.end(), std::move(key), std::move(value));
    }
    return true;
}

// An optional value: a presence byte, then the value.
void WriteOptionalBool(ByteWriter& out, const std::optional<bool>& v) { out.U8(v ? (*v ? 2 : 1) : 0); }

// One byte carries all three states: 0 is absent, 1 is false, 2 is true, so an unset flag stays
// distinct from one set to false.
bool ReadOptionalBool(ByteReader& in, std::optional<bool>& v) {
    std::uint8_t byte = 0;
    if (!in.U8(byte)) return false;
    if (byte > 2) return in.Fail(fmt::format("flag byte {} is not 0, 1 or 2", byte));
    v = byte == 0 ? std::nullopt : std::optional<bool>(byte == 2);
    return true;
}

// Visitor with one overload for each alternative of RoomMessage; a new alternative fails to
// compile in std::visit until it has one here, while ReadBody needs its case added by hand. A
// DestroyMessage comes out as 5 bytes: tag 5, then the view id as u32.
struct MessageWriter {
    ByteWriter& out;
    void Tag(MessageTag tag) { out.U8(static_cast<std::uint8_t>(tag)); }
    void operator()(const RoomPropertiesChange& m) {
        Tag(MessageTag::RoomProperties);
        WriteProperties(out, m.Changes);
        WriteOptionalBool(out, m.Open);
        WriteOptionalBool(out, m.Visible);
    }
    void operator()(const PlayerPropertiesChange& m) {
        Tag(MessageTag::PlayerProperties);
        // The presence byte keeps a missing name apart from an empty one.
        out.U8(m.NickName ? 1 : 0);
        if (m.NickName) out.String(*m.NickName);
        WriteProperties(out, m.Changes);
    }
    void operator()(const RemoteCallMessage& m) {
        Tag(MessageTag::RemoteCall);
        out.U32(static_cast<std::uint32_t>(m.ViewId));
        out.U8(static_cast<std::uint8_t>(m.Target));
        out.String(m.Method);
        WriteValues(out, m.Args);
    }
    void operator()(const CreationMessage& m) {
        Tag(MessageTag::Creation);
        out.U32(static_cast<std::uint32_t>(m.ViewId));
        out.U8(m.RoomObject ? 1 : 0);
        out.String(m.Path);
        WriteVector3(out, m.Position);
        WriteQuaternion(out, m.Rotation);
        out.U8(m.Group);
        WriteValues(out, m.Data);
    }
    void operator()(const DestroyMessage& m) {
        Tag(MessageTag::Destroy);
        out.U32(static_cast<std::uint32_t>(m.ViewId));
    }
    void operator()(const StreamMessage& m) {
        Tag(MessageTag::Stream);
        out.U32(static_cast<std::uint32_t>(m.ViewId));
        // The component count comes first, then each list with its own count, so an empty list
        // still takes 4 bytes and keeps its place.
        out.U32(static_cast<std::uint32_t>(m.Components.size()));
        for (auto& values : m.Components) WriteValues(out, values);
    }
};

// Builds the message in a local and moves it into the variant only when every field was read. The
// || chains stop at the first failure, and their order is the wire order of MessageWriter.
bool ReadBody(ByteReader& in, MessageTag tag, RoomMessage& message) {
    switch (tag) {
        case MessageTag::RoomProperties: {
            RoomPropertiesChange m;
            if (!ReadProperties(in, m.Changes) || !ReadOptionalBool(in, m.Open) || !ReadOptionalBool(in, m.Visible)) {
                return false;
            }
            message = std::move(m);
            return true;
        }
        case MessageTag::PlayerProperties: {
            PlayerPropertiesChange m;
            bool hasNick = false;
            if (!ReadBool(in, hasNick)) return false;
            if (hasNick) {
                std::string nick;
                if (!in.String(nick)) return false;
                m.NickName = std::move(nick);
            }
            if (!ReadProperties(in, m.Changes)) return false;
            message = std::move(m);
            return true;
        }
        case MessageTag::RemoteCall: {
            RemoteCallMessage m;
            std::uint8_t target = 0;
            if (!ReadInt(in, m.ViewId) || !in.U8(target)) return false;
            // Tested before the cast, so no RpcTarget outside the enumerators leaves here: 3
            // passes, 4 fails. This works because the targets number from 0 without gaps.
            if (target >= kRpcTargetCount) return in.Fail(fmt::format("unknown call target {}", target));
            m.Target = static_cast<RpcTarget>(target);
            if (!in.String(m.Method) || !ReadValues(in, m.Args)) return false;
            message = std::move(m);
            return true;
        }
        case MessageTag::Creation: {
            CreationMessage m;
            if (!ReadInt(in, m.ViewId) || !ReadBool(in, m.RoomObject) || !in.String(m.Path) ||
                !ReadVector3(in, m.Position) || !ReadQuaternion(in, m.Rotation) || !in.U8(m.Group) ||
                !ReadValues(in, m.Data)) {
                return false;
            }
            message = std::move(m);
            return true;
        }
        case MessageTag::Destroy: {
            DestroyMessage m;
            if (!ReadInt(in, m.ViewId)) return false;
            message = m;
            return true;
        }
        case MessageTag::Stream: {
            StreamMessage m;
            std::uint32_t count = 0;
            // Each component's list is at least its u32 count.
            if (!ReadInt(in, m.ViewId) || !ReadListCount(in, 4, count)) return false;
            // The count was held against the bytes left, so this allocates at most one list for
            // every 4 bytes of input.
            m.Components.resize(count);
            for (auto& values : m.Components) {
                if (!ReadValues(in, values)) return false;
            }
            message = std::move(m);
            return true;
        }
    }
    return in.Fail(fmt::format("unknown message tag {}", static_cast<int>(tag)));
}

// Fails unless the reader stopped exactly at the end.
template <typename T>
std::optional<T> Finish(ByteReader& in, T value, std::string* error) {
    // Keeps an earlier failure's reason: leftover bytes are reported only when the read itself
    // succeeded.
    if (!in.Failed() && !in.AtEnd()) in.Fail(fmt::format("{} bytes left over", in.Remaining()));
    if (in.Failed()) {
        if (error != nullptr) *error = in.Error();
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<std::uint8_t> EncodeRoomMessage(const RoomMessage& message) {
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    std::visit(MessageWriter{out}, message);
    return bytes;
}

std::optional<RoomMessage> DecodeRoomMessage(std::span<const std::uint8_t> bytes, std::string* error) {
    ByteReader in(bytes);
    std::uint8_t tag = 0;
    RoomMessage message;
    // ReadBody's result can be ignored because Finish asks the reader. This rests on the reader
    // recording each failed read, an empty input's missing tag included; Finish then returns
    // nullopt instead of the default message.
    if (in.U8(tag)) ReadBody(in, static_cast<MessageTag>(tag), message);
    return Finish(in, std::move(message), error);
}

// No tag byte goes in front, so these bytes are for DecodeJoinInfo alone; the caller has to know
// which kind it holds.
std::vector<std::uint8_t> EncodeJoinInfo(const JoinInfo& info) {
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    out.String(info.NickName);
    WriteProperties(out, info.Properties);
    return bytes;
}

std::optional<JoinInfo> DecodeJoinInfo(std::span<const std::uint8_t> bytes, std::string* error) {
    ByteReader in(bytes);
    JoinInfo info;
    if (in.String(info.NickName)) ReadProperties(in, info.Properties);
    return Finish(in, std::move(info), error);
}

}  // namespace engine::realtime
