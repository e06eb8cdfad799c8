#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

// A JSON object from a resource of the battle's data (scene layouts, unit tables). A missing
// resource, text that is not JSON or a value that is not an object is logged with `what` and gives
// nothing.
std::optional<nlohmann::json> LoadBattleJson(engine::World& world, std::string_view resource, std::string_view what);
