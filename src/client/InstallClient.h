#pragma once

namespace engine {
class World;
}

// What a client is, installed into a World before its first scene loads: the game-server client
// that the client state makes at its start, the login and menu scenes, the battle's loading, replay
// and battle scenes with the skills they use and the challenge draft's panel in each, the town, the
// chest-opening scene and the older offline flow's scenes. The runner's commands and the test
// fixtures all install this; a fake that should win (a scripted server's factory, a GUI) is
// installed after it.
void InstallClient(engine::World& world);
