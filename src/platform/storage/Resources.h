#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class World;

// A text asset: the bytes of a data file, read as UTF-8 text by most callers.
struct TextAsset {
    std::string name;  // the last part of the resource path, e.g. "localization9"
    std::string text;
};

// A picture named in the sprite manifest. The client is headless: a sprite is its identity only.
struct Sprite {
    std::string path;  // the resource path, e.g. "cards/12"
    std::string name;  // the last part of the path, e.g. "12"
    bool operator==(const Sprite&) const = default;
};

// The World's data assets, by resource path: parts separated by '/', without a file extension
// ("Config/localization9", "cards/12"), relative to the resources folder. That folder is the
// setting ResourcesFolder, else the one beside the executable's tree: going up from the
// executable's folder, the first "resources" (a build inside the source tree) or
// "share/game-client/resources" (an install) that holds the sprite manifest. The working
// directory plays no part, so the client runs from anywhere.
//
// Text assets are files under the folder named by the path plus one of the extensions
// TextExtensions, tried in that order. Sprites are the names listed in the manifest
// "sprites.json" at the folder's root: {"sprites": ["cards/12", "100percent/flags/VN", ...]},
// read once per World; a damaged manifest is reported once and counts as empty.
//
// A missing resource gives nullopt, never an error. A path that could leave the folder (empty
// parts, ".", "..", '\\', NUL, a leading '/') is refused with a warning in the log and also gives
// nullopt.
class Resources {
public:
    static constexpr const char* TextExtensions[] = {".txt", ".xml", ".json", ".bytes", ".csv"};
    static constexpr std::string_view SpriteManifest = "sprites.json";
    static constexpr std::size_t MaxTextBytes = 64u << 20;

    // The current World's resources.
    static std::optional<TextAsset> LoadText(std::string_view path);
    static std::optional<Sprite> LoadSprite(std::string_view path);
    static bool HasSprite(std::string_view path) { return LoadSprite(path).has_value(); }

    static std::optional<TextAsset> LoadText(World& world, std::string_view path);
    static std::optional<Sprite> LoadSprite(World& world, std::string_view path);

    static std::filesystem::path Folder(World& world);
    // The resources folder of the build or install tree an executable sits in, if any.
    static std::optional<std::filesystem::path> BesideExecutable(const std::filesystem::path& executable);
    // Whether a caller's resource path is acceptable (see above).
    static bool IsSafePath(std::string_view path);
};

}  // namespace engine
