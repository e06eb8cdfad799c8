#pragma once

#include "platform/core/Settings.h"

#include <span>

namespace app {

// Every setting the client reads, with what it holds: the runner checks the settings it is given
// against them, so a mistyped key or a value of the wrong kind is reported before the client starts.
std::span<const engine::SettingRule> KnownSettings();

}  // namespace app
