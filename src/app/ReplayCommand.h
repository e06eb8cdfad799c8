#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class World;
}  // namespace engine

namespace app {

// `game-client replay FILE`: plays a replay file (src/battle/replay/REPLAY.md) headless, the way the
// replay event would: the steps, participants and battle record go to the client state, the
// replay loading scene opens the offline room and the arena's battle scene plays the steps.
struct ReplayOptions {
    std::string file;
    std::optional<long> frames;  // none: ten minutes of game time at the most
    bool fast = false;
};

// Standard output `out` gets the same kind of lines as a training battle and, last, the hash of
// the final state. Returns 0 once the result has shown, 1 when the battle could not be set up or
// did not end within the frames given, 2 for a file that cannot be read, is malformed, or holds
// no spawn that a battle could play (ReplayScreen.h).
int RunReplay(engine::World& world, const ReplayOptions& options, std::ostream& out, std::ostream& err);

// The recorded training battle of `world` (its participants and what its recorder noted) as a
// replay file at `path`; false, with `error`, when nothing was recorded or it cannot be written.
bool WriteRecordedReplay(engine::World& world, const std::string& path, std::string* error);

}  // namespace app
