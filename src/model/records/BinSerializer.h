#pragma once

#include "model/records/BinaryReader.h"
#include "model/records/BinaryWriter.h"
#include "model/records/IDataSerializable.h"
#include "model/records/MemoryStream.h"
#include "model/records/RecordPool.h"
#include "model/records/SerializationError.h"
#include "model/records/TypeCode.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Zentrik::Common {

enum class SerializerMode : std::int32_t { Read = 0, Write = 1 };

// Records, lists of records and collections are references: copying a holder shares the object.
template <typename T>
using Ptr = std::shared_ptr<T>;
template <typename T>
using RecordList = std::vector<Ptr<T>>;
template <typename T>
using ListRef = Ptr<RecordList<T>>;
template <typename T>
ListRef<T> NewList() {
    return NewShared<RecordList<T>>();
}

// Picks a record's decoding constructor: a record about to be read from the wire starts with its
// transmitted strings absent instead of at their defaults, since the read overwrites every one of
// them (and makes a string cheaper than it overwrites one). Lists, nested records and client-only
// fields are made exactly as by the default constructor. Records made by code use that one.
struct ForDecode {
    explicit ForDecode() = default;
};
// A record to be filled by a read: its ForDecode constructor where it has one.
template <typename T>
Ptr<T> NewForDecode() {
    if constexpr (std::is_constructible_v<T, ForDecode>) {
        return NewShared<T>(ForDecode{});
    } else {
        return NewShared<T>();
    }
}

// One entry of a field table: the field's name (as the wire format's tools show it) and where it
// lives. A value group lists its transmitted fields in one such table, in wire order, and every
// direction (read, write, the JSON tools) walks that one table.
template <typename Owner, typename T>
struct Field {
    using Type = T;
    std::string_view Name;
    T Owner::*Member;
};
#define ZENTRIK_FIELD(Owner, member) \
    ::Zentrik::Common::Field<Owner, decltype(Owner::member)> { #member, &Owner::member }

// A value group: a plain struct of transmitted values with
//   static constexpr std::string_view TypeName;   // full name, for errors
//   static constexpr auto Fields();               // its field table
// Its members default to 0, false and absent; record constructors set any other defaults.
template <typename T>
concept ValueGroup = requires {
    T::Fields();
    T::TypeName;
};

namespace detail {
template <typename T>
struct SharedPtrTraits : std::false_type {};
template <typename T>
struct SharedPtrTraits<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
template <typename T>
struct VectorRefTraits : std::false_type {};
template <typename E>
struct VectorRefTraits<std::shared_ptr<std::vector<E>>> : std::true_type {
    using Element = E;
};
template <typename T>
struct MapRefTraits : std::false_type {};
template <typename K, typename V>
struct MapRefTraits<std::shared_ptr<std::map<K, V>>> : std::true_type {
    using Key = K;
    using Value = V;
};
}  // namespace detail

// A held record: shared_ptr to an IDataSerializable.
template <typename T>
concept RecordRef = detail::SharedPtrTraits<T>::value &&
                    std::derived_from<typename detail::SharedPtrTraits<T>::Element, IDataSerializable>;
// A typed record list as records hold them.
template <typename T>
concept RecordListRef = detail::VectorRefTraits<T>::value && RecordRef<typename detail::VectorRefTraits<T>::Element>;
// Array or generic list field of a value group (absent when null).
template <typename T>
concept ArrayRef = detail::VectorRefTraits<T>::value;
// Dictionary field of a value group (absent when null).
template <typename T>
concept DictionaryRef = detail::MapRefTraits<T>::value;
template <typename T>
concept GeometryValue = std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> || std::same_as<T, glm::quat>;

// One value of kinds 3 to 18, for ReadValue and WriteValue.
using Value = std::variant<std::monostate, bool, char16_t, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                           std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, Decimal,
                           engine::DateTime, std::string>;

// The least number of bytes one value of type T takes on the wire; counts read from the data are
// checked against it before anything is allocated.
template <typename T>
constexpr std::size_t MinWireSize() {
    if constexpr (std::same_as<T, NullableString> || std::same_as<T, char16_t>) {
        return 1;
    } else if constexpr (std::same_as<T, engine::DateTime>) {
        return 8;
    } else if constexpr (IsKindValue<T>) {
        return sizeof(T);
    } else if constexpr (GeometryValue<T>) {
        return sizeof(T);
    } else if constexpr (RecordRef<T>) {
        using R = typename detail::SharedPtrTraits<T>::Element;
        std::size_t size = 1;
        if constexpr (requires { R::MinWireSize; }) size = R::MinWireSize;
        // A record with a parts table: its base part, then each part's least size.
        if constexpr (requires { R::Parts(); }) {
            std::apply([&](const auto&... part) { ((size += MinWireSize<typename std::remove_cvref_t<decltype(part)>::Type>()), ...); },
                       R::Parts());
        }
        return size;
    } else if constexpr (ValueGroup<T>) {
        std::size_t size = 0;
        std::apply([&](const auto&... f) { ((size += MinWireSize<typename std::remove_cvref_t<decltype(f)>::Type>()), ...); },
                   T::Fields());
        return size;
    } else {
        // Collections: their Int32 count.
        return 4;
    }
}

// The record format over one stream in one direction at a time (the mode can be switched; the
// reader and the writer, once made, stay). Every failure raises SerializationError.
//
// Limits against hostile data: records nest at most MaxDepth deep; every count and length is
// checked against the bytes that remain before anything is allocated for it.
class BinSerializer {
public:
    static constexpr int MaxDepth = 32;

    BinSerializer(MemoryStream& stream, SerializerMode mode);

    SerializerMode Mode() const { return _mode; }
    void SetMode(SerializerMode mode);
    bool IsReading() const { return _mode == SerializerMode::Read; }
    BinaryReader* Reader() { return _reader ? &*_reader : nullptr; }
    BinaryWriter* Writer() { return _writer ? &*_writer : nullptr; }
    // Replace the reader or the writer; each works on the stream it was made on.
    void SetReader(BinaryReader reader) { _reader.emplace(reader); }
    void SetWriter(BinaryWriter writer) { _writer.emplace(writer); }
    MemoryStream& Stream() { return *_stream; }
    // A reader or writer made before keeps the stream it was made on.
    void SetStream(MemoryStream& stream) { _stream = &stream; }

    // Write: the string (it must be present). Read: replaces it with the string read.
    void Serialize(NullableString& value);
    void Serialize(std::int32_t& value);
    void Serialize(glm::vec2& value);
    void Serialize(glm::vec3& value);
    void Serialize(glm::quat& value);
    // The typed record list: Int32 count, then each record in its own layout; no type name. The
    // list object must exist; reading empties it and fills it in place.
    template <typename T>
    void Serialize(ListRef<T>& list);

    // The generic entry for a value whose static type is T: kinds by their bytes, records through
    // their own Serialize (filled in place when reading), vectors and quaternions by components,
    // value groups field by field.
    template <typename T>
    void SerializeEx(T& value);

    // A new T from its default constructor, read from the stream.
    template <typename T>
    Ptr<T> Load();

    void Flush();

    // A fresh value: "" for strings, a constructed record for records, zero otherwise.
    template <typename T>
    static T CreateObject();

    // Kinds 3 to 16 and 18; any other code fails with "ReadValue with unsupported TypeCode {0}"
    // or "WriteValue with unsupported TypeCode {0}".
    Value ReadValue(TypeCode code);
    void WriteValue(TypeCode code, const Value& value);

    // Counts one level of record nesting while alive; fails beyond MaxDepth.
    class DepthGuard {
    public:
        explicit DepthGuard(BinSerializer& s) : s_(s) {
            if (++s_._depth > MaxDepth) {
                --s_._depth;
                s_.FailTooDeep();
            }
        }
        ~DepthGuard() { --s_._depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        BinSerializer& s_;
    };

    // Fails unless count values of at least minBytes each can still be read.
    void CheckCount(std::int64_t count, std::size_t minBytes, std::string_view what);

private:
    template <typename Group>
    void WalkGroup(Group& group);
    template <typename Group, std::size_t... I>
    void ReadGroup(Group& group, std::index_sequence<I...>);
    template <typename F>
    void GroupField(F& field, std::string_view owner, std::string_view name);
    template <typename E>
    void Element(E& element);
    // CreateObject's value, with records made by their decoding constructor.
    template <typename T>
    static T FreshForRead() {
        if constexpr (RecordRef<T>) {
            return NewForDecode<typename detail::SharedPtrTraits<T>::Element>();
        } else {
            return CreateObject<T>();
        }
    }
    template <typename T>
    void ReadKind(T& out);
    template <typename T>
    void WriteKind(const T& value);
    std::int32_t CollectionCount(std::size_t size);
    // Kind 16: file time in UTC on the wire, local time (the World's wall clock zone) in memory.
    engine::DateTime ReadDateTime();
    void WriteDateTime(const engine::DateTime& value);

    [[noreturn]] void FailTooDeep();
    [[noreturn]] static void FailAbsent(std::string_view what);
    [[noreturn]] static void FailUnsupportedType(std::string_view typeName);

    MemoryStream* _stream;
    SerializerMode _mode;
    std::optional<BinaryReader> _reader;
    std::optional<BinaryWriter> _writer;
    int _depth = 0;
};

// ---- implementation of the templates ----

inline void BinSerializer::Serialize(NullableString& value) {
    if (IsReading()) {
        _reader->ReadStringInto(value);
    } else {
        if (!value) FailAbsent("string");
        _writer->Write(std::string_view(*value));
    }
}

inline void BinSerializer::Serialize(std::int32_t& value) {
    if (IsReading()) {
        value = _reader->ReadInt32();
    } else {
        _writer->Write(value);
    }
}

template <typename T>
T BinSerializer::CreateObject() {
    if constexpr (std::same_as<T, NullableString>) {
        return std::string();
    } else if constexpr (RecordRef<T>) {
        return NewShared<typename detail::SharedPtrTraits<T>::Element>();
    } else {
        return T{};
    }
}

template <typename T>
void BinSerializer::ReadKind(T& out) {
    BinaryReader& r = *_reader;
    if constexpr (std::same_as<T, bool>) {
        out = r.ReadBoolean();
    } else if constexpr (std::same_as<T, char16_t>) {
        out = r.ReadChar();
    } else if constexpr (std::same_as<T, std::int8_t>) {
        out = r.ReadSByte();
    } else if constexpr (std::same_as<T, std::uint8_t>) {
        out = r.ReadByte();
    } else if constexpr (std::same_as<T, NullableString>) {
        r.ReadStringInto(out);
    } else if constexpr (std::same_as<T, Decimal>) {
        out = r.ReadDecimal();
    } else if constexpr (std::same_as<T, engine::DateTime>) {
        out = ReadDateTime();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadKind(raw);
        out = static_cast<T>(raw);
    } else {
        out = r.ReadFixed<T>();
    }
}

template <typename T>
void BinSerializer::WriteKind(const T& value) {
    BinaryWriter& w = *_writer;
    if constexpr (std::same_as<T, NullableString>) {
        if (!value) FailAbsent("string");
        w.Write(std::string_view(*value));
    } else if constexpr (std::same_as<T, engine::DateTime>) {
        WriteDateTime(value);
    } else if constexpr (std::is_enum_v<T>) {
        w.Write(static_cast<std::underlying_type_t<T>>(value));
    } else {
        w.Write(value);
    }
}

template <typename T>
void BinSerializer::SerializeEx(T& value) {
    if constexpr (IsKindValue<T>) {
        if constexpr (std::same_as<T, NullableString>) {
            if (!value) FailAbsent("string");
        }
        if (IsReading()) {
            ReadKind(value);
        } else {
            WriteKind(value);
        }
    } else if constexpr (RecordRef<T>) {
        if (!value) FailAbsent("record");
        DepthGuard guard(*this);
        value->Serialize(*this);
    } else if constexpr (std::derived_from<T, IDataSerializable>) {
        DepthGuard guard(*this);
        value.Serialize(*this);
    } else if constexpr (GeometryValue<T>) {
        Serialize(value);
    } else if constexpr (ValueGroup<T>) {
        WalkGroup(value);
    } else {
        static_assert(sizeof(T) == 0, "SerializeEx: not a kind, record, vector, quaternion or value group");
    }
}

template <typename Group>
void BinSerializer::WalkGroup(Group& group) {
    constexpr auto fields = Group::Fields();
    if constexpr (std::tuple_size_v<std::remove_const_t<decltype(fields)>> == 0) {
        FailUnsupportedType(Group::TypeName);
    } else {
        if (IsReading()) {
            ReadGroup(group, std::make_index_sequence<std::tuple_size_v<std::remove_const_t<decltype(fields)>>>());
        } else {
            std::apply([&](const auto&... f) { (GroupField(group.*(f.Member), Group::TypeName, f.Name), ...); }, fields);
            Flush();
        }
    }
}

namespace detail {
// Kinds whose bytes are the value itself (a fixed width, nothing to check): a run of them in a field
// table has its bounds checked once.
template <typename T>
constexpr bool IsPlainFixed() {
    if constexpr (std::is_enum_v<T>) {
        return IsPlainFixed<std::underlying_type_t<T>>();
    } else {
        return std::same_as<T, bool> || std::same_as<T, std::int8_t> || std::same_as<T, std::uint8_t> ||
               std::same_as<T, std::int16_t> || std::same_as<T, std::uint16_t> || std::same_as<T, std::int32_t> ||
               std::same_as<T, std::uint32_t> || std::same_as<T, std::int64_t> || std::same_as<T, std::uint64_t> ||
               std::same_as<T, float> || std::same_as<T, double>;
    }
}
template <typename Group, std::size_t I>
using FieldType = typename std::remove_cvref_t<decltype(std::get<I>(Group::Fields()))>::Type;
template <typename Group, std::size_t I>
constexpr bool IsPlainField() {
    if constexpr (I >= std::tuple_size_v<decltype(Group::Fields())>) {
        return false;
    } else {
        return IsPlainFixed<FieldType<Group, I>>();
    }
}
// Bytes of the run of plain fields that starts at field I.
template <typename Group, std::size_t I>
constexpr std::size_t PlainRunBytes() {
    if constexpr (!IsPlainField<Group, I>()) {
        return 0;
    } else {
        return sizeof(FieldType<Group, I>) + PlainRunBytes<Group, I + 1>();
    }
}
}  // namespace detail

template <typename Group, std::size_t... I>
void BinSerializer::ReadGroup(Group& group, std::index_sequence<I...>) {
    constexpr auto fields = Group::Fields();
    BinaryReader& r = *_reader;
    MemoryStream& stream = r.BaseStream();
    // The read position lives in a local while the group's fixed values and usual strings are read,
    // so it stays in a register (a string's bytes could alias the stream's fields). Any other field,
    // and any value the fast paths turn down, goes through the stream's own checked reads from the
    // same position, so a malformed payload fails exactly as a field-by-field read would.
    const std::uint8_t* data = stream.Data();
    std::size_t size = stream.Length();
    std::size_t position = stream.Position();
    auto store = [&] { stream.TakeUnchecked(position - stream.Position()); };
    auto reload = [&] {
        data = stream.Data();
        size = stream.Length();
        position = stream.Position();
    };
    // Whether the current run of plain fields fits in what remains. When it does not, the run is
    // read field by field, so a short payload fails where the field-by-field read would.
    bool runFits = false;
    auto one = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
        auto& value = group.*(std::get<K>(fields).Member);
        using F = std::remove_cvref_t<decltype(value)>;
        if constexpr (detail::IsPlainFixed<F>()) {
            if constexpr (K == 0 || !detail::IsPlainField<Group, K - 1>()) {
                runFits = size - position >= detail::PlainRunBytes<Group, K>();
            }
            if (runFits) {
                if constexpr (std::same_as<F, bool>) {
                    value = BinaryReader::Decode<std::uint8_t>(data + position) != 0;
                } else if constexpr (std::is_enum_v<F>) {
                    value = static_cast<F>(BinaryReader::Decode<std::underlying_type_t<F>>(data + position));
                } else {
                    value = BinaryReader::Decode<F>(data + position);
                }
                position += sizeof(F);
            } else {
                store();
                ReadKind(value);
                reload();
            }
        } else if constexpr (std::same_as<F, NullableString>) {
            if (!BinaryReader::TryReadPlainString(data, size, position, value)) {
                store();
                ReadKind(value);
                reload();
            }
        } else {
            store();
            if constexpr (IsKindValue<F>) {
                ReadKind(value);
            } else {
                GroupField(value, Group::TypeName, std::get<K>(fields).Name);
            }
            reload();
        }
    };
    (one(std::integral_constant<std::size_t, I>()), ...);
    store();
}

template <typename F>
void BinSerializer::GroupField(F& field, std::string_view owner, std::string_view name) {
    if constexpr (IsKindValue<F>) {
        if (IsReading()) {
            ReadKind(field);
        } else {
            if constexpr (std::same_as<F, NullableString>) {
                if (!field) FailAbsent(std::string("string ").append(owner).append(".").append(name));
            }
            WriteKind(field);
        }
    } else if constexpr (ArrayRef<F>) {
        using E = typename detail::VectorRefTraits<F>::Element;
        if (IsReading()) {
            std::int32_t n = _reader->ReadInt32();
            if (n <= 0) {
                field.reset();
                return;
            }
            CheckCount(n, MinWireSize<E>(), name);
            auto items = NewShared<std::vector<E>>();
            constexpr bool fixed = IsKindValue<E> && !std::same_as<E, NullableString>;
            items->reserve(fixed ? static_cast<std::size_t>(n) : std::min<std::size_t>(static_cast<std::size_t>(n), 256));
            for (std::int32_t i = 0; i < n; ++i) {
                E item = FreshForRead<E>();
                Element(item);
                items->push_back(std::move(item));
            }
            field = std::move(items);
        } else {
            if (!field) {
                _writer->Write(std::int32_t{0});
                return;
            }
            _writer->Write(CollectionCount(field->size()));
            for (auto& item : *field) Element(item);
        }
    } else if constexpr (DictionaryRef<F>) {
        using K = typename detail::MapRefTraits<F>::Key;
        using V = typename detail::MapRefTraits<F>::Value;
        if (IsReading()) {
            std::int32_t n = _reader->ReadInt32();
            if (n <= 0) {
                field.reset();
                return;
            }
            CheckCount(n, MinWireSize<K>() + MinWireSize<V>(), name);
            auto entries = NewShared<std::map<K, V>>();
            for (std::int32_t i = 0; i < n; ++i) {
                K key = CreateObject<K>();
                V value = CreateObject<V>();
                Element(key);
                Element(value);
                if (!entries->emplace(std::move(key), std::move(value)).second) {
                    throw SerializationError(std::string("duplicate key in dictionary ").append(owner).append(".").append(name));
                }
            }
            field = std::move(entries);
        } else {
            if (!field) {
                _writer->Write(std::int32_t{0});
                return;
            }
            _writer->Write(CollectionCount(field->size()));
            for (auto& [key, value] : *field) {
                K k = key;
                Element(k);
                Element(value);
            }
        }
    } else {
        if (IsReading()) {
            F fresh = FreshForRead<F>();
            Element(fresh);
            field = std::move(fresh);
        } else {
            Element(field);
        }
    }
}

// The generic entry as reached for collection elements and nested composite fields, whose static
// type carries no fields: a plain value group there is unsupported.
template <typename E>
void BinSerializer::Element(E& element) {
    if constexpr (IsKindValue<E> || RecordRef<E> || GeometryValue<E>) {
        SerializeEx(element);
    } else if constexpr (ValueGroup<E>) {
        FailUnsupportedType(E::TypeName);
    } else {
        static_assert(sizeof(E) == 0, "collection element: not a kind, record, vector or quaternion");
    }
}

template <typename T>
void BinSerializer::Serialize(ListRef<T>& list) {
    if (!list) FailAbsent("record list");
    if (IsReading()) {
        std::int32_t n = _reader->ReadInt32();
        list->clear();
        if (n <= 0) return;
        CheckCount(n, MinWireSize<Ptr<T>>(), T::ClassName);
        list->reserve(std::min<std::size_t>(static_cast<std::size_t>(n), 256));
        for (std::int32_t i = 0; i < n; ++i) {
            auto item = NewForDecode<T>();
            DepthGuard guard(*this);
            item->Serialize(*this);
            list->push_back(std::move(item));
        }
    } else {
        _writer->Write(CollectionCount(list->size()));
        for (auto& item : *list) {
            if (!item) FailAbsent("record in a record list");
            DepthGuard guard(*this);
            item->Serialize(*this);
        }
        Flush();
    }
}

template <typename T>
Ptr<T> BinSerializer::Load() {
    auto value = NewForDecode<T>();
    SetMode(SerializerMode::Read);
    DepthGuard guard(*this);
    value->Serialize(*this);
    return value;
}

}  // namespace Zentrik::Common
