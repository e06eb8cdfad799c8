#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/core/Handle.h"

namespace engine {
class World;
}  // namespace engine

namespace training {
class TrainingDriver;
}  // namespace training

namespace app {

// `game-client training`: an offline training battle, headless, from set-up to result.
struct TrainingOptions {
    std::string script;    // input script file ("TIME down|move|up X Y" lines); empty: autoplay
    std::string pictures;  // folder for the top-down pictures; empty: none
    std::string participants;  // participants file of the training's form; empty: the shipped one
    // Developer option: a replay file of the battle's spawns and removals; empty: none.
    std::string replayOut;
    std::optional<long> frames;  // none: ten minutes of game time at the most
    bool fast = false;
};

// Plays the battle in `world` (settings made, nothing registered yet). Standard output `out`
// gets the lines a player follows and, last, the hash of the final state; the engine's log goes
// wherever the caller sent it. Returns 0 once the end sequence has shown the result, 1 when the
// battle could not be set up or did not end within the frames given, 2 for a bad script.
int RunTraining(engine::World& world, const TrainingOptions& options, std::ostream& out, std::ostream& err);

// Blanks the settings of the game server and the web lookups, and installs the client for an
// offline battle.
void PrepareOfflineWorld(engine::World& world);

// Runs frames until the driver has seen the result (0), else prints that the battle did not end
// within the frames given (1). Without `frames` it stops after ten minutes of game time.
int PlayToResult(engine::World& world, const engine::Handle<training::TrainingDriver>& driver,
                 std::optional<long> frames, bool fast, std::ostream& out);

// Reads an input script file; nothing, and `error` set, when it cannot be read or parsed.
std::optional<std::string> ReadScriptFile(const std::string& path, std::string* error);

}  // namespace app
