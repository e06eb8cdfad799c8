#pragma once

#include "platform/core/Handle.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class Entity;
class Component;

struct SceneInfo {
    std::string Name;
    int BuildIndex = -1;
};

// A scene being loaded in the background. It counts up to 0.9 over the manager's load frames and
// is then ready; it switches at the end of the first frame where it is ready and allowed, and is
// then done with progress 1.
class SceneLoadOperation {
public:
    float Progress() const { return progress_; }
    bool IsReady() const { return progress_ >= 0.9f; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const SceneInfo& Scene() const { return scene_; }

private:
    friend class SceneManager;
    SceneInfo scene_;
    float progress_ = 0.0f;
    int framesDone_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
};

// The scenes of a World: registered by name with a builder and a build index (the order of
// registration). A load replaces every object except those kept with DontDestroyOnLoad; it
// happens at the end of the frame. After the builder, the new objects wake and are enabled, then
// the scene-loaded listeners and every component's OnSceneLoaded run with the build index.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    using Listener = std::function<void(const SceneInfo&)>;

    explicit SceneManager(World& world) : world_(&world) {}

    // Returns the build index. Registering a name again replaces its builder and keeps its index.
    int RegisterScene(std::string name, Builder builder);
    bool HasScene(std::string_view name) const;
    // Null when there is no such scene.
    const SceneInfo* FindScene(std::string_view name) const;
    const SceneInfo* FindScene(int buildIndex) const;
    int SceneCount() const { return static_cast<int>(scenes_.size()); }

    // Asks for a switch at the end of this frame (the last request wins). An unknown scene is
    // logged and refused.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Null for an unknown scene (logged).
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    // Frames a background load takes to become ready (at least 1).
    void SetBackgroundLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

    // The loaded scene; name empty and index -1 before the first load.
    const SceneInfo& ActiveScene() const { return active_; }
    const std::string& ActiveSceneName() const { return active_.Name; }
    int ActiveSceneIndex() const { return active_.BuildIndex; }
    int LoadCount() const { return loadCount_; }
    // A switch is requested or a background load is under way.
    bool IsLoading() const { return pending_ >= 0 || !async_.empty(); }

    // Keeps an object (its topmost parent, with everything below it) across scene loads.
    void DontDestroyOnLoad(Entity& entity);

    // A listener with an owner is dropped once the owner is destroyed.
    int AddSceneLoadedListener(Listener listener, Handle<Component> owner = {});
    void RemoveSceneLoadedListener(int id);

    // The World's end-of-frame step: background loads, then a requested switch.
    void EndOfFrame();

private:
    struct Entry {
        SceneInfo Info;
        Builder Build;
    };
    struct ListenerEntry {
        int Id;
        Listener Call;
        Handle<Component> Owner;
        bool HasOwner;
    };
    void Switch(const Entry& scene);

    World* world_;
    std::vector<Entry> scenes_;
    SceneInfo active_;
    int pending_ = -1;
    std::deque<std::shared_ptr<SceneLoadOperation>> async_;
    std::vector<ListenerEntry> listeners_;
    int nextListener_ = 1;
    int loadFrames_ = 2;
    int loadCount_ = 0;
};

}  // namespace engine
