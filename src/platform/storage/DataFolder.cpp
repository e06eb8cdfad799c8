#include "platform/storage/DataFolder.h"

#include "platform/core/World.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string ErrnoText(std::string_view what, const std::filesystem::path& path) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(errno));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A World's own temporary data folder, made on first use.
struct TemporaryDataFolder {
    std::filesystem::path path;
};

std::filesystem::path MakeTemporaryFolder(World& world) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string name = (base / "game-client-data-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) {
        world.GetLog().Error("cannot make a temporary data folder in {}: {}", base.string(), std::strerror(errno));
        return base / "game-client-data-unavailable";
    }
    std::filesystem::path made(name);
    world.AddFinalCleanup([made] {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    });
    return made;
}

}  // namespace

std::filesystem::path DataFolder::Path(World& world) {
    if (auto folder = world.GetSettings().Find(setting::DataFolder); folder && !folder->empty()) return *folder;
    auto& temporary = world.Slot<TemporaryDataFolder>();
    if (temporary.path.empty()) temporary.path = MakeTemporaryFolder(world);
    return temporary.path;
}

std::filesystem::path DataFolder::DeviceFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "game-client";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "game-client";
    }
    return std::filesystem::path("game-client-data");
}

std::optional<std::filesystem::path> DataFolder::FilePath(World& world, std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return std::nullopt;
    }
    return Path(world) / std::filesystem::path(std::string(fileName));
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return fmt::format("cannot create folder {}: {}", folder.string(), ec.message());
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    }
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return ErrnoText("cannot create a temporary file for", path);
    const auto fail = [&](std::string_view what) {
        std::string error = ErrnoText(what, temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return error;
    };
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) return fail("cannot set permissions of");
    if (!WriteAll(fd, bytes)) return fail("cannot write");
    if (::fsync(fd) != 0) return fail("cannot flush");
    if (::close(fd) != 0) {
        std::string error = ErrnoText("cannot close", temp);
        ::unlink(temp.c_str());
        return error;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string error = ErrnoText("cannot replace", path);
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

FileReadResult ReadFileLimited(const std::filesystem::path& path, std::size_t maxBytes) {
    FileReadResult result;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        result.status = FileReadResult::Status::Missing;
        return result;
    }
    if (!std::filesystem::is_regular_file(status)) {
        result.error = fmt::format("{} is not a regular file", path.string());
        return result;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        result.error = fmt::format("cannot read the size of {}: {}", path.string(), ec.message());
        return result;
    }
    if (size > maxBytes) {
        result.status = FileReadResult::Status::TooLarge;
        result.error = fmt::format("{} is {} bytes, more than the {} allowed", path.string(), size, maxBytes);
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = fmt::format("cannot open {}", path.string());
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(size));
    in.read(result.bytes.data(), static_cast<std::streamsize>(size));
    result.bytes.resize(static_cast<std::size_t>(in.gcount()));
    // A file that grew after the size check is cut at the limit rather than read without bound.
    result.status = FileReadResult::Status::Ok;
    return result;
}

}  // namespace engine
