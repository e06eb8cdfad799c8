#pragma once

#include <string_view>

namespace engine {
class World;
}
class GuiManager;

// The shared UI's templates and the GuiManager object, with the values the start-up scene gives
// them, read from the resource "Config/gui" (JSON): per-template values under "templates", the
// component's sprites, template paths and attribute rows under "GuiManager". A missing or damaged
// resource is reported and the defaults stand (no sprites, no rows, toast life 2 s).
namespace GuiSetup {

inline constexpr std::string_view ValuesResource = "Config/gui";
// The error toast's template (carries msgFly), reached through GuiManager::msgErrorPrefab.
inline constexpr std::string_view ErrorToastTemplate = "MsgError";

// Registers "MsgFly", "MsgError" and "msgbox", each only when no builder holds the path yet (a
// scene or a test may have put its own there).
void RegisterTemplates(engine::World& world);

// Registers the templates, then makes the "GuiManager" object of the current scene with its
// values; it wakes (and sets GuiManager::Instance) before this returns.
GuiManager& CreateGuiManager(engine::World& world);

}  // namespace GuiSetup
