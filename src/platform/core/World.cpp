#include "platform/core/World.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// Current World of this thread; a test's server threads never see the client's World.
thread_local World* currentWorld = nullptr;
}  // namespace

World::World(Settings settings) : settings_(std::move(settings)) {}

World::~World() {
    if (currentWorld == this) currentWorld = nullptr;
}

World& World::Current() {
    if (currentWorld == nullptr) {
        std::fputs("fatal: World::Current() called with no World current on this thread\n", stderr);
        std::abort();
    }
    return *currentWorld;
}

World* World::TryCurrent() { return currentWorld; }

World::Scope::Scope(World& world) : previous_(currentWorld) { currentWorld = &world; }

World::Scope::~Scope() { currentWorld = previous_; }

void World::Step(float /*dt*/) {
    Scope scope(*this);
    ++frameCount_;
}

}  // namespace engine
