#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Log;
class World;

// A World's key-value preferences (the device's per-app settings store): integers, floats and
// texts by key, kept in memory and written to "preferences.json" in the World's data folder.
//
// The store loads on first use. A missing file reads as empty. Of a damaged file every entry that
// reads is kept; the damage is reported once in the World's log, and the next save first sets the
// damaged file aside as "preferences.json.damaged". Save() replaces the file atomically, so a crash
// while saving leaves the previous file whole (and the next load removes the temporary it left).
// Changes not yet saved are written when the World goes away, as the device does when the app quits.
class Preferences {
public:
    static constexpr std::string_view FileName = "preferences.json";
    // A larger file is treated as damaged.
    static constexpr std::size_t MaxFileBytes = 16u << 20;

    Preferences() = default;
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The World's store, loaded from its data folder on first use.
    static Preferences& Of(World& world);

    // A missing key, or a key holding another type, gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Setting a key replaces its value whatever its type was.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store now; on failure logs the error, keeps the changes for a later try, and
    // returns false.
    bool Save();

    const std::filesystem::path& FilePath() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load(World& world);
    void RemoveStrayTemporaries();
    void Set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path path_;
    Log* log_ = nullptr;
    bool loaded_ = false;
    bool dirty_ = false;
    bool damaged_ = false;  // the file on disk did not read whole: set it aside before saving
};

// The engine's static preference functions, on the current World's store.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Current().GetFloat(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static void Save() { Current().Save(); }

private:
    static Preferences& Current();
};

}  // namespace engine
