#pragma once

#include "model/records/BinSerializer.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Zentrik::Common {

// The entry points by which the game-server link turns a byte-array parameter into records. A
// payload is usually packed: a zlib stream (RFC 1950) whose inflated bytes are the record data.
//
// The throwing forms (Load, LoadArray) raise SerializationError. The Try forms return the error text
// instead and assign their out-argument only on success, so a failed decode leaves the record the
// caller held in place. Nothing here logs: callers decide what to tell the player and the log.
class Serialization {
public:
    // Inflated data larger than this fails (a zlib bomb stops here).
    static constexpr std::size_t MaxInflatedBytes = std::size_t{16} << 20;

    static std::vector<std::uint8_t> Inflate(std::span<const std::uint8_t> packed);
    static std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> data);

    // One record of type T; bytes after its end are not read.
    template <typename T>
    static Ptr<T> Load(std::span<const std::uint8_t> bytes, bool packed);
    // An Int32 count, then that many records of type T. Null (absent) for a count of 0, which
    // callers treat as an empty list; a negative count fails.
    template <typename T>
    static ListRef<T> LoadArray(std::span<const std::uint8_t> bytes, bool packed);

    template <typename T>
    static std::optional<std::string> TryLoad(std::span<const std::uint8_t> bytes, bool packed, Ptr<T>& into);
    template <typename T>
    static std::optional<std::string> TryLoadArray(std::span<const std::uint8_t> bytes, bool packed, ListRef<T>& into);

    // The write direction, for tools and tests: the exact bytes Load and LoadArray read.
    template <typename T>
    static std::vector<std::uint8_t> Save(Ptr<T> record, bool packed);
    // A null list is written as count 0.
    template <typename T>
    static std::vector<std::uint8_t> SaveArray(const ListRef<T>& records, bool packed);

private:
    // The record data of a payload: the bytes themselves, or inflated into `storage` when packed.
    static std::span<const std::uint8_t> RecordData(std::span<const std::uint8_t> bytes, bool packed,
                                                    std::vector<std::uint8_t>& storage) {
        if (!packed) return bytes;
        storage = Inflate(bytes);
        return storage;
    }
    template <typename F>
    static std::optional<std::string> Catch(F&& f);
    static std::vector<std::uint8_t> Finish(MemoryStream& stream, bool packed);
};

template <typename T>
Ptr<T> Serialization::Load(std::span<const std::uint8_t> bytes, bool packed) {
    std::vector<std::uint8_t> inflated;
    MemoryStream stream(RecordData(bytes, packed, inflated));
    BinSerializer serializer(stream, SerializerMode::Read);
    return serializer.Load<T>();
}

template <typename T>
ListRef<T> Serialization::LoadArray(std::span<const std::uint8_t> bytes, bool packed) {
    std::vector<std::uint8_t> inflated;
    MemoryStream stream(RecordData(bytes, packed, inflated));
    BinSerializer serializer(stream, SerializerMode::Read);
    std::int32_t count = 0;
    serializer.Serialize(count);
    if (count == 0) return nullptr;
    if (count < 0) throw SerializationError("array payload with negative count " + std::to_string(count));
    serializer.CheckCount(count, MinWireSize<Ptr<T>>(), T::ClassName);
    auto items = NewShared<RecordList<T>>();
    items->reserve(std::min<std::size_t>(static_cast<std::size_t>(count), 256));
    for (std::int32_t i = 0; i < count; ++i) {
        auto item = NewForDecode<T>();
        BinSerializer::DepthGuard depth(serializer);
        item->Serialize(serializer);
        items->push_back(std::move(item));
    }
    return items;
}

template <typename F>
std::optional<std::string> Serialization::Catch(F&& f) {
    try {
        f();
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::string("out of memory while decoding a payload");
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

template <typename T>
std::optional<std::string> Serialization::TryLoad(std::span<const std::uint8_t> bytes, bool packed, Ptr<T>& into) {
    Ptr<T> loaded;
    auto error = Catch([&] { loaded = Load<T>(bytes, packed); });
    if (!error) into = std::move(loaded);
    return error;
}

template <typename T>
std::optional<std::string> Serialization::TryLoadArray(std::span<const std::uint8_t> bytes, bool packed,
                                                       ListRef<T>& into) {
    ListRef<T> loaded;
    auto error = Catch([&] { loaded = LoadArray<T>(bytes, packed); });
    if (!error) into = std::move(loaded);
    return error;
}

template <typename T>
std::vector<std::uint8_t> Serialization::Save(Ptr<T> record, bool packed) {
    MemoryStream stream;
    BinSerializer serializer(stream, SerializerMode::Write);
    serializer.SerializeEx(record);
    return Finish(stream, packed);
}

template <typename T>
std::vector<std::uint8_t> Serialization::SaveArray(const ListRef<T>& records, bool packed) {
    MemoryStream stream;
    BinSerializer serializer(stream, SerializerMode::Write);
    std::int32_t count = records ? static_cast<std::int32_t>(records->size()) : 0;
    serializer.Serialize(count);
    if (records) {
        for (auto item : *records) serializer.SerializeEx(item);
    }
    return Finish(stream, packed);
}

}  // namespace Zentrik::Common
