#pragma once

#include <string_view>

namespace engine {
class World;
}

// The older offline flow's scenes, reached only by name: "hero", "hero2", "arena1", the bare chest
// screens "bauouro", "baumadeira", "bauespecial" (each with a way back to "menu"), and "legado"
// with the clock snapshot, a chest slot, the gem shop, two unlock tiles (gold, and the tower-point
// tile that marks a hero reward), the hero reward watcher, a collection tile and a card picture
// pair; "legado_inicio" holds the first-run screen, which leads on to "menu" once the tutorial is
// done.
namespace legacyscenes {

inline constexpr std::string_view OtherScene = "legado";
inline constexpr std::string_view FirstRunScene = "legado_inicio";

void RegisterLegacyScenes(engine::World& world);

}  // namespace legacyscenes
