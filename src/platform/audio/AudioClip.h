#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace engine::audio {

// A sound by resource path ("Sound/click"). Nothing is played out loud: a clip is its name and
// its length in seconds (0 when unknown: it plays until stopped).
struct AudioClip {
    std::string path;
    std::string name;  // the last part of the path
    float length = 0.0f;
    bool operator==(const AudioClip&) const = default;
};

// The clips a World knows: those listed in the manifest "sounds.json" at the resources folder's
// root ({"sounds": [{"path": "Sound/click", "length": 0.2}, "Sound/music", ...]}, read once per
// World, a damaged manifest reported once and counted as empty) and those registered in code.
class AudioClips {
public:
    static std::optional<AudioClip> Load(World& world, std::string_view path);
    // Registers (or replaces) a clip for this World.
    static void Register(World& world, std::string_view path, float length = 0.0f);
};

}  // namespace engine::audio
