#include "platform/storage/Preferences.h"

#include "platform/core/JsonText.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// File form: {"version": 1, "values": {"key": {"int": 5}, "other": {"float": 0.5}, "name": {"string": "x"}}}.
// Non-finite floats are written as the texts "NaN", "Infinity" and "-Infinity".
Json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const Json& json) {
    if (json.is_number()) {
        const double d = json.get<double>();
        if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
    if (json == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (json == "Infinity") return std::numeric_limits<float>::infinity();
    if (json == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// One entry of the file, {"int": 5}, {"float": 0.5} or {"string": "x"}; nullopt when malformed.
std::optional<Value> EntryValue(const Json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const std::string& type = entry.begin().key();
    const Json& value = entry.begin().value();
    if (type == "int" && value.is_number_integer()) {
        // A number above the int64 range is held unsigned; read as int64 it would wrap to a negative.
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return std::nullopt;
        return Value(value.get<int>());
    }
    if (type == "float") {
        if (auto f = FloatFromJson(value)) return Value(*f);
        return std::nullopt;
    }
    if (type == "string" && value.is_string()) return Value(value.get<std::string>());
    return std::nullopt;
}

}  // namespace

Preferences& Preferences::Of(World& world) {
    auto& prefs = world.Slot<Preferences>();
    if (!prefs.loaded_) prefs.Load(world);
    return prefs;
}

Preferences& PlayerPrefs::Current() { return Preferences::Of(World::Current()); }

Preferences::~Preferences() {
    if (dirty_) Save();
}

void Preferences::Load(World& world) {
    loaded_ = true;
    log_ = &world.GetLog();
    path_ = DataFolder::Path(world) / std::string(FileName);
    RemoveStrayTemporaries();
    const FileReadResult file = ReadFileLimited(path_, MaxFileBytes);
    if (file.status == FileReadResult::Status::Missing) return;
    // What does not read is reported once; the file is set aside at the next save, never overwritten.
    const auto damaged = [&](std::string_view why) {
        values_.clear();
        damaged_ = true;
        log_->Error("preferences file {} is damaged ({}); starting with empty preferences", path_.string(), why);
    };
    if (file.status != FileReadResult::Status::Ok) return damaged(file.error);
    std::string why;
    const Json root = ParseJson(file.bytes, &why);
    if (root.is_discarded()) return damaged(why);
    if (!root.is_object() || !root.contains("values") || !root["values"].is_object()) return damaged("no values object");
    std::size_t dropped = 0;
    std::string firstDropped;
    for (const auto& [key, entry] : root["values"].items()) {
        if (auto value = EntryValue(entry)) {
            values_.insert_or_assign(key, std::move(*value));
        } else if (dropped++ == 0) {
            firstDropped = key;
        }
    }
    if (dropped > 0) {
        damaged_ = true;
        log_->Error("preferences file {} has {} malformed entries (the first is \"{}\"); they are dropped and the "
                    "others kept",
                    path_.string(), dropped, firstDropped);
    }
}

// A save cut short (a crash, a kill) leaves its temporary beside the file: ".preferences.json.XXXXXX".
void Preferences::RemoveStrayTemporaries() {
    const std::string prefix = "." + std::string(FileName) + ".";
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(path_.parent_path(), ec)) {
        const std::string name = item.path().filename().string();
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
        std::error_code removeError;
        if (item.is_regular_file(removeError) && std::filesystem::remove(item.path(), removeError)) {
            log_->Info("removed {}, left by an interrupted save of the preferences", item.path().string());
        }
    }
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    return defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const float* value = std::get_if<float>(&it->second)) return *value;
    return defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    return std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool Preferences::Save() {
    if (path_.empty()) return true;  // never loaded: nothing to write
    Json values = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) values[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value)) values[key] = {{"float", FloatToJson(*f)}};
        else values[key] = {{"string", std::get<std::string>(value)}};
    }
    if (damaged_) {
        std::filesystem::path aside = path_;
        aside += ".damaged";
        std::error_code ec;
        std::filesystem::rename(path_, aside, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            if (log_ != nullptr) {
                log_->Error("cannot save preferences: the damaged file {} cannot be set aside: {}", path_.string(),
                            ec.message());
            }
            return false;
        }
        if (!ec && log_ != nullptr) log_->Warning("the damaged preferences file is kept as {}", aside.string());
        damaged_ = false;
    }
    const Json root = {{"version", 1}, {"values", std::move(values)}};
    // Texts that are not valid UTF-8 are stored with U+FFFD in place of the bad bytes.
    const std::string bytes = root.dump(1, '\t', false, Json::error_handler_t::replace);
    if (auto error = WriteFileAtomically(path_, bytes)) {
        if (log_ != nullptr) log_->Error("cannot save preferences: {}", *error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
