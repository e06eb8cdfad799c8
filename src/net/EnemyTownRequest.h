#pragma once

#include <string>

// The request for another player's town (sub-code 38) that waits for its reply, in the World's
// slot (World::Slot<EnemyTownRequest>()): the scene it was sent from. Its reply is taken once, and
// only while that scene is still loaded.
struct EnemyTownRequest {
    bool Waiting = false;
    std::string Scene;
};
