#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class World;

// The World's persistent data folder (the device's private app storage): the setting DataFolder.
// A World without that setting (a test's, a tool's) gets a fresh temporary folder of its own, made
// owner-only on first use and removed once the World has gone, so two Worlds side by side never
// share preferences or credentials. The runner sets DataFolder to the device's folder.
class DataFolder {
public:
    static std::filesystem::path Path(World& world);
    // A file directly inside the data folder. Names that are empty, ".", "..", or hold '/', '\\' or
    // NUL are refused (nullopt), so callers cannot reach outside the folder.
    static std::optional<std::filesystem::path> FilePath(World& world, std::string_view fileName);
    // The device's folder: $XDG_DATA_HOME/game-client, else ~/.local/share/game-client.
    static std::filesystem::path DeviceFolder();
};

// Replaces the file at `path` so that a crash at any moment leaves either the old file or the new
// one whole: the bytes go to a temporary file in the same folder, are flushed to disk, and the
// temporary is renamed over the target. The folder is created (owner-only) when missing; the file
// gets owner-only permissions. Returns an error text on failure, leaving the old file as it was.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

struct FileReadResult {
    enum class Status { Ok, Missing, TooLarge, Failed };
    Status status = Status::Failed;
    std::string bytes;
    std::string error;  // for TooLarge and Failed
};

// Reads a whole regular file of at most maxBytes; the size is checked before anything is allocated.
FileReadResult ReadFileLimited(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
