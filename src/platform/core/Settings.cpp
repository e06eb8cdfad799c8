#include "platform/core/Settings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> Settings::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open settings file '" + path + "'";
    std::ostringstream text;
    text << in.rdbuf();
    if (auto error = LoadJsonText(text.str())) return "settings file '" + path + "': " + *error;
    return std::nullopt;
}

std::optional<std::string> Settings::LoadJsonText(std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return std::string("not valid JSON");
    if (!doc.is_object()) return std::string("expected a JSON object of key to value");
    std::map<std::string, std::string, std::less<>> read;
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            read[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            read[key] = value.dump();
        } else if (value.is_null()) {
            continue;
        } else {
            return "value of '" + key + "' must be a string, number or boolean";
        }
    }
    for (auto& [key, value] : read) values_[key] = std::move(value);
    return std::nullopt;
}

void Settings::ApplyEnvironment(char** environ) {
    if (environ == nullptr) return;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view line(*entry);
        if (!line.starts_with(EnvironmentPrefix)) continue;
        auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string key(line.substr(EnvironmentPrefix.size(), eq - EnvironmentPrefix.size()));
        if (key.empty()) continue;
        values_[key] = std::string(line.substr(eq + 1));
    }
}

std::optional<std::string> Settings::ApplyOverride(std::string_view keyEqualsValue) {
    auto eq = keyEqualsValue.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        return "expected KEY=VALUE, got '" + std::string(keyEqualsValue) + "'";
    }
    values_[std::string(keyEqualsValue.substr(0, eq))] = std::string(keyEqualsValue.substr(eq + 1));
    return std::nullopt;
}

void Settings::Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

bool Settings::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string Settings::Get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

std::optional<std::string> Settings::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool Settings::IsSet(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && !it->second.empty();
}

std::string Settings::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/game-client/settings.json";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.config/game-client/settings.json";
    }
    return "settings.json";
}

}  // namespace engine
