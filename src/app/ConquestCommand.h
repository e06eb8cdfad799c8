#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class World;
}  // namespace engine

namespace app {

// `game-client conquest`: an offline conquest attack on a stored town, headless: the training
// player with trained troops enters the town as the reply to the enemy-town request does, an
// autoplay driver deploys the hand, and after a win a reward box is opened.
struct ConquestOptions {
    std::string town;  // a saved-town file; empty: the shipped "Conquest/Town"
    std::optional<long> frames;  // none: ten minutes of game time at the most
    bool fast = false;
};

// Standard output `out` gets the story (troops, buildings destroyed with the percentage, stars,
// defenders, the result, the boxes, the requests the battle would send) and, last, "hash <16 hex>"
// over the units and the buildings. Returns 0 once a result panel shows, 1 when the attack could
// not be set up, the town did not load (the reason on `err`, nothing sent, no hash) or the attack
// did not end within the frames given.
int RunConquest(engine::World& world, const ConquestOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
