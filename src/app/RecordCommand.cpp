/*
 * Converts between binary record payloads and JSON text, in the direction the options choose.
 * RunRecordCommand sets up a World for its clock, reads the input, and lets WithType turn the type
 * name into a C++ type for Decode or Encode. Both directions walk the records' own Parts() and
 * Fields() tables, so they agree on names and order. Reading JSON is strict: a missing or unknown
 * key, a wrong kind of value or an integer out of range throws, and the command turns that into an
 * error line and status 1.
 */
#include "app/RecordCommand.h"

#include "app/Calendar.h"

#include "model/records/GameObjList.h"
#include "model/records/RecordTypes.h"
#include "model/records/Serialization.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace app {

namespace {

using namespace Zentrik::Common;
using namespace Zentrik::Common::GameLogic;
using Json = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

// ---- record to JSON, in wire order ----

Json FloatToJson(float value) {
    // JSON has no number for NaN or the infinities, so they are written as strings, which FromJson
    // accepts in a float field.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest text that reads back as this float, carried as the double it names.
    char text[32];
    // A plain cast of 0.1f to double would print as 0.10000000149011612. Going through the
    // shortest text gives the double 0.1, and casting that back to float restores the same value.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return shortest;
}

// Declared ahead because records, groups and lists can hold one another, so these templates call
// each other.
template <typename T>
Json ToJson(const T& value);

template <typename R>
Json RecordToJson(const R& record) {
    Json json = Json::object();
    json["_id"] = record._id;
    json["_name"] = ToJson(record._name);
    // The fold runs from left to right and ordered_json keeps insertion order, so the keys come
    // out in the order of Parts().
    std::apply([&](const auto&... part) { ((json[std::string(part.Name)] = ToJson(record.*(part.Member))), ...); },
               R::Parts());
    return json;
}

template <typename T>
Json ToJson(const T& value) {
    if constexpr (std::same_as<T, NullableString>) {
        return value ? Json(*value) : Json(nullptr);
    } else if constexpr (std::same_as<T, float>) {
        return FloatToJson(value);
    } else if constexpr (std::same_as<T, bool> || std::is_integral_v<T>) {
        return value;
    } else if constexpr (ValueGroup<T>) {
        Json json = Json::object();
        std::apply([&](const auto&... f) { ((json[std::string(f.Name)] = ToJson(value.*(f.Member))), ...); },
                   T::Fields());
        return json;
    } else if constexpr (RecordListRef<T>) {
        // A null list gives null and an empty one gives [], so the output tells them apart.
        if (!value) return nullptr;
        Json items = Json::array();
        for (const auto& item : *value) items.push_back(ToJson(item));
        return items;
    } else if constexpr (RecordRef<T>) {
        return value ? RecordToJson(*value) : Json(nullptr);
    } else {
        // The condition depends on T, so it stops the build only when a field of an unsupported
        // type is really used.
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

// Finds the concrete type by trying a cast to each registered record type; if none fits, the
// result stays JSON null.
Json AnyRecordToJson(const Ptr<GameObj>& record) {
    Json json;
    ForEachRecordType([&]<typename R>(std::type_identity<R>) {
        if (auto typed = std::dynamic_pointer_cast<R>(record)) json = RecordToJson(*typed);
    });
    return json;
}

Json ListToJson(const GameObjList& list) {
    Json json = Json::object();
    // The first item's type name stands for the whole list, and ListFromJson builds all items as
    // that one type. An empty list has no item to ask, so it gets null.
    json["type"] = list.Count() > 0 ? Json(std::string(list[0]->FullTypeName())) : Json(nullptr);
    json["items"] = Json::array();
    for (const auto& item : list) json["items"].push_back(AnyRecordToJson(item));
    return json;
}

// ---- JSON to record; every key must be there and no other ----

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <typename T>
void FromJson(const Json& json, T& value, const std::string& path);

const Json& Key(const Json& object, std::string_view key, const std::string& path) {
    auto it = object.find(std::string(key));
    if (it == object.end()) throw JsonError(path + ": missing key \"" + std::string(key) + "\"");
    return *it;
}

// Finds only keys that do not belong; missing ones are found by Key as the fields are read. As
// this check comes first, a misspelt key is reported as unknown and not as missing.
void RequireObjectWithKeys(const Json& json, const std::string& path, std::initializer_list<std::string_view> keys,
                           std::size_t count) {
    if (!json.is_object()) throw JsonError(path + ": expected an object");
    for (const auto& [key, unused] : json.items()) {
        bool known = false;
        for (auto k : keys) known = known || k == key;
        if (!known) throw JsonError(path + ": unknown key \"" + key + "\"");
    }
    (void)count;
}

template <typename R>
void RecordFromJson(const Json& json, R& record, const std::string& path) {
    // The path grows with each level, as in "GameObjList.items[2]._id", so an error names the
    // exact place in the input.
    std::apply(
        [&](const auto&... part) {
            RequireObjectWithKeys(json, path, {std::string_view("_id"), std::string_view("_name"), part.Name...}, 0);
            FromJson(Key(json, "_id", path), record._id, path + "._id");
            FromJson(Key(json, "_name", path), record._name, path + "._name");
            (FromJson(Key(json, part.Name, path), record.*(part.Member), path + "." + std::string(part.Name)), ...);
        },
        R::Parts());
}

template <typename T>
void FromJson(const Json& json, T& value, const std::string& path) {
    if constexpr (std::same_as<T, NullableString>) {
        if (json.is_null()) {
            value.reset();
        } else if (json.is_string()) {
            value = json.get<std::string>();
        } else {
            throw JsonError(path + ": expected a string or null");
        }
    } else if constexpr (std::same_as<T, bool>) {
        // bool has to come before the integral branch: std::is_integral_v<bool> is true, so that
        // branch would take 0 and 1 and refuse true and false.
        if (!json.is_boolean()) throw JsonError(path + ": expected true or false");
        value = json.get<bool>();
    } else if constexpr (std::same_as<T, float>) {
        if (json.is_number()) {
            value = static_cast<float>(json.get<double>());
        } else if (json == "NaN") {
            value = std::numeric_limits<float>::quiet_NaN();
        } else if (json == "Infinity" || json == "-Infinity") {
            value = json == "Infinity" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        } else {
            throw JsonError(path + ": expected a number");
        }
    } else if constexpr (std::is_integral_v<T>) {
        // The parser keeps non-negative integers as unsigned and negative ones as signed, so each
        // is compared in its own form without wrapping. For an 8-bit signed field 127 fits, while
        // 128 and -129 do not; an unsigned field refuses -1. A literal such as 3.0 is a
        // floating-point number to the parser and is refused too.
        bool fits = false;
        if (json.is_number_unsigned()) {
            fits = json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        } else if (json.is_number_integer()) {
            auto v = json.get<std::int64_t>();
            fits = v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                   (v < 0 || static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
        }
        if (!fits) throw JsonError(path + ": expected an integer that fits the field");
        value = json.is_number_unsigned() ? static_cast<T>(json.get<std::uint64_t>()) : static_cast<T>(json.get<std::int64_t>());
    } else if constexpr (ValueGroup<T>) {
        std::apply(
            [&](const auto&... f) {
                RequireObjectWithKeys(json, path, {f.Name...}, 0);
                (FromJson(Key(json, f.Name, path), value.*(f.Member), path + "." + std::string(f.Name)), ...);
            },
            T::Fields());
    } else if constexpr (RecordListRef<T>) {
        using R = typename T::element_type::value_type::element_type;
        if (!json.is_array()) throw JsonError(path + ": expected an array");
        value = NewList<R>();
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto item = std::make_shared<R>();
            RecordFromJson(json[i], *item, path + "[" + std::to_string(i) + "]");
            value->push_back(std::move(item));
        }
    } else if constexpr (RecordRef<T>) {
        using R = typename T::element_type;
        if (json.is_null()) {
            value.reset();
            return;
        }
        value = std::make_shared<R>();
        RecordFromJson(json, *value, path);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

Ptr<GameObjList> ListFromJson(const Json& json) {
    RequireObjectWithKeys(json, "GameObjList", {"type", "items"}, 0);
    const Json& type = Key(json, "type", "GameObjList");
    const Json& items = Key(json, "items", "GameObjList");
    if (!items.is_array()) throw JsonError("GameObjList.items: expected an array");
    auto list = std::make_shared<GameObjList>();
    // Without items no record type is needed, so "type" may be null, as ListToJson writes it, but
    // the key itself must be there.
    if (items.empty()) return list;
    if (!type.is_string()) throw JsonError("GameObjList.type: expected a record type name");
    auto name = type.get<std::string>();
    bool known = false;
    ForEachRecordType([&]<typename R>(std::type_identity<R>) {
        // The walk goes on over all the types, so those that do not match return at once, and
        // known remembers whether one did.
        if (R::TypeName != name) return;
        known = true;
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto item = std::make_shared<R>();
            RecordFromJson(items[i], *item, "GameObjList.items[" + std::to_string(i) + "]");
            list->Add(item);
        }
    });
    if (!known) throw JsonError("GameObjList.type: \"" + name + "\" is not a record type");
    return list;
}

// ---- the command ----

// Payloads and their JSON are far smaller; a larger input is a mistake.
constexpr std::size_t kMaxInputBytes = 64u << 20;

// The reason for a failure goes to err here, so the caller only tests for an empty result. The
// limit, 64 << 20, is 67,108,864 bytes.
std::optional<Bytes> ReadFile(const std::string& path, std::ostream& err) {
    auto file = engine::ReadFileLimited(path, kMaxInputBytes);
    if (file.status == engine::FileReadResult::Status::Missing) {
        err << "error: cannot read " << path << ": no such file\n";
        return std::nullopt;
    }
    if (file.status != engine::FileReadResult::Status::Ok) {
        err << "error: cannot read " << file.error << "\n";
        return std::nullopt;
    }
    return Bytes(file.bytes.begin(), file.bytes.end());
}

// Decodes the payload as T (or an array of T) into JSON.
template <typename T>
Json Decode(const Bytes& payload, const RecordOptions& options) {
    bool packed = !options.unpacked;
    auto one = [](const Ptr<T>& record) {
        if constexpr (std::same_as<T, GameObjList>) {
            return ListToJson(*record);
        } else {
            return RecordToJson(*record);
        }
    };
    if (options.array) {
        auto items = Serialization::LoadArray<T>(payload, packed);
        // A null array is a value of its own, apart from an empty one; Encode turns the JSON null
        // back into a null array.
        if (!items) return nullptr;
        Json json = Json::array();
        for (const auto& item : *items) json.push_back(one(item));
        return json;
    }
    return one(Serialization::Load<T>(payload, packed));
}

template <typename T>
Bytes Encode(const Json& json, const RecordOptions& options) {
    bool packed = !options.unpacked;
    auto one = [](const Json& j, const std::string& path) {
        if constexpr (std::same_as<T, GameObjList>) {
            (void)path;
            return ListFromJson(j);
        } else {
            auto record = std::make_shared<T>();
            RecordFromJson(j, *record, path);
            return record;
        }
    };
    if (options.array) {
        if (json.is_null()) return Serialization::SaveArray<T>(nullptr, packed);
        if (!json.is_array()) throw JsonError("expected an array of records or null");
        auto items = std::make_shared<RecordList<T>>();
        for (std::size_t i = 0; i < json.size(); ++i) {
            // The index goes into the path, so an error in the fourth record starts with the class
            // name and "[3]".
            items->push_back(one(json[i], std::string(T::ClassName) + "[" + std::to_string(i) + "]"));
        }
        return Serialization::SaveArray(items, packed);
    }
    return Serialization::Save(one(json, std::string(T::ClassName)), packed);
}

// Calls f(std::type_identity<T>{}) for the type named by its class name; false when unknown.
template <typename F>
bool WithType(const std::string& name, F&& f) {
    // GameObjList is matched apart from the walk over the record types, just as KnownTypes adds
    // its name by hand.
    if (name == GameObjList::ClassName) {
        f(std::type_identity<GameObjList>{});
        return true;
    }
    bool found = false;
    ForEachRecordType([&]<typename R>(std::type_identity<R>) {
        if (R::ClassName == name) {
            found = true;
            f(std::type_identity<R>{});
        }
    });
    return found;
}

std::string KnownTypes() {
    std::string names;
    ForEachRecordType([&]<typename R>(std::type_identity<R>) { names += std::string(R::ClassName) + ", "; });
    return names + "GameObjList";
}

}  // namespace

// Returns 0 on success, 1 when the conversion fails, and 2 for wrong arguments, an unknown type,
// or a file that cannot be read or written.
int RunRecordCommand(const RecordOptions& options, std::ostream& out, std::ostream& err) {
    std::size_t wanted = options.write ? 2 : 1;
    if (options.files.size() != wanted) {
        err << "error: record " << (options.write ? "--write TYPE JSON-FILE OUT" : "TYPE FILE") << " expected\n";
        return 2;
    }
    // Date and time values convert through a World's clock: the machine's, as a device's would.
    engine::World world;
    SetCalendarFromMachine(world);
    engine::World::Scope scope(world);

    auto input = ReadFile(options.files[0], err);
    if (!input) return 2;
    int status = 0;
    // Exceptions are caught inside the callback, so WithType still returns true and a failed
    // conversion is not reported as an unknown type as well.
    bool known = WithType(options.type, [&]<typename T>(std::type_identity<T>) {
        try {
            if (options.write) {
                Json json = Json::parse(input->begin(), input->end());
                // The payload is complete before the output is opened, because opening empties the
                // file: bad JSON leaves an existing one as it was.
                Bytes payload = Encode<T>(json, options);
                std::ofstream file(options.files[1], std::ios::binary | std::ios::trunc);
                file.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
                // A failed open or write leaves the stream in a failed state, and flushing brings
                // out errors on bytes still in the buffer, so this one test covers them all.
                if (!file.flush()) {
                    err << "error: cannot write " << options.files[1] << "\n";
                    status = 2;
                }
            } else {
                Json json = Decode<T>(*input, options);
                // With the replace handler, bytes that are not valid UTF-8 print as the
                // replacement character; the default handler would throw and lose the whole
                // output.
                out << json.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
            }
        } catch (const std::exception& e) {
            err << "error: " << e.what() << "\n";
            status = 1;
        }
    });
    if (!known) {
        err << "error: unknown record type \"" << options.type << "\" (one of: " << KnownTypes() << ")\n";
        return 2;
    }
    return status;
}

}  // namespace app
