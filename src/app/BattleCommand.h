#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class World;
}  // namespace engine

namespace app {

// `game-client battle --room-server URL`: a ranked battle against another client through the room
// server, headless, from the lobby to the result, played by the training battle's autoplay driver.
struct BattleOptions {
    std::string roomServer;      // http://host:port of the room server
    std::optional<long> frames;  // none: ten minutes of game time at the most
    bool fast = false;
};

// Plays the battle in `world` (settings made, nothing registered yet). Standard output `out` gets
// the training battle's lines and, last, the hash of what the client holds 3 s after the end.
// Returns 0 once the result has been shown, 1 when the battle could not be set up or did not end
// within the frames given, 2 for a bad room server address.
int RunBattle(engine::World& world, const BattleOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
