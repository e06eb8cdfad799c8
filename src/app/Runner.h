#pragma once

#include <signal.h>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

namespace app {

// The game-client command line: builds the settings, a World, and runs frames. Returns the exit
// status. `environ` is the process environment (GAME_CLIENT_* overrides are read from it); `out`
// receives the engine's log as plain lines, `err` the command-line errors.
int RunClient(int argc, const char* const* argv, char** environ, std::ostream& out, std::ostream& err);

// Runs frames of `world` until it asks to quit, `frames` frames have run, or `done` holds after a
// frame; paced to the World's frame rate unless `fast`; a stop signal asks the World to quit.
// Returns how many frames ran.
long RunFrames(engine::World& world, std::optional<long> frames, bool fast, const std::function<bool()>& done = {});

// While one lives, SIGINT and SIGTERM only note that they came; the frame loop then asks the client
// to quit, so components hear OnApplicationQuit and unsaved preferences are written as the World
// goes, and the run ends with status 128 + the signal. The handlers before it come back after it.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The last stop signal received, or 0.
    static int Received();
    // The story's line for a run of `what` ("battle", "conquest") that ended without its result
    // after `frames` frames: stopped by the signal received, else out of frames.
    static std::string UnfinishedLine(std::string_view what, long frames);

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

}  // namespace app
