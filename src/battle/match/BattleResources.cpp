/*
 * Loads a battle resource as text, parses it and hands it on only when the result is a JSON
 * object.
 */
#include "battle/match/BattleResources.h"

#include "platform/core/JsonText.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"

#include <string>

std::optional<nlohmann::json> LoadBattleJson(engine::World& world, std::string_view resource, std::string_view what) {
    auto asset = engine::Resources::LoadText(world, resource);
    if (!asset) {
        world.GetLog().Error("{}: no resource '{}'", what, resource);
        return std::nullopt;
    }
    std::string error;
    nlohmann::json value = engine::ParseJson(asset->text, &error);
    // Text such as [1, 2] parses but is still refused. The colon is left out when the parser gave
    // no error text.
    if (value.is_discarded() || !value.is_object()) {
        world.GetLog().Error("{}: '{}' is not a JSON object{}{}", what, resource, error.empty() ? "" : ": ", error);
        return std::nullopt;
    }
    return value;
}
