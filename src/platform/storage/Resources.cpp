#include "platform/storage/Resources.h"

#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"

#include <nlohmann/json.hpp>


namespace engine {

namespace {

constexpr std::size_t MaxManifestBytes = 16u << 20;

// Per World: the sprite manifest, read on first use.
struct SpriteManifestSlot {
    bool loaded = false;
    std::set<std::string, std::less<>> names;
};

std::string_view LastPart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool Refuse(World& world, std::string_view path) {
    if (Resources::IsSafePath(path)) return false;
    world.GetLog().Warning("resource path \"{}\" refused: it must stay inside the resources folder", path);
    return true;
}

SpriteManifestSlot& Manifest(World& world) {
    auto& slot = world.Slot<SpriteManifestSlot>();
    if (slot.loaded) return slot;
    slot.loaded = true;
    const auto path = Resources::Folder(world) / std::string(Resources::SpriteManifest);
    const FileReadResult file = ReadFileLimited(path, MaxManifestBytes);
    if (file.status == FileReadResult::Status::Missing) return slot;
    const auto damaged = [&](std::string_view why) -> SpriteManifestSlot& {
        slot.names.clear();
        world.GetLog().Error("sprite manifest {} is damaged ({}); no sprites are available", path.string(), why);
        return slot;
    };
    if (file.status != FileReadResult::Status::Ok) return damaged(file.error);
    const auto root = nlohmann::json::parse(file.bytes, nullptr, false);
    if (root.is_discarded()) return damaged("not valid JSON");
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_array()) return damaged("no sprites list");
    for (const auto& entry : root["sprites"]) {
        if (!entry.is_string() || !Resources::IsSafePath(entry.get<std::string>())) return damaged("a name is not a resource path");
        slot.names.insert(entry.get<std::string>());
    }
    return slot;
}

// Per World: the folder found beside the executable, looked for once.
struct ResourcesFolderSlot {
    std::optional<std::filesystem::path> folder;
};

// How far up from the executable's folder a build or an install tree may hold the resources.
constexpr int kMaxLevelsUp = 6;

bool HoldsResources(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / std::string(Resources::SpriteManifest), ec);
}

}  // namespace

std::optional<std::filesystem::path> Resources::BesideExecutable(const std::filesystem::path& executable) {
    std::filesystem::path level = executable.parent_path();
    for (int up = 0; up <= kMaxLevelsUp && !level.empty(); ++up) {
        for (const auto& candidate : {level / "resources", level / "share" / "game-client" / "resources"}) {
            if (HoldsResources(candidate)) return candidate;
        }
        if (level == level.root_path()) break;
        level = level.parent_path();
    }
    return std::nullopt;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::filesystem::path Resources::Folder(World& world) {
    if (auto folder = world.GetSettings().Find(setting::ResourcesFolder); folder && !folder->empty()) return *folder;
    auto& slot = world.Slot<ResourcesFolderSlot>();
    if (!slot.folder) {
        std::error_code ec;
        const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (auto found = ec ? std::nullopt : BesideExecutable(executable)) {
            slot.folder = *found;
        } else {
            slot.folder = std::filesystem::path("resources");
            world.GetLog().Error("no resources folder beside {} (set {}); looking in the working directory",
                                 ec ? std::string("the executable") : executable.string(), setting::ResourcesFolder);
        }
    }
    return *slot.folder;
}

std::optional<TextAsset> Resources::LoadText(World& world, std::string_view path) {
    if (Refuse(world, path)) return std::nullopt;
    const auto base = Folder(world) / std::filesystem::path(std::string(path));
    for (const char* extension : TextExtensions) {
        auto file = base;
        file += extension;
        FileReadResult read = ReadFileLimited(file, MaxTextBytes);
        if (read.status == FileReadResult::Status::Missing) continue;
        if (read.status != FileReadResult::Status::Ok) {
            world.GetLog().Error("cannot load resource \"{}\": {}", path, read.error);
            return std::nullopt;
        }
        return TextAsset{std::string(LastPart(path)), std::move(read.bytes)};
    }
    return std::nullopt;
}

std::optional<Sprite> Resources::LoadSprite(World& world, std::string_view path) {
    if (Refuse(world, path)) return std::nullopt;
    const auto& names = Manifest(world).names;
    if (names.find(path) == names.end()) return std::nullopt;
    return Sprite{std::string(path), std::string(LastPart(path))};
}

std::optional<TextAsset> Resources::LoadText(std::string_view path) { return LoadText(World::Current(), path); }

std::optional<Sprite> Resources::LoadSprite(std::string_view path) { return LoadSprite(World::Current(), path); }

}  // namespace engine
