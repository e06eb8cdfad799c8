#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Transform;
class World;
}  // namespace engine
class LogBattleTownMgr;

// The town raid log of the scene "BuildCity", from the "raidLog" values of the town's scene resource:
//   "row"           the row template's path (registered here);
//   "cellSize", "spacing"   the rows' grid cell and its spacing ([x, y]);
//   "contentWidth"  the width the list's content takes;
//   "viewSize"      the scrolling view's size ([x, y]).
// The window "LogBattle" holds the hidden panel "GoPanel" with the popup header and its caption, the
// two tabs, the close button and the scrolling list. Missing values are logged and take defaults.
namespace LogBattleTownBuilder {

LogBattleTownMgr& Build(engine::World& world, const nlohmann::json& layout, engine::Transform* canvas);

}  // namespace LogBattleTownBuilder
