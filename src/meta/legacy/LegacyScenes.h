#pragma once

#include <string_view>

namespace engine {
class World;
}

// The older offline flow's scenes, reached only by name: "hero", "hero2", "arena1", the bare chest
// screens "bauouro", "baumadeira", "bauespecial" (each with a way back to "menu"), and "legado"
// with the clock snapshot, a chest slot, the gem shop and an unlock tile.
namespace legacyscenes {

inline constexpr std::string_view OtherScene = "legado";

void RegisterLegacyScenes(engine::World& world);

}  // namespace legacyscenes
