#pragma once

#include <optional>
#include <string>

// Why the town scene's town did not load, fully or in part. The town scene empties it when it
// wakes and fills it when its load fails (World::Slot<TownLoadFailure>()); the conquest reads it,
// since a town that did not load is no battle.
struct TownLoadFailure {
    std::optional<std::string> Why;
};
