#pragma once

#include <iosfwd>

namespace app {

// The game-client command line: builds the settings, a World, and runs frames. Returns the exit
// status. `environ` is the process environment (GAME_CLIENT_* overrides are read from it); `out`
// receives the engine's log as plain lines, `err` the command-line errors.
int RunClient(int argc, const char* const* argv, char** environ, std::ostream& out, std::ostream& err);

}  // namespace app
