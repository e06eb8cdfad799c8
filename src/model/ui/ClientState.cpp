/*
 * Builds the client's long-lived objects on demand, testing for each before making it, so a
 * repeated call adds no second set. EnsureClientState fills in what is absent and leaves existing
 * objects as they are; HoldClientState also hands the client state its game-server client.
 * Whichever runs first makes the DataManager, and the other finds it through
 * DataManager::Instance.
 */
#include "model/ui/ClientState.h"

#include "model/audio/AudioManager.h"
#include "model/state/DataManager.h"
#include "model/state/GuiMessages.h"
#include "model/ui/GuiManager.h"
#include "model/ui/GuiSetup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include <utility>

namespace clientstate {

void EnsureClientState(engine::World& world) {
    engine::World::Scope scope(world);
    if (GuiManager::Instance(world) == nullptr && GuiMessages::Of(world) == nullptr) GuiSetup::CreateGuiManager(world);
    if (AudioManager::instance(world) == nullptr) {
        engine::Entity& holder = world.CreateEntity("AudioManager");
        auto& audio = holder.AddComponent<AudioManager>();
        // Each source sits on a child object of the holder, so the single DontDestroyOnLoad below
        // carries the hub and its sources together.
        auto source = [&](const char* name) {
            return &world.CreateEntity(name, &holder.GetTransform()).AddComponent<engine::audio::AudioSource>();
        };
        audio.soundClick = source("soundClick");
        audio.soundLogin = source("soundLogin");
        audio.OpenMenu = source("OpenMenu");
        audio.soundClick1 = source("soundClick1");
        audio.bgMusic = source("bgMusic");
        audio.bgLookingOpp = source("bgLookingOpp");
        audio.sndStartMatch = source("sndStartMatch");
        audio.sndCardReplace = source("sndCardReplace");
        audio.sndNumRun = source("sndNumRun");
        world.DontDestroyOnLoad(holder);
    }
    if (DataManager::Instance(world) != nullptr) return;
    world.CreateEntity("DataManager").AddComponent<DataManager>();
}

DataManager& HoldClientState(engine::World& world, std::shared_ptr<GameServerClient> client) {
    engine::World::Scope scope(world);
    DataManager* data = DataManager::Instance(world);
    if (data == nullptr) {
        auto& holder = world.CreateEntity("DataManager");
        data = &holder.AddComponent<DataManager>();
        world.DontDestroyOnLoad(holder);
    }
    // A state found in the World keeps its other fields; this assignment replaces its client
    // pointer and gives up its share in the earlier client.
    data->NetControl = std::move(client);
    return *data;
}

}  // namespace clientstate
