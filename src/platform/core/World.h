#pragma once

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

// One running client, as a device would run it. Everything mutable that the game's code would keep
// in statics lives in a World, reached through World::Current() while that World is current.
class World {
public:
    explicit World(Settings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The World that is running a step or is held by a Scope on this thread. Calling it when none is
    // current is a programming error: it aborts with a message.
    static World& Current();
    static World* TryCurrent();

    // Makes a World current for the lifetime of the guard, then restores the one before.
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previous_;
    };

    Log& GetLog() { return log_; }
    Settings& GetSettings() { return settings_; }
    const Settings& GetSettings() const { return settings_; }

    // A per-World instance of T, made with T's default constructor on first use. This is where the
    // game's statics live (instance slots, level tables, stores).
    template <typename T>
    T& Slot() {
        auto key = std::type_index(typeid(T));
        auto it = slots_.find(key);
        if (it == slots_.end()) {
            it = slots_.emplace(key, std::make_unique<SlotHolder<T>>()).first;
        }
        return static_cast<SlotHolder<T>&>(*it->second).value;
    }

    // Runs one frame of dt seconds.
    void Step(float dt);
    long FrameCount() const { return frameCount_; }

    // Set by the client when it wants the runner to stop.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    struct SlotBase {
        virtual ~SlotBase() = default;
    };
    template <typename T>
    struct SlotHolder final : SlotBase {
        T value{};
    };

    Log log_;
    Settings settings_;
    std::unordered_map<std::type_index, std::unique_ptr<SlotBase>> slots_;
    long frameCount_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
