#include "platform/storage/Preferences.h"

#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {

using Json = nlohmann::json;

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
    const FileReadResult file = ReadFileLimited(path_, MaxFileBytes);
    if (file.status == FileReadResult::Status::Missing) return;
    const auto damaged = [&](std::string_view why) {
        values_.clear();
        log_->Error("preferences file {} is damaged ({}); starting with empty preferences", path_.string(), why);
    };
    if (file.status != FileReadResult::Status::Ok) return damaged(file.error);
    const Json root = Json::parse(file.bytes, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return damaged("not valid JSON");
    if (!root.is_object() || !root.contains("values") || !root["values"].is_object()) return damaged("no values object");
    for (const auto& [key, entry] : root["values"].items()) {
        if (!entry.is_object() || entry.size() != 1) return damaged("malformed entry \"" + key + "\"");
        const std::string& type = entry.begin().key();
        const Json& value = entry.begin().value();
        if (type == "int" && value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            values_.insert_or_assign(key, Value(value.get<int>()));
        } else if (type == "float" && FloatFromJson(value)) {
            values_.insert_or_assign(key, Value(*FloatFromJson(value)));
        } else if (type == "string" && value.is_string()) {
            values_.insert_or_assign(key, Value(value.get<std::string>()));
        } else {
            return damaged("malformed entry \"" + key + "\"");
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
