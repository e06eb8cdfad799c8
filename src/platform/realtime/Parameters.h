#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::realtime {

struct Value;

using ByteArray = std::vector<std::uint8_t>;
using IntArray = std::vector<std::int32_t>;
using StringArray = std::vector<std::string>;
using ObjectArray = std::vector<Value>;
// Keys keep the order they had on the wire.
using Dictionary = std::vector<std::pair<Value, Value>>;

// One parameter value as the peer carries it. std::monostate is the null value.
struct Value {
    using Variant = std::variant<std::monostate, std::uint8_t, std::int16_t, std::int32_t, std::int64_t, float,
                                 double, bool, std::string, ByteArray, IntArray, StringArray, ObjectArray,
                                 Dictionary>;
    Variant data;

    Value() = default;
    template <typename T, typename = std::enable_if_t<std::is_constructible_v<Variant, T&&> &&
                                                      !std::is_same_v<std::decay_t<T>, Value>>>
    Value(T&& v) : data(std::forward<T>(v)) {}  // NOLINT: implicit on purpose, like the platform's boxing
    Value(const char* text) : data(std::string(text)) {}

    template <typename T>
    const T* As() const { return std::get_if<T>(&data); }
    bool IsNull() const { return std::holds_alternative<std::monostate>(data); }
    bool operator==(const Value&) const = default;
};

class ByteReader;
class ParameterDictionary;
bool ReadParameters(ByteReader& in, ParameterDictionary& parameters);

// The byte-keyed parameters of a request, response or event, in insertion (wire) order.
class ParameterDictionary {
public:
    // Adds the key, or replaces its value in place.
    void Set(std::uint8_t key, Value value);
    const Value* Find(std::uint8_t key) const;
    bool Contains(std::uint8_t key) const { return Find(key) != nullptr; }
    bool Remove(std::uint8_t key);
    // Room for `count` entries in all, so filling a dictionary of known size allocates once.
    void Reserve(std::size_t count) { entries_.reserve(count); }
    void Clear() { entries_.clear(); }
    // The value under key when it holds a T; null when absent or of another type.
    template <typename T>
    const T* Get(std::uint8_t key) const {
        const Value* v = Find(key);
        return v ? v->As<T>() : nullptr;
    }
    std::size_t Count() const { return entries_.size(); }
    const std::vector<std::pair<std::uint8_t, Value>>& Entries() const { return entries_; }
    bool operator==(const ParameterDictionary&) const = default;

private:
    // The decoder appends in place, having checked each key is new itself.
    friend bool ReadParameters(ByteReader& in, ParameterDictionary& parameters);

    std::vector<std::pair<std::uint8_t, Value>> entries_;
};

struct OperationRequest {
    std::uint8_t OperationCode = 0;
    ParameterDictionary Parameters;
};

struct OperationResponse {
    std::uint8_t OperationCode = 0;
    std::int16_t ReturnCode = 0;  // 0 = success
    std::string DebugMessage;
    ParameterDictionary Parameters;
};

struct EventData {
    std::uint8_t Code = 0;
    ParameterDictionary Parameters;
};

}  // namespace engine::realtime
