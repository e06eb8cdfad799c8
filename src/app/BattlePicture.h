#pragma once

#include <filesystem>
#include <string>

namespace engine {
class World;
}  // namespace engine

namespace app {

// Writes a top-down PNG of the battlefield of `world`'s battle scene: the ground, the river and
// the bridges, each tower with a bar of its health (grey once fallen), every unit as a disc of
// its side's colour sized by its collider's radius, and `caption` (the match time and the
// crowns: digits, ':', '-' and spaces) along the top. False, with `error` set, when the file
// cannot be written.
bool WriteBattlePicture(engine::World& world, const std::filesystem::path& path, const std::string& caption,
                        std::string* error);

}  // namespace app
