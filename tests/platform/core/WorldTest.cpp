/*
 * Checks the world's frame loop and its isolation from other worlds. Components, hooks and input
 * handlers write into a journal as the world steps, and the tests compare that journal with the
 * expected order. Requests such as destroying an object or loading a scene are made between steps
 * and show their effect in their own slot of the next one, so most tests make a request, step, and
 * only then look.
 */
#include "CoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using engine::Entity;
using engine::Handle;
using engine::World;

namespace {

// A game-style singleton: its `Instance` lives in the World, set when it wakes.
struct DataManager : engine::Component {
    int gold = 0;
    // Relies on the world that builds the scene being current while it does so; without a current
    // world the call would end the process, as the death test below shows.
    void Awake() override { World::Current().Slot<Handle<DataManager>>() = this; }
    void Update() override { gold += 1; }
    static DataManager* Instance() { return World::Current().Slot<Handle<DataManager>>().Get(); }
};

// Keeps what Update saw, because the test looks after the steps, when no world is current any
// more.
struct Probe : engine::Component {
    World* seenInUpdate = nullptr;
    DataManager* managerSeen = nullptr;
    void Update() override {
        seenInUpdate = &World::Current();
        managerSeen = DataManager::Instance();
    }
};

TEST(World, TwoWorldsSideBySideNeverSeeEachOther) {
    World a;
    World b;
    a.GetScenes().RegisterScene("menu", [](World& w) { w.CreateEntity("DataManager").AddComponent<DataManager>(); });
    b.GetScenes().RegisterScene("menu", [](World& w) { w.CreateEntity("DataManager").AddComponent<DataManager>(); });
    a.GetScenes().LoadScene("menu");
    b.GetScenes().LoadScene("menu");
    auto& probeA = a.CreateEntity("probe").AddComponent<Probe>();
    auto& probeB = b.CreateEntity("probe").AddComponent<Probe>();
    // The scene switch comes at the end of the first step, after the probes were created, so they
    // have to be kept through it to be read after the loop.
    a.DontDestroyOnLoad(probeA.GetEntity());
    b.DontDestroyOnLoad(probeB.GetEntity());
    for (int i = 0; i < 3; ++i) {
        // The first Update runs before the menu is built; the second and third find the manager.
        // The two worlds get different step lengths so that shared time would show: three steps of
        // 0.02 give b 0.06 seconds.
        a.Step(0.01f);
        b.Step(0.02f);
    }
    // An extra step for a alone sets the frame counts apart, 4 against 3.
    a.Step(0.01f);
    EXPECT_EQ(probeA.seenInUpdate, &a);
    EXPECT_EQ(probeB.seenInUpdate, &b);
    ASSERT_NE(probeA.managerSeen, nullptr);
    ASSERT_NE(probeB.managerSeen, nullptr);
    EXPECT_NE(probeA.managerSeen, probeB.managerSeen);
    EXPECT_EQ(&probeA.managerSeen->GetWorld(), &a);
    EXPECT_EQ(a.FrameCount(), 4);
    EXPECT_EQ(b.FrameCount(), 3);
    EXPECT_FLOAT_EQ(b.GetTime().Seconds(), 0.06f);
    EXPECT_EQ(a.Find("probe"), &probeA.GetEntity());
    EXPECT_EQ(World::TryCurrent(), nullptr);
    {
        World::Scope scope(b);
        EXPECT_EQ(DataManager::Instance(), probeB.managerSeen);
        // Scopes nest: the innermost decides which world is current, and leaving the block closes
        // both, so none is current afterwards.
        World::Scope inner(a);
        EXPECT_EQ(DataManager::Instance(), probeA.managerSeen);
    }
    EXPECT_EQ(World::TryCurrent(), nullptr);
}

TEST(World, ObjectsOfOneWorldCannotJoinAnother) {
    World a;
    World b;
    Entity& inA = a.CreateEntity("x");
    Entity& inB = b.CreateEntity("y");
    EXPECT_FALSE(inB.GetTransform().SetParent(&inA.GetTransform()));
    b.Destroy(inA);  // not b's: ignored
    // Destruction is carried out during a step, so checking straight after the call would prove
    // nothing. Both worlds step first, since either could have taken the request.
    a.Step(0.01f);
    b.Step(0.01f);
    EXPECT_FALSE(inA.IsDestroyed());
}

TEST(World, CurrentWithNoWorldFailsLoudly) {
    // The statement runs in a child process, so its death doesn't end the test run, and the text
    // is matched against what the child wrote to its error output.
    EXPECT_DEATH(World::Current(), "no World current");
}

// Journals what the frame does to it; it can also be called by name and run a sequence.
struct FrameProbe : coretest::Recorder {
    using Recorder::Recorder;
    void Called() { Note("Called"); }
    // The two waits resume in different slots of the same frame in the test below: the first note
    // comes in the sequences slot, the second after LateUpdate, once the frame reaches its end.
    engine::Sequence Waits() {
        co_await engine::NextFrame{};
        Note("Sequence");
        co_await engine::EndOfFrame{};
        Note("EndOfFrameWait");
    }
    const engine::CallTable* Callables() const override {
        // Static, so the table is built once and the returned pointer stays valid after the call.
        static const auto table = engine::CallTable::Of<FrameProbe>().Add("Called", &FrameProbe::Called);
        return &table;
    }
};

TEST(World, OneFrameRunsItsSlotsInTheOrderOfTheFrameTable) {
    // Declared before the world so that it is destroyed after it: the probes and hooks hold on to
    // this vector until the world goes.
    std::vector<std::string> j;
    World world;
    world.GetScenes().RegisterScene("next", [&j](World&) { j.push_back("SceneBuilt"); });
    world.GetInput().AddHandler("ui", 0, [&](const engine::InputEvent&) {
        j.push_back("InputHandler");
        return true;
    });
    auto probe = [&](const char* label) -> FrameProbe& {
        Entity& e = world.CreateEntity(label);
        // Keeps the probe through the switch to "next", so that it is still there to hear
        // SceneLoaded.
        world.DontDestroyOnLoad(e);
        return e.AddComponent<FrameProbe>(&j, label);
    };
    auto& old = probe("old");
    world.Step(0.01f);  // old starts

    // Hooks hung on every slot of services, last slot first: they still run in the table's order.
    for (auto it = std::rbegin(engine::FrameOrder); it != std::rend(engine::FrameOrder); ++it) {
        const std::string name(it->Name);
        // The name is captured by value because the local ends with each turn of the loop, long
        // before the hook runs. The journal line it leaves, such as "UpdateHook", marks the place
        // of the slot.
        world.AddFrameHook(it->Slot, name + "Hook", [&j, name] { j.push_back(name + "Hook"); });
    }
    auto& fresh = probe("fresh");
    auto& doomed = probe("doomed");
    // A step of zero length starts components without running a fixed step.
    world.Step(0.0f);            // fresh and doomed start
    auto& late = probe("late");  // added before the frame: starts in it
    j.clear();
    // A delay of zero still doesn't call at once: the call waits for the invokes slot, after the
    // tweens.
    old.Invoke("Called", 0.0f);
    old.StartSequence(old.Waits());
    // Only marks the object. It still gets its fixed step, Update, LateUpdate and Quit in this
    // frame, and goes in the destroy slot after them.
    world.Destroy(doomed);
    world.GetInput().Push({});
    world.GetScenes().LoadScene("next");
    world.RequestQuit();
    world.Step(0.02f);  // one fixed step
    (void)fresh;
    (void)late;
    // Two absences matter here. late has no FixedUpdate, because the fixed step comes before the
    // slot that starts it, and doomed has no SceneLoaded0, because it is gone before the scene
    // switches.
    EXPECT_THAT(j, testing::ElementsAre(
                       "old.FixedUpdate", "fresh.FixedUpdate", "doomed.FixedUpdate", "FixedUpdateHook", "PhysicsHook",
                       "InputHandler", "InputHook",                                                    //
                       "late.Start", "StartHook",                                                      //
                       "old.Update", "fresh.Update", "doomed.Update", "late.Update", "UpdateHook",     //
                       "NavigationHook", "RoomPumpHook", "WebPollHook", "DeviceServicesHook", "TweensHook",  //
                       "old.Called", "InvokesHook",                                                    //
                       "old.Sequence", "SequencesHook",                                                //
                       "AnimatorsHook",                                                                //
                       "old.LateUpdate", "fresh.LateUpdate", "doomed.LateUpdate", "late.LateUpdate", "LateUpdateHook",
                       "CombatTextHook",                                                               //
                       "old.EndOfFrameWait", "EndOfFrameWaitsHook",                                    //
                       "old.Quit", "fresh.Quit", "doomed.Quit", "late.Quit", "QuitHook",               //
                       "doomed.OnDisable", "doomed.OnDestroy", "DestroyHook",                                              //
                       "SceneBuilt", "old.SceneLoaded0", "fresh.SceneLoaded0", "late.SceneLoaded0", "SceneSwitchHook"));
    std::vector<std::string_view> installed;
    for (auto& [name, hooks] : world.FrameSlots()) installed.push_back(name);
    // The loop above hung a hook on each entry of the table, so the world has to list as many
    // slots as the table holds.
    EXPECT_EQ(installed.size(), std::size(engine::FrameOrder));
}

// Classes that override some of the per-frame callbacks, in every way a game class may.
struct Silent : engine::Component {
    // Overrides no frame callback, so having it on the entity must leave no gap or extra entry in
    // the order.
    Silent() = default;
    Silent(const Silent&) = default;
};
struct Busy : coretest::Recorder {
    using Recorder::Recorder;
    Busy(const Busy&) = default;
};
// Its callbacks are inherited through Busy, so finding out what a component overrides can't stop
// at the members its own class declares.
struct BusyByInheritance : Busy {
    using Busy::Busy;
    BusyByInheritance(const BusyByInheritance&) = default;
};
class PrivateUpdate : public engine::Component {
public:
    explicit PrivateUpdate(std::vector<std::string>* journal) : journal_(journal) {}
    PrivateUpdate(const PrivateUpdate&) = default;

private:
    // Private here, yet callable through the base class: access is checked against the type the
    // call is made through, not the final override.
    void Update() override { journal_->push_back("private.Update"); }
    std::vector<std::string>* journal_;
};
struct LateOnly : engine::Component {
    explicit LateOnly(std::vector<std::string>* journal) : journal_(journal) {}
    LateOnly(const LateOnly&) = default;
    // The only callback of this class, so it must appear in the late slot without the component
    // being called in the others.
    void LateUpdate() override { journal_->push_back("lateOnly.LateUpdate"); }
    std::vector<std::string>* journal_;
};

TEST(World, EveryOverriddenCallbackRunsInTheOrderComponentsWereAdded) {
    std::vector<std::string> j;
    World world;
    Entity& e = world.CreateEntity("mixed");
    e.AddComponent<Silent>();
    e.AddComponent<Busy>(&j, "busy");
    e.AddComponent<PrivateUpdate>(&j);
    e.AddComponent<BusyByInheritance>(&j, "derived");
    auto& late = e.AddComponent<LateOnly>(&j);
    // The copy's components carry the same journal pointer and labels, so in the journal it can be
    // told from the original only by position: within one callback, the original's components come
    // first.
    Entity* copy = world.Instantiate(e);
    ASSERT_NE(copy, nullptr);
    // Done after copying, so the copy stays enabled. The single lateOnly entry in the next list is
    // therefore the copy's.
    late.SetEnabled(false);  // not started: starts on the frame after it is enabled again
    world.Step(0.02f);       // Start
    j.clear();
    world.Step(0.02f);  // one fixed step
    EXPECT_THAT(j, testing::ElementsAre("busy.FixedUpdate", "derived.FixedUpdate", "busy.FixedUpdate",
                                        "derived.FixedUpdate",                                            //
                                        "busy.Update", "private.Update", "derived.Update", "busy.Update",  //
                                        "private.Update", "derived.Update",                                //
                                        "busy.LateUpdate", "derived.LateUpdate", "busy.LateUpdate", "derived.LateUpdate",
                                        "lateOnly.LateUpdate"));
    late.SetEnabled(true);
    j.clear();
    world.Step(0.0f);
    // Two entries, the original's and the copy's, show that the component just enabled both starts
    // and gets its LateUpdate within this one step.
    EXPECT_EQ(std::count(j.begin(), j.end(), "lateOnly.LateUpdate"), 2);
    world.Destroy(*copy);
    // Carries out the destruction; the journal is cleared after it so that the last list holds a
    // frame of the original alone.
    world.Step(0.0f);
    j.clear();
    world.Step(0.02f);
    EXPECT_THAT(j, testing::ElementsAre("busy.FixedUpdate", "derived.FixedUpdate", "busy.Update", "private.Update",
                                        "derived.Update", "busy.LateUpdate", "derived.LateUpdate",
                                        "lateOnly.LateUpdate"));
}

TEST(World, HooksCanBeRemovedAndAFailingHookIsLogged) {
    World world;
    coretest::LogCapture log(world);
    int calls = 0;
    int id = world.AddFrameHook(engine::FrameSlot::Update, "pump", [&] { ++calls; });
    // The exception must not leave Step, or the test would end here. It is caught and logged with
    // the hook's name, while this hook stays installed for the second step.
    world.AddFrameHook(engine::FrameSlot::Update, "bad", [] { throw std::runtime_error("x"); });
    world.Step(0.01f);
    world.RemoveFrameHook(id);
    world.Step(0.01f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("frame hook 'bad' failed: x"));
}

TEST(World, InputEventsQueueUntilTheInputStepAndStopAtTheHandlerThatTakesThem) {
    World world;
    std::vector<std::string> seen;
    // Added first but with the higher number, to show that the number and not the order of adding
    // decides who is asked first: "ui" with 0 comes before "colliders" with 10.
    world.GetInput().AddHandler("colliders", 10, [&](const engine::InputEvent& e) {
        seen.push_back("3d " + std::to_string(static_cast<int>(e.Kind)));
        return true;
    });
    world.GetInput().AddHandler("ui", 0, [&](const engine::InputEvent& e) {
        seen.push_back("ui " + std::to_string(static_cast<int>(e.Kind)));
        return e.Kind == engine::InputEventKind::PointerDown;  // the UI takes presses only
    });
    world.GetInput().Push(engine::InputEvent::Pointer(engine::InputEventKind::PointerDown, {5, 5}));
    world.GetInput().Push(engine::InputEvent::Pointer(engine::InputEventKind::PointerMove, {6, 5}));
    // Push only queues; no handler is called before the step.
    EXPECT_TRUE(seen.empty());
    world.Step(0.01f);
    // The press is taken by "ui", so "colliders" doesn't hear of it. The move is refused by "ui"
    // and goes on, which gives two entries for the second event.
    EXPECT_EQ(seen, (std::vector<std::string>{"ui 0", "ui 1", "3d 1"}));
    EXPECT_TRUE(world.GetInput().PointerHeld(0));
    EXPECT_TRUE(world.GetInput().PointerPressedThisFrame(0));
    // The later event wins: pressed at (5, 5), then moved to (6, 5) within the same frame.
    EXPECT_EQ(world.GetInput().PointerPosition(0), glm::vec2(6, 5));
    world.GetInput().Push(engine::InputEvent::Pointer(engine::InputEventKind::PointerUp, {6, 5}));
    world.Step(0.01f);
    EXPECT_FALSE(world.GetInput().PointerHeld(0));
    EXPECT_TRUE(world.GetInput().PointerReleasedThisFrame(0));
    // Nothing was pushed before this step, so the release from the previous frame must be gone
    // from the list.
    world.Step(0.01f);
    EXPECT_TRUE(world.GetInput().FrameEvents().empty());
}

// Notes when the World frees it.
struct Freed : engine::Component {
    Freed(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    // Written from the destructor, which tells the real freeing apart from a mere OnDestroy
    // callback. It also runs for objects that live until the world ends, so the journal has to
    // outlive the world.
    ~Freed() override { journal_->push_back(label_ + " freed"); }
    std::vector<std::string>* journal_;
    std::string label_;
};

// The World's lists lose exactly what was destroyed, whatever its age: an old and a new object in
// the same frame, then only the newest, then a single component of an object.
TEST(World, DestroyedObjectsAndComponentsLeaveEveryListWhateverTheirAge) {
    std::vector<std::string> j;
    World world;
    std::vector<Entity*> objects;
    auto make = [&](const char* name) -> Entity& {
        Entity& e = world.CreateEntity(name);
        e.SetTag("Unit");
        e.AddComponent<coretest::Recorder>(&j, name);
        e.AddComponent<Freed>(&j, name);
        return e;
    };
    for (const char* name : {"a", "b", "c", "d", "e"}) objects.push_back(&make(name));
    // The frame's calls, then a call to every awake component, then the objects of the tag.
    auto seen = [&] {
        j.clear();
        // Each part of the result reads another of the world's lists: Update the per-frame calls,
        // Pause the awake components, then the tag lookup and the entity count. Zero length keeps
        // fixed steps out, and starts and late updates are filtered away.
        world.Step(0.0f);
        world.SetApplicationPaused(true);
        auto out = coretest::Without(coretest::Without(j, ".Start"), ".LateUpdate");
        for (Entity* e : world.FindAllWithTag("Unit")) out.push_back(e->Name());
        out.push_back(std::to_string(world.EntityCount()));
        return out;
    };
    // Gets the starts over with; the result is not needed.
    seen();
    // The later object goes first, so removal can't rely on requests coming in order of creation.
    world.Destroy(*objects[3]);
    world.Destroy(*objects[1]);
    j.clear();
    world.Step(0.0f);
    // Both must be freed in this step, not when the world ends; which of them goes first is left
    // open.
    EXPECT_EQ(std::count(j.begin(), j.end(), "b freed") + std::count(j.begin(), j.end(), "d freed"), 2);
    const std::vector<std::string> ace{"a.Update", "c.Update", "e.Update", "a.Pause", "c.Pause", "e.Pause",
                                       "a",        "c",        "e",        "3"};
    EXPECT_EQ(seen(), ace);
    Entity& f = make("f");
    seen();
    EXPECT_THAT(seen(), testing::ElementsAre("a.Update", "c.Update", "e.Update", "f.Update", "a.Pause", "c.Pause",
                                             "e.Pause", "f.Pause", "a", "c", "e", "f", "4"));
    // Takes effect without a step: the very next look matches the three old objects again,
    // although f was the newest entry in the lists.
    world.DestroyImmediate(f);
    EXPECT_EQ(seen(), ace);
    // Only a's Recorder goes. Its Update and Pause entries vanish, while the object keeps its tag
    // and still counts, so "a" and 3 remain.
    world.DestroyImmediate(*objects[0]->GetComponent<coretest::Recorder>());
    EXPECT_THAT(seen(), testing::ElementsAre("c.Update", "e.Update", "c.Pause", "e.Pause", "a", "c", "e", "3"));
}

}  // namespace
