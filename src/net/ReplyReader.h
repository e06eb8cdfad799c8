#pragma once

#include "model/records/GameObjList.h"
#include "model/records/Serialization.h"
#include "platform/realtime/Parameters.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zentrik {

// A reply or event that cannot be read any further: a missing key, a value of the wrong type, a
// packed payload that does not decode. The handler stops where it is thrown; what it changed before
// stays changed.
class ReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed reads of a reply's or event's parameters. Each read either yields a value of the type the
// protocol gives the key or throws ReplyError saying which key and why. Packed values are decoded
// in full before anything is returned, so no half-read record ever reaches the client state.
class ReplyReader {
public:
    using ParameterDictionary = engine::realtime::ParameterDictionary;
    template <typename T>
    using Ptr = Common::Ptr<T>;
    template <typename T>
    using ListRef = Common::ListRef<T>;

    explicit ReplyReader(const ParameterDictionary& parameters) : parameters_(parameters) {}

    bool Has(std::uint8_t key) const { return parameters_.Contains(key); }
    std::uint8_t Byte(std::uint8_t key) const { return Get<std::uint8_t>(key, "byte"); }
    std::int32_t Int(std::uint8_t key) const { return Get<std::int32_t>(key, "int"); }
    float Float(std::uint8_t key) const { return Get<float>(key, "float"); }
    const std::string& Text(std::uint8_t key) const { return Get<std::string>(key, "text"); }
    // Null when the key is absent; a value of another type is an error.
    const std::string* OptText(std::uint8_t key) const;
    const engine::realtime::ByteArray& Bytes(std::uint8_t key) const {
        return Get<engine::realtime::ByteArray>(key, "bytes");
    }
    // A text map (text keys and values), in the order it came.
    std::vector<std::pair<std::string, std::string>> TextMap(std::uint8_t key) const;

    // One packed record.
    template <typename T>
    Ptr<T> Record(std::uint8_t key) const {
        Ptr<T> record;
        if (auto error = Common::Serialization::TryLoad<T>(Bytes(key), true, record)) Fail(key, T::ClassName, *error);
        return record;
    }
    // A packed array; a count of 0 gives an empty list.
    template <typename T>
    ListRef<T> Array(std::uint8_t key) const {
        ListRef<T> records;
        if (auto error = Common::Serialization::TryLoadArray<T>(Bytes(key), true, records)) {
            Fail(key, T::ClassName, *error);
        }
        return records ? records : Common::NewList<T>();
    }
    // A packed type-tagged record list whose every item must be a T.
    template <typename T>
    ListRef<T> List(std::uint8_t key) const {
        Ptr<Common::GameLogic::GameObjList> list;
        if (auto error = Common::Serialization::TryLoad<Common::GameLogic::GameObjList>(Bytes(key), true, list)) {
            Fail(key, "record list", *error);
        }
        auto records = Common::NewList<T>();
        for (const auto& item : *list) {
            auto typed = std::dynamic_pointer_cast<T>(item);
            if (!typed) {
                Fail(key, "record list",
                     "an item is " + std::string(item ? item->FullTypeName() : "absent") + ", not " +
                         std::string(T::ClassName));
            }
            records->push_back(std::move(typed));
        }
        return records;
    }

private:
    template <typename T>
    const T& Get(std::uint8_t key, const char* type) const {
        const engine::realtime::Value* value = parameters_.Find(key);
        if (value == nullptr) Missing(key, type);
        const T* typed = value->As<T>();
        if (typed == nullptr) WrongType(key, type, *value);
        return *typed;
    }
    [[noreturn]] static void Missing(std::uint8_t key, const char* type);
    [[noreturn]] static void WrongType(std::uint8_t key, const char* type, const engine::realtime::Value& value);
    [[noreturn]] static void Fail(std::uint8_t key, std::string_view what, const std::string& error);

    const ParameterDictionary& parameters_;
};

}  // namespace Zentrik
