/*
 * Holds settings as text by key, filled from JSON, the environment, overrides and Set, and checks
 * them against typed rules. All sources write to the same map, so for one key the latest call wins
 * and the caller's order sets the precedence. fileKinds_ keeps the JSON type of a value only while
 * that value is the current one; the other sources erase it, and Check then judges the text alone.
 * Loading and overriding return an error message, or nothing on success.
 */
#include "platform/core/Settings.h"

#include "platform/core/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace engine {

std::optional<std::string> Settings::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open settings file '" + path + "'";
    // Read in bounded pieces: the path may name a device or a pipe that never ends.
    std::string text;
    std::array<char, 64 * 1024> chunk{};
    // The last read usually comes up short and fails, yet gcount still reports its bytes. A file
    // of 200000 bytes gives three full chunks and then 3392 bytes.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > MaxFileBytes) {
            return "settings file '" + path + "' is larger than " + std::to_string(MaxFileBytes) + " bytes";
        }
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error.
    if (in.bad()) return "cannot read settings file '" + path + "'";
    if (auto error = LoadJsonText(text)) return "settings file '" + path + "': " + *error;
    return std::nullopt;
}

std::optional<std::string> Settings::LoadJsonText(std::string_view text) {
    std::string why;
    nlohmann::json doc = ParseJson(text, &why);
    if (doc.is_discarded()) return why;
    if (!doc.is_object()) return std::string("expected a JSON object of key to value");
    // Values are gathered here first, so a bad one further on leaves the settings as they were.
    std::map<std::string, std::string, std::less<>> read;
    std::map<std::string, JsonKind, std::less<>> kinds;
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            read[key] = value.get<std::string>();
            kinds[key] = JsonKind::String;
        } else if (value.is_number() || value.is_boolean()) {
            // The JSON spelling is kept: 5 becomes "5", but 2.0 becomes "2.0", which an Integer
            // rule refuses.
            read[key] = value.dump();
            kinds[key] = value.is_number() ? JsonKind::Number : JsonKind::Boolean;
        } else if (value.is_null()) {
            // A null leaves any value the key already has in place.
            continue;
        } else {
            return "value of '" + key + "' must be a string, number or boolean";
        }
    }
    for (auto& [key, value] : read) values_[key] = std::move(value);
    for (auto& [key, kind] : kinds) fileKinds_[key] = kind;
    return std::nullopt;
}

// Expects an array that ends with a null pointer. Entries without the prefix, or with nothing
// after it, are passed over.
void Settings::ApplyEnvironment(char** environ) {
    if (environ == nullptr) return;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view line(*entry);
        if (!line.starts_with(EnvironmentPrefix)) continue;
        auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string key(line.substr(EnvironmentPrefix.size(), eq - EnvironmentPrefix.size()));
        if (key.empty()) continue;
        fileKinds_.erase(key);
        values_[key] = std::string(line.substr(eq + 1));
    }
}

std::optional<std::string> Settings::ApplyOverride(std::string_view keyEqualsValue) {
    // Splits at the first '=', so "A=B=C" sets A to "B=C". An empty value is accepted, an empty
    // key is not.
    auto eq = keyEqualsValue.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        return "expected KEY=VALUE, got '" + std::string(keyEqualsValue) + "'";
    }
    std::string key(keyEqualsValue.substr(0, eq));
    fileKinds_.erase(key);
    values_[std::move(key)] = std::string(keyEqualsValue.substr(eq + 1));
    return std::nullopt;
}

void Settings::Set(std::string key, std::string value) {
    // Must come before the next line, which moves the key away.
    fileKinds_.erase(key);
    values_[std::move(key)] = std::move(value);
}

// Walks the stored values, not the rules, so a rule whose key is absent reports nothing. It
// collects every problem rather than stopping at the first.
SettingsCheck Settings::Check(std::span<const SettingRule> rules) const {
    SettingsCheck check;
    for (const auto& entry : values_) {
        const std::string& key = entry.first;
        const std::string& value = entry.second;
        auto rule = std::find_if(rules.begin(), rules.end(), [&](const SettingRule& r) { return r.Key == key; });
        if (rule == rules.end()) {
            check.Warnings.push_back("unknown setting '" + key + "' is ignored");
            continue;
        }
        // An empty value counts as not set, as in IsSet, and passes under any type.
        if (value.empty()) continue;
        auto kind = fileKinds_.find(key);
        const bool fromFile = kind != fileKinds_.end();
        auto wrong = [&](std::string_view what) {
            check.Errors.push_back("setting '" + key + "' must be " + std::string(what) + ", not '" + value + "'");
        };
        switch (rule->Type) {
            case SettingType::Text:
                // Only a value from JSON can fail here: the number 5 is refused, while 5 from the
                // environment is plain text.
                if (fromFile && kind->second != JsonKind::String) {
                    check.Errors.push_back("setting '" + key + "' must be a JSON string, not " +
                                           (kind->second == JsonKind::Number ? "a number" : "a boolean"));
                }
                break;
            case SettingType::Boolean:
                // The text "1" is accepted, but a JSON number 1 is not.
                if ((fromFile && kind->second == JsonKind::Number) ||
                    (value != "true" && value != "false" && value != "1" && value != "0")) {
                    wrong("true or false");
                }
                break;
            case SettingType::Integer: {
                long long number = 0;
                auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
                // A number too large for long long is reported through ec. The end check refuses
                // trailing text such as "12px".
                if ((fromFile && kind->second == JsonKind::Boolean) || ec != std::errc{} ||
                    end != value.data() + value.size() || number < rule->Min || number > rule->Max) {
                    wrong(fmt::format("a whole number from {} to {}", rule->Min, rule->Max));
                }
                break;
            }
            case SettingType::Number: {
                double number = 0;
                auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
                if ((fromFile && kind->second == JsonKind::Boolean) || ec != std::errc{} ||
                    end != value.data() + value.size() || !std::isfinite(number)) {
                    wrong("a number");
                }
                break;
            }
        }
    }
    return check;
}

bool Settings::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

// A key stored with an empty value returns that empty text, not the fallback.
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

// A variable that is set but empty is treated as missing. With neither available, the path is
// relative to the working directory.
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
