#pragma once

#include <string_view>

namespace engine {
class World;
}

// The town's scenes: "BuildCity", the town itself (built from the resource "Town/BuildCity" and
// the town templates), and "loadingcity", the loading screen that opens the scene the client
// state names (DataManager.nameScene). "gameplayConquest" builds the town scene too.
namespace TownScenes {

inline constexpr std::string_view TownScene = "BuildCity";
inline constexpr std::string_view LoadingScene = "loadingcity";
// The battle loading's name of the town scene in conquest mode: the same scene.
inline constexpr std::string_view ConquestScene = "gameplayConquest";
inline constexpr std::string_view Resource = "Town/BuildCity";

// The button templates of the bar, the shop and the training dialog.
inline constexpr std::string_view CommandButtonTemplate = "Town/UI/CommandButton";
inline constexpr std::string_view ShopBuildingTemplate = "Town/UI/ShopItemBuilding";
inline constexpr std::string_view ShopElixirTemplate = "Town/UI/ShopItemElixir";
inline constexpr std::string_view ShopGoldTemplate = "Town/UI/ShopItemGold";
inline constexpr std::string_view UnitItemTemplate = "Town/UI/UnitItem";
inline constexpr std::string_view UnitQueItemTemplate = "Town/UI/UnitQueItem";
inline constexpr std::string_view UnitTrainedTemplate = "Town/UI/UnitTrained";

void Register(engine::World& world);
// The town's UI templates (done by Register; tests that build a town by hand call it).
void RegisterUITemplates(engine::World& world);

}  // namespace TownScenes
