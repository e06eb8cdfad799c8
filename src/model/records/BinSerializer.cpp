/*
 * Holds the part of the record format that needs no templates: choosing a direction, moving
 * geometry and single values through the reader or writer, converting dates, and raising the
 * errors the header's templates share. SetMode creates _reader or _writer on the first switch to
 * its direction, and the Serialize methods rely on that having happened. ReadValue and WriteValue
 * ignore the mode and create the side they need. Problems found here are thrown as
 * SerializationError, and bytes already read or written by then are not rolled back.
 */
#include "model/records/BinSerializer.h"

#include "platform/core/World.h"

#include <stdexcept>

namespace Zentrik::Common {

std::string TypeCodeName(TypeCode code) {
    switch (code) {
        case TypeCode::Empty: return "Empty";
        case TypeCode::Object: return "Object";
        case TypeCode::DBNull: return "DBNull";
        case TypeCode::Boolean: return "Boolean";
        case TypeCode::Char: return "Char";
        case TypeCode::SByte: return "SByte";
        case TypeCode::Byte: return "Byte";
        case TypeCode::Int16: return "Int16";
        case TypeCode::UInt16: return "UInt16";
        case TypeCode::Int32: return "Int32";
        case TypeCode::UInt32: return "UInt32";
        case TypeCode::Int64: return "Int64";
        case TypeCode::UInt64: return "UInt64";
        case TypeCode::Single: return "Single";
        case TypeCode::Double: return "Double";
        case TypeCode::Decimal: return "Decimal";
        case TypeCode::DateTime: return "DateTime";
        case TypeCode::String: return "String";
    }
    // A code without a case gives its number as text, so 99 becomes "99" and an error message can
    // still show what was asked for.
    return std::to_string(static_cast<std::int32_t>(code));
}

BinSerializer::BinSerializer(MemoryStream& stream, SerializerMode mode) : _stream(&stream), _mode(mode) {
    // The initializers leave both optionals empty; without this call the first Serialize would
    // dereference an empty reader or writer.
    SetMode(mode);
}

void BinSerializer::SetMode(SerializerMode mode) {
    _mode = mode;
    // The other direction's object is left in place, so switching Read, Write, Read makes one
    // reader and one writer.
    if (mode == SerializerMode::Read && !_reader) _reader.emplace(*_stream);
    if (mode == SerializerMode::Write && !_writer) _writer.emplace(*_stream);
}

void BinSerializer::Serialize(glm::vec2& value) {
    if (IsReading()) {
        // Separate statements fix the wire order x, y; as constructor arguments the two reads
        // could run in either order. If a read throws, value keeps its old content.
        float x = _reader->ReadSingle();
        float y = _reader->ReadSingle();
        value = glm::vec2(x, y);
    } else {
        _writer->Write(value.x);
        _writer->Write(value.y);
    }
}

void BinSerializer::Serialize(glm::vec3& value) {
    if (IsReading()) {
        float x = _reader->ReadSingle();
        float y = _reader->ReadSingle();
        float z = _reader->ReadSingle();
        value = glm::vec3(x, y, z);
    } else {
        _writer->Write(value.x);
        _writer->Write(value.y);
        _writer->Write(value.z);
    }
}

void BinSerializer::Serialize(glm::quat& value) {
    if (IsReading()) {
        float x = _reader->ReadSingle();
        float y = _reader->ReadSingle();
        float z = _reader->ReadSingle();
        float w = _reader->ReadSingle();
        // Assigned by name because glm's quaternion constructor takes w first by default, while
        // the wire has x, y, z, w.
        value.x = x;
        value.y = y;
        value.z = z;
        value.w = w;
    } else {
        _writer->Write(value.x);
        _writer->Write(value.y);
        _writer->Write(value.z);
        _writer->Write(value.w);
    }
}

void BinSerializer::Flush() {
    if (_writer) _writer->Flush();
}

Value BinSerializer::ReadValue(TypeCode code) {
    // Makes the reader without changing _mode, so this works on a serializer set to Write.
    // ReadDateTime below depends on it too.
    if (!_reader) _reader.emplace(*_stream);
    BinaryReader& r = *_reader;
    switch (code) {
        case TypeCode::Boolean: return r.ReadBoolean();
        case TypeCode::Char: return r.ReadChar();
        case TypeCode::SByte: return r.ReadSByte();
        case TypeCode::Byte: return r.ReadByte();
        case TypeCode::Int16: return r.ReadInt16();
        case TypeCode::UInt16: return r.ReadUInt16();
        case TypeCode::Int32: return r.ReadInt32();
        case TypeCode::UInt32: return r.ReadUInt32();
        case TypeCode::Int64: return r.ReadInt64();
        case TypeCode::UInt64: return r.ReadUInt64();
        case TypeCode::Single: return r.ReadSingle();
        case TypeCode::Double: return r.ReadDouble();
        case TypeCode::Decimal: return r.ReadDecimal();
        case TypeCode::DateTime: return ReadDateTime();
        case TypeCode::String: return r.ReadString();
        default: break;
    }
    throw SerializationError("ReadValue with unsupported TypeCode " + TypeCodeName(code));
}

void BinSerializer::WriteValue(TypeCode code, const Value& value) {
    if (!_writer) _writer.emplace(*_stream);
    // Accepts only the exact alternative that the code names, with no conversion: TypeCode::Int32
    // with a Value holding an int16_t throws before any byte is written.
    auto put = [&]<typename T>(std::type_identity<T>) {
        const T* v = std::get_if<T>(&value);
        if (v == nullptr) {
            throw SerializationError("WriteValue with TypeCode " + TypeCodeName(code) + " was given a value of another kind");
        }
        if constexpr (std::same_as<T, std::string>) {
            _writer->Write(std::string_view(*v));
        } else if constexpr (std::same_as<T, engine::DateTime>) {
            WriteDateTime(*v);
        } else {
            _writer->Write(*v);
        }
    };
    switch (code) {
        case TypeCode::Boolean: return put(std::type_identity<bool>{});
        case TypeCode::Char: return put(std::type_identity<char16_t>{});
        case TypeCode::SByte: return put(std::type_identity<std::int8_t>{});
        case TypeCode::Byte: return put(std::type_identity<std::uint8_t>{});
        case TypeCode::Int16: return put(std::type_identity<std::int16_t>{});
        case TypeCode::UInt16: return put(std::type_identity<std::uint16_t>{});
        case TypeCode::Int32: return put(std::type_identity<std::int32_t>{});
        case TypeCode::UInt32: return put(std::type_identity<std::uint32_t>{});
        case TypeCode::Int64: return put(std::type_identity<std::int64_t>{});
        case TypeCode::UInt64: return put(std::type_identity<std::uint64_t>{});
        case TypeCode::Single: return put(std::type_identity<float>{});
        case TypeCode::Double: return put(std::type_identity<double>{});
        case TypeCode::Decimal: return put(std::type_identity<Decimal>{});
        case TypeCode::DateTime: return put(std::type_identity<engine::DateTime>{});
        case TypeCode::String: return put(std::type_identity<std::string>{});
        default: break;
    }
    throw SerializationError("WriteValue with unsupported TypeCode " + TypeCodeName(code));
}

engine::DateTime BinSerializer::ReadDateTime() {
    // Taken before the read, so the range error names where the date begins and not the byte after
    // its eight.
    std::size_t start = _stream->Position();
    std::int64_t fileTime = _reader->ReadInt64();
    if (engine::World::TryCurrent() == nullptr) {
        throw SerializationError("a date and time can only be read while a World is current (its clock's time zone)");
    }
    auto value = engine::DateTime::TryFromFileTime(fileTime);
    if (!value) {
        throw SerializationError("date and time at offset " + std::to_string(start) + " is out of range (file time " +
                                 std::to_string(fileTime) + ")");
    }
    return *value;
}

void BinSerializer::WriteDateTime(const engine::DateTime& value) {
    // A UTC value converts without a time zone and can be written with no World. Reading has no
    // such exception, since its result is in local time.
    if (value.Kind() != engine::DateTimeKind::Utc && engine::World::TryCurrent() == nullptr) {
        throw SerializationError("a local date and time can only be written while a World is current");
    }
    // The conversion runs before Write is entered, so a date without a file time leaves the stream
    // as it was. The catch keeps SerializationError the one type callers have to handle here.
    try {
        _writer->Write(value.Kind() == engine::DateTimeKind::Utc ? value.ToFileTimeUtc() : value.ToFileTime());
    } catch (const std::out_of_range&) {
        throw SerializationError("date and time " + value.ToString() + " has no file time (before 1601)");
    }
}

// An exact fit passes: 100 values of 4 bytes need 400, so 400 remaining is accepted and 399 fails.
// The sign is tested first because the cast would turn a negative count into a huge one. As
// minBytes is only a lower bound, the reads of the elements still need their own checks.
void BinSerializer::CheckCount(std::int64_t count, std::size_t minBytes, std::string_view what) {
    auto remaining = _stream->Remaining();
    if (count < 0 || static_cast<std::uint64_t>(count) * minBytes > remaining) {
        throw SerializationError("count " + std::to_string(count) + " of " + std::string(what) + " at offset " +
                                 std::to_string(_stream->Position()) + " needs at least " +
                                 std::to_string(static_cast<std::uint64_t>(count) * minBytes) + " bytes, " +
                                 std::to_string(remaining) + " left");
    }
}

// Counts are Int32 on the wire, so a size above 2147483647 has to fail here; the cast alone would
// write a wrong count.
std::int32_t BinSerializer::CollectionCount(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw SerializationError("collection of " + std::to_string(size) + " items is too large to write");
    }
    return static_cast<std::int32_t>(size);
}

// DepthGuard takes back its increment before calling this, because the destructor of an object
// whose constructor throws does not run. Without that, _depth would stay one too high.
void BinSerializer::FailTooDeep() {
    throw SerializationError("records nested deeper than " + std::to_string(MaxDepth) + " levels at offset " +
                             std::to_string(_stream->Position()));
}

// The format has no mark for a missing string or record, so writing a null one has to fail. Null
// array and dictionary fields of a value group are written as count 0 instead.
void BinSerializer::FailAbsent(std::string_view what) {
    throw SerializationError("cannot serialize an absent " + std::string(what));
}

// Reached for a value group whose field table is empty, and for a value group used as a collection
// element or as a field of another group.
void BinSerializer::FailUnsupportedType(std::string_view typeName) {
    throw SerializationError("Serialize with unsupported Type " + std::string(typeName));
}

}  // namespace Zentrik::Common
