#include "platform/audio/AudioClip.h"

#include "platform/core/World.h"
#include "platform/storage/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

namespace engine::audio {

namespace {

struct ClipTable {
    bool loaded = false;
    std::map<std::string, AudioClip, std::less<>> clips;
};

AudioClip MakeClip(std::string_view path, float length) {
    auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return {std::string(path), std::move(name), std::isfinite(length) && length > 0.0f ? length : 0.0f};
}

ClipTable& Table(World& world) {
    auto& table = world.Slot<ClipTable>();
    if (table.loaded) return table;
    table.loaded = true;
    auto manifest = Resources::LoadText(world, "sounds");
    if (!manifest) return table;
    try {
        auto json = nlohmann::json::parse(manifest->text);
        const auto& sounds = json.at("sounds");
        if (!sounds.is_array()) throw std::runtime_error("\"sounds\" is not a list");
        for (const auto& entry : sounds) {
            std::string path;
            float length = 0.0f;
            if (entry.is_string()) {
                path = entry.get<std::string>();
            } else if (entry.is_object() && entry.contains("path") && entry["path"].is_string()) {
                path = entry["path"].get<std::string>();
                if (entry.contains("length") && entry["length"].is_number()) length = entry["length"].get<float>();
            } else {
                continue;
            }
            if (!Resources::IsSafePath(path)) continue;
            table.clips[path] = MakeClip(path, length);
        }
    } catch (const std::exception& e) {
        table.clips.clear();
        world.GetLog().Error("sound manifest sounds.json is damaged: {}", e.what());
    }
    return table;
}

}  // namespace

std::optional<AudioClip> AudioClips::Load(World& world, std::string_view path) {
    auto& table = Table(world);
    auto it = table.clips.find(path);
    if (it == table.clips.end()) return std::nullopt;
    return it->second;
}

void AudioClips::Register(World& world, std::string_view path, float length) {
    Table(world).clips[std::string(path)] = MakeClip(path, length);
}

}  // namespace engine::audio
