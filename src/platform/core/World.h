#pragma once

#include "platform/core/CallTable.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Sequence.h"
#include "platform/core/Settings.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class WallClock;

// The type's readable name for the log ("MsgBox").
std::string TypeName(const std::type_info& type);

// One frame. World::Step advances the clocks (scaled and unscaled, the wall clock by the unscaled
// time), then runs these slots in this order; the World installs them in this order when it is
// made, so the order never depends on which service is used first. A built-in slot does the
// World's own work; services and tests hang hooks on a slot (AddFrameHook), which run after the
// slot's own work, in the order added. Two clients side by side stay in step only because this
// order is fixed: a change here is a change to every battle.
enum class FrameSlot {
    // Once per fixed step of FixedDeltaTime, as many as are due:
    FixedUpdate,      // built in: the components' FixedUpdate
    Physics,          // rigid-body motion, trigger and contact callbacks
    // Once per frame:
    Input,            // built in: queued events to the input handlers (UI clicks, pointer on 3D colliders)
    Start,            // built in: Start of components that have not started (added before this frame)
    Update,           // built in: Update of every active component (the game-server peer is pumped here)
    Navigation,       // navigation agents move
    RoomPump,         // the room layer delivers its messages
    WebPoll,          // HTTP requests finish
    DeviceServices,   // the SDK stand-ins deliver their callbacks
    Tweens,           // tweens advance
    Invokes,          // built in: delayed and repeated calls by name that are due
    Sequences,        // built in: step sequences whose wait is over
    Animators,        // animators advance and fire their animation events
    LateUpdate,       // built in: LateUpdate of every active component
    CombatText,       // floating texts move
    EndOfFrameWaits,  // built in: step sequences waiting for the end of the frame
    Quit,             // built in: OnApplicationQuit, once, when a quit was requested
    Destroy,          // built in: deferred destruction that is due
    SceneSwitch,      // built in: a requested scene switch
};

struct FrameSlotInfo {
    FrameSlot Slot;
    std::string_view Name;
    bool FixedStep;  // runs once per fixed step rather than once per frame
};

// The frame table, in running order.
inline constexpr FrameSlotInfo FrameOrder[] = {
    {FrameSlot::FixedUpdate, "FixedUpdate", true},
    {FrameSlot::Physics, "Physics", true},
    {FrameSlot::Input, "Input", false},
    {FrameSlot::Start, "Start", false},
    {FrameSlot::Update, "Update", false},
    {FrameSlot::Navigation, "Navigation", false},
    {FrameSlot::RoomPump, "RoomPump", false},
    {FrameSlot::WebPoll, "WebPoll", false},
    {FrameSlot::DeviceServices, "DeviceServices", false},
    {FrameSlot::Tweens, "Tweens", false},
    {FrameSlot::Invokes, "Invokes", false},
    {FrameSlot::Sequences, "Sequences", false},
    {FrameSlot::Animators, "Animators", false},
    {FrameSlot::LateUpdate, "LateUpdate", false},
    {FrameSlot::CombatText, "CombatText", false},
    {FrameSlot::EndOfFrameWaits, "EndOfFrameWaits", false},
    {FrameSlot::Quit, "Quit", false},
    {FrameSlot::Destroy, "Destroy", false},
    {FrameSlot::SceneSwitch, "SceneSwitch", false},
};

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

    // While a BuildScope is open (and scene and template builders always run in one), new
    // components neither wake nor enable; when the outermost scope closes they all wake, then all
    // are enabled. Builders set values on components before those read them in Awake.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
        Scope current_;
    };

    Log& GetLog() { return log_; }
    Settings& GetSettings() { return settings_; }
    const Settings& GetSettings() const { return settings_; }
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    WallClock& GetWallClock();
    Input& GetInput() { return input_; }
    SceneManager& GetScenes() { return scenes_; }
    Templates& GetTemplates() { return templates_; }
    SequenceScheduler& GetSequences() { return sequences_; }

    // A per-World instance of T, made with T's default constructor on first use. This is where the
    // game's statics live: an `Instance` member is a WorldInstance<T> (a Slot<Handle<T>>()), level
    // tables and stores are slots of their own types.
    template <typename T>
    T& Slot() {
        if (SlotBase* known = Known(SlotIndex<T>())) [[likely]] return static_cast<SlotHolder<T>&>(*known).value;
        return FirstSlot<T>();
    }
    // A per-World service that works in the frame, made on first use as T(World&): its constructor
    // hangs its hooks on the frame's slots (AddFrameHook), so a service that is never used costs
    // the frame nothing. A type is reached either as a Slot or as a Service, never both.
    template <typename T>
    T& Service() {
        if (SlotBase* known = Known(SlotIndex<T>())) [[likely]] return static_cast<ServiceHolder<T>&>(*known).value;
        return FirstService<T>();
    }

    // Runs one frame of dt real seconds (negative counts as 0).
    void Step(float dt);
    long FrameCount() const { return time_.FrameCount(); }

    // Objects. A new object belongs to the loaded scene; under `parent` it keeps local values 0.
    Entity& CreateEntity(std::string name = "GameObject", Transform* parent = nullptr);
    // A copy of `original` with its children and components, named as the original plus
    // "(Clone)". Without a parent it stands where the original stands in the world; under a parent
    // it keeps the original's local values. Its components wake and are enabled after the copy is
    // complete (and after position and rotation are set).
    Entity* Instantiate(const Entity& original, Transform* parent = nullptr);
    Entity* Instantiate(const Entity& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
    // A copy of the template at a resource path; null (logged) when there is no such template.
    Entity* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
    Entity* Instantiate(std::string_view templatePath, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

    // Destroys at the end of the frame, or at the end of the first frame at least `delay`
    // game-clock seconds later. Destroying an object destroys everything below it.
    void Destroy(Entity& entity, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    // Destroys now: callbacks run and handles clear at once; memory goes at the end of the frame.
    void DestroyImmediate(Entity& entity);
    void DestroyImmediate(Component& component);
    // Keeps an object across scene loads (see SceneManager::DontDestroyOnLoad).
    void DontDestroyOnLoad(Entity& entity) { scenes_.DontDestroyOnLoad(entity); }

    // Searches active objects of the scenes (never templates). A name without "/" matches any
    // object; "a/b" starts at a top-level object named "a".
    Entity* Find(std::string_view nameOrPath) const;
    // By tag and by component type, the World keeps an index: a search costs what it finds, not
    // the size of the World. Results come in the order the objects were tagged (components: added).
    Entity* FindWithTag(std::string_view tag) const;
    std::vector<Entity*> FindAllWithTag(std::string_view tag) const;
    std::vector<Entity*> RootEntities() const;
    // Active and enabled components of type T or of a type derived from it.
    template <typename T>
    T* FindComponent() const {
        auto found = ComponentsOfType(typeid(T), &IsA<T>, true);
        return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
    }
    template <typename T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (Component* c : ComponentsOfType(typeid(T), &IsA<T>, false)) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    // Live objects, templates excluded.
    std::size_t EntityCount() const;

    // Hangs a hook on a slot of the frame (see FrameSlot); returns an id for RemoveFrameHook. A hook
    // that throws is logged and the frame goes on.
    int AddFrameHook(FrameSlot slot, std::string name, std::function<void()> hook);
    void RemoveFrameHook(int id);
    // The slots as installed, in running order, each with the names of its hooks.
    std::vector<std::pair<std::string_view, std::vector<std::string>>> FrameSlots() const;

    // The application's state, as the device reports it: each change reaches every component of an
    // active object.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }
    void SetApplicationFocus(bool focused);
    bool ApplicationFocused() const { return focused_; }

    // Set by the client when it wants the runner to stop; components get OnApplicationQuit at the
    // end of that frame.
    void RequestQuit() { quitRequested_ = true; }
    // The World is being taken down: its objects go, its log's sinks may be gone already.
    bool ShuttingDown() const { return shuttingDown_; }
    bool QuitRequested() const { return quitRequested_; }

    // Runs `cleanup` once the World has gone, after its objects and every slot (a temporary folder
    // is removed only after the slots have written their files). It must not log.
    void AddFinalCleanup(std::function<void()> cleanup) { finalCleanups_.List.push_back(std::move(cleanup)); }

    // Logs the exception being handled (call inside a catch block): "<where> failed: <what>".
    void ReportException(std::string_view where);

private:
    friend class Entity;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend class Templates;
    friend class SequenceScheduler;

    struct SlotBase {
        virtual ~SlotBase() = default;
    };
    // The first look-up of a type's slot in this World: kept out of line, so that the look-ups
    // that find it stay small enough to be inlined.
    template <typename T>
    [[gnu::noinline]] T& FirstSlot() {
        auto key = std::type_index(typeid(T));
        auto it = slots_.find(key);
        if (it == slots_.end()) {
            it = slots_.emplace(key, std::make_unique<SlotHolder<T>>()).first;
        }
        Remember(SlotIndex<T>(), *it->second);
        return static_cast<SlotHolder<T>&>(*it->second).value;
    }
    template <typename T>
    [[gnu::noinline]] T& FirstService() {
        auto key = std::type_index(typeid(T));
        auto it = slots_.find(key);
        if (it == slots_.end()) {
            it = slots_.emplace(key, std::make_unique<ServiceHolder<T>>(*this)).first;
        }
        Remember(SlotIndex<T>(), *it->second);
        return static_cast<ServiceHolder<T>&>(*it->second).value;
    }
    // Each type reached as a slot or service gets a small number, the same in every World, so that
    // a look-up after the first is an index rather than a hash of the type's name.
    static int NextSlotIndex();
    template <typename T>
    static int SlotIndex() {
        static const int index = NextSlotIndex();
        return index;
    }
    SlotBase* Known(int index) const {
        return static_cast<std::size_t>(index) < slotIndex_.size() ? slotIndex_[static_cast<std::size_t>(index)] : nullptr;
    }
    void Remember(int index, SlotBase& slot) {
        if (static_cast<std::size_t>(index) >= slotIndex_.size()) slotIndex_.resize(static_cast<std::size_t>(index) + 1, nullptr);
        slotIndex_[static_cast<std::size_t>(index)] = &slot;
    }
    template <typename T>
    struct SlotHolder final : SlotBase {
        T value{};
    };
    template <typename T>
    struct ServiceHolder final : SlotBase {
        explicit ServiceHolder(World& world) : value(world) {}
        T value;
    };
    struct Hook {
        int Id;
        std::string Name;
        std::function<void()> Call;
        bool Removed = false;
    };
    struct InstalledSlot {
        const FrameSlotInfo* Info;
        void (World::*BuiltIn)();  // null for a slot of hooks only
        std::vector<std::shared_ptr<Hook>> Hooks;
    };
    struct PendingDestroy {
        Handle<Entity> EntityTarget;
        Handle<Component> ComponentTarget;
        double Due;
    };
    struct InvokeEntry {
        Handle<Component> Target;
        std::string Method;
        double Due;
        double Rate;  // <= 0: once
        bool Cancelled = false;
    };

    // The components of one exact type, in the order they were added.
    struct TypeBucket {
        std::vector<Component*> Members;
        bool LostMember = false;  // one was destroyed since the last Collect
    };
    // What is known of the exact types that a searched type T covers.
    struct TypeQuery {
        std::vector<std::size_t> Matching;  // buckets of T or a type derived from it
        std::vector<std::size_t> Unknown;   // buckets that were empty when looked at
        std::size_t Checked = 0;            // buckets looked at so far
    };
    using TypeTest = bool (*)(const Component&);
    template <typename T>
    static bool IsA(const Component& c) {
        if constexpr (std::is_same_v<T, Component>) {
            return true;  // every component (a cast to itself would compare a reference with null)
        } else {
            return dynamic_cast<const T*>(&c) != nullptr;
        }
    }
    std::vector<Component*> ComponentsOfType(std::type_index type, TypeTest test, bool firstOnly) const;
    void IndexTag(Entity& entity);
    void Untag(Entity& entity);
    void IndexName(Entity& entity);
    void Unname(Entity& entity);
    // The first object of the name (and at the top level, when asked) that Find may return.
    Entity* FindNamed(std::string_view name, bool topLevelOnly) const;

    Entity& NewEntity(std::string name, Transform* parent);
    void Register(Component& component);
    void Wake(Component& component);
    void Sync(Component& component);
    void OnActivationMaybeChanged(Entity& entity, bool wasActive);
    void CollectSubtree(Entity& root, std::vector<Entity*>& out);
    void Kill(Entity& entity);
    void Kill(Component& component);
    void Unlist(Component& component);
    void Collect();
    void EndBuild();
    Entity* CopyTree(const Entity& source, Transform* parent, CopyMap& map, std::vector<Component*>& copies);
    Entity* InstantiateImpl(const Entity& original, Transform* parent, const glm::vec3* position,
                            const glm::quat* rotation);
    void InstallFrame();
    void RunSlot(InstalledSlot& slot);
    void RunFixedSteps();
    void FixedUpdateComponents();
    void DeliverInput();
    void StartComponents();
    void UpdateComponents();
    void PumpInvokes();
    void PumpSequences();
    void LateUpdateComponents();
    void PumpEndOfFrameWaits();
    void DeliverQuit();
    void SwitchSceneIfRequested();
    void ProcessDestroyQueue();
    void DeliverToAwake(const char* what, const std::function<void(Component&)>& call);
    void SwitchScene(const std::function<void()>& build);

    bool ScheduleInvoke(Component& target, std::string_view method, float delay, float rate);
    void CancelInvokes(const Component& target, std::string_view method, bool all);
    bool HasInvoke(const Component& target, std::string_view method, bool all) const;

    // Runs a component callback with this World current; a throw is logged and swallowed.
    template <typename F>
    void Call(Component& component, const char* what, F&& call) {
        Scope scope(*this);
        ++callDepth_;
        try {
            call();
        } catch (...) {
            ReportException(fmt::format("{}.{} on '{}'", TypeName(typeid(component)), what, component.Name()));
        }
        --callDepth_;
    }

    struct FinalCleanups {
        std::vector<std::function<void()>> List;
        FinalCleanups() = default;
        FinalCleanups(const FinalCleanups&) = delete;
        FinalCleanups& operator=(const FinalCleanups&) = delete;
        ~FinalCleanups() {
            for (auto& cleanup : List) cleanup();
        }
    };

    FinalCleanups finalCleanups_;  // first member: runs after every other is gone
    Log log_;
    Settings settings_;
    std::vector<SlotBase*> slotIndex_;  // by SlotIndex; before slots_, so it outlives them
    std::unordered_map<std::type_index, std::unique_ptr<SlotBase>> slots_;
    Time time_;
    Input input_;
    SequenceScheduler sequences_{*this};
    SceneManager scenes_{*this};
    Templates templates_{*this};

    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Component*> components_;
    // Subsequences of components_, in its order: those whose class overrides FixedUpdate, Update,
    // LateUpdate, and those that have not started yet.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> unstarted_;
    std::vector<Component*> pendingWake_;
    std::map<std::string, std::vector<Entity*>, std::less<>> byTag_;  // untagged objects are not kept
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    // Every object by name (templates and those awaiting collection too), in the order made.
    std::unordered_map<std::string, std::vector<Entity*>, NameHash, std::equal_to<>> byName_;
    std::uint64_t nextEntitySeq_ = 0;
    // What Collect has to visit: objects destroyed, and live objects that lost a component.
    std::vector<Entity*> killedEntities_;
    std::vector<Entity*> lostComponents_;
    std::vector<TypeBucket> typeBuckets_;
    std::vector<std::size_t> bucketsLosing_;  // buckets with LostMember set
    std::unordered_map<std::type_index, std::size_t> bucketOf_;
    mutable std::unordered_map<std::type_index, TypeQuery> typeQueries_;
    std::uint64_t nextComponentSeq_ = 0;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<InvokeEntry> invokes_;
    std::vector<InstalledSlot> frame_;
    int nextHookId_ = 1;
    int buildDepth_ = 0;
    int callDepth_ = 0;
    bool inStep_ = false;
    bool needsCollect_ = false;
    // The registration number of the oldest component destroyed since the last collection.
    std::uint64_t lostFromSeq_ = std::numeric_limits<std::uint64_t>::max();
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    bool shuttingDown_ = false;
};

}  // namespace engine
