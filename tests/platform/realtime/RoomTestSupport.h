/*
 * Builds small groups of Worlds for room tests and records what happens in each as lines of text.
 * Room's Add prepares a World with templates, a Listener entity and a Board, and a test then
 * connects the Worlds and steps them. Components turn the callbacks and remote calls they receive
 * into strings and append them to the one Journal their World holds, so a test checks behaviour by
 * reading that World's lines. Health is the exception: it keeps streamed values in its own fields
 * and writes no line.
 */
#pragma once

#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "support/RoomHarness.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace roomtest {

using engine::realtime::RoomClient;
using engine::realtime::RoomValue;
using engine::realtime::RoomValues;
using engine::realtime::RoomView;
using engine::realtime::RpcTarget;

// Takes both containers by value and moves them on, so a caller may pass temporaries or braces;
// left out, they stay empty.
inline engine::realtime::RoomOptions Options(int max, engine::realtime::RoomProperties custom = {},
                                             std::vector<std::string> lobby = {}) {
    engine::realtime::RoomOptions o;
    o.MaxPlayers = max;
    o.CustomProperties = std::move(custom);
    o.LobbyProperties = std::move(lobby);
    return o;
}

// Random joins against a room "A" (map 1, mode 1 and secret 1, the lobby keys map and mode, two
// places) beside a hidden room of the same lobby values.
struct RandomJoinAttempt {
    const char* why;
    engine::realtime::RoomProperties expected;
    int max;
    std::string room;  // empty: the join fails
};
// Rows are filled in member order: why, expected, max, room. In the third row 1.0f is a float
// where the room holds the integer 1, so the numbers agree and only the kind differs. The last row
// names a room, so a test has to compare the name as well as the success of the join.
inline std::vector<RandomJoinAttempt> RandomJoinAttempts() {
    return {{"no room has that maximum", {{"map", 1}}, 4, ""},
            {"a key that is not lobby-visible", {{"secret", 1}}, 2, ""},
            {"a value of another kind", {{"map", 1.0f}}, 0, ""},
            {"the hidden room is never picked", {{"map", 1}, {"mode", 1}}, 2, "A"}};
}

// What happened on one World, one line each ("OnJoinedRoom@1", "Note(a)@2 on probe").
struct Journal {
    // Kept in the order of writing, which lets a test check sequence as well as presence. Nothing
    // here clears it, so lines from earlier steps stay.
    std::vector<std::string> Lines;
    // Returns copies in journal order, so the result stays usable while more lines are written. An
    // empty prefix matches every line, and "OnJoinedRoom@1" also matches "OnJoinedRoom@12".
    std::vector<std::string> Matching(std::string_view prefix) const {
        std::vector<std::string> out;
        for (auto& line : Lines) {
            // Searching backwards from position 0 can match only at the start of the line, so text
            // found further in does not count.
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        }
        return out;
    }
};

inline Journal& JournalOf(engine::World& world) { return world.Slot<Journal>(); }

// Reads the message current at the moment of the call, so it has to run inside the handler being
// recorded. With no current message it gives -1, and the line then ends in "@-1".
inline int SenderActor(engine::World& world) {
    auto* info = RoomClient::Of(world).CurrentMessage();
    return info != nullptr ? info->Sender.ActorNumber : -1;
}

// Writes every notification of the room layer with the actor it names.
class Listener : public engine::Component {
public:
    const engine::CallTable* Callables() const override {
        // The static table is built on the first call and shared by all instances, so the returned
        // pointer outlives any one component. The strings are the names callers use; a handler
        // left out of the table has no entry to be found by.
        static const auto table = engine::CallTable::Of<Listener>()
                                      .Add("OnConnectedToMaster", &Listener::ConnectedToMaster)
                                      .Add("OnJoinedLobby", &Listener::JoinedLobby)
                                      .Add("OnCreatedRoom", &Listener::CreatedRoom)
                                      .Add("OnJoinedRoom", &Listener::JoinedRoom)
                                      .Add("OnCreateRoomFailed", &Listener::CreateRoomFailed)
                                      .Add("OnRandomJoinFailed", &Listener::RandomJoinFailed)
                                      .Add("OnJoinRoomFailed", &Listener::JoinRoomFailed)
                                      .Add("OnLeftRoom", &Listener::LeftRoom)
                                      .Add("OnPlayerEnteredRoom", &Listener::PlayerEnteredRoom)
                                      .Add("OnPlayerLeftRoom", &Listener::PlayerLeftRoom)
                                      .Add("OnMasterClientSwitched", &Listener::MasterClientSwitched)
                                      .Add("OnDisconnected", &Listener::Disconnected);
        return &table;
    }
    void ConnectedToMaster() { Note("OnConnectedToMaster"); }
    void JoinedLobby() { Note("OnJoinedLobby"); }
    void CreatedRoom() { Note("OnCreatedRoom"); }
    void JoinedRoom() { Note("OnJoinedRoom"); }
    void CreateRoomFailed() { Note("OnCreateRoomFailed"); }
    void RandomJoinFailed() { Note("OnRandomJoinFailed"); }
    void JoinRoomFailed() { Note("OnJoinRoomFailed"); }
    void LeftRoom() { Note("OnLeftRoom"); }
    void PlayerEnteredRoom() { Note("OnPlayerEnteredRoom"); }
    void PlayerLeftRoom() { Note("OnPlayerLeftRoom"); }
    void MasterClientSwitched() { Note("OnMasterClientSwitched"); }
    void Disconnected() { Note("OnDisconnected"); }

private:
    // Adds no entity name, unlike the lines of CallTarget.
    void Note(std::string_view what) {
        JournalOf(GetWorld()).Lines.push_back(fmt::format("{}@{}", what, SenderActor(GetWorld())));
    }
};

// Remote-call handlers that write what reached them, from whom, on which object.
class CallTarget : public engine::Component {
public:
    CallTarget() = default;
    CallTarget(const CallTarget& other) : Component(other) {}
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<CallTarget>()
                                      .Add("Note", &CallTarget::Note)
                                      .Add("Count", &CallTarget::Count)
                                      .Add("Ping", &CallTarget::Ping)
                                      .Add("Hit", &CallTarget::Hit)
                                      .Add("OnRoomInstantiate", &CallTarget::Instantiated);
        return &table;
    }
    void Note(std::string text) { Write(fmt::format("Note({})", text)); }
    void Count(int n) { Write(fmt::format("Count({})", n)); }
    void Ping() { Write("Ping()"); }
    // Takes five arguments of different types, so one line shows whether each arrived intact and
    // in its place. The direction is written x, y, z but the turn w first, then x, y, z; expected
    // strings must follow that order.
    void Hit(int damage, float scale, const std::string& attacker, glm::vec3 direction, glm::quat turn) {
        Write(fmt::format("Hit({}, {}, {}, ({}, {}, {}), ({}, {}, {}, {}))", damage, scale, attacker, direction.x,
                          direction.y, direction.z, turn.w, turn.x, turn.y, turn.z));
    }
    // Registered as "OnRoomInstantiate" but journalled as "Instantiated", so Matching needs the
    // second word.
    void Instantiated() { Write("Instantiated"); }

private:
    // Every handler ends here, giving lines such as "Count(3)@2 on Board". The entity name tells
    // apart targets that share one World's journal.
    void Write(const std::string& what) {
        JournalOf(GetWorld()).Lines.push_back(fmt::format("{}@{} on {}", what, SenderActor(GetWorld()), Name()));
    }
};

// Notes, when it wakes, what its view already carries.
class AwakeProbe : public engine::Component {
public:
    AwakeProbe() = default;
    AwakeProbe(const AwakeProbe& other) : Component(other) {}
    // Only strings and 32-bit integers are written, each followed by a semicolon; values of other
    // kinds are skipped. Data of "a", 1.5f and 5 gives "a;5;". Without a view the line reads -1
    // with empty data.
    void Awake() override {
        auto* view = GetComponent<RoomView>();
        std::string data;
        if (view != nullptr) {
            for (auto& v : view->InstantiationData()) {
                if (auto* s = std::get_if<std::string>(&v)) data += *s + ";";
                if (auto* i = std::get_if<std::int32_t>(&v)) data += std::to_string(*i) + ";";
            }
        }
        JournalOf(GetWorld()).Lines.push_back(
            fmt::format("Awake view {} data {}", view != nullptr ? view->ViewId() : -1, data));
    }
};

// A streamed state: the owner writes Hp and Speed, the others read them.
class Health : public engine::Component, public engine::realtime::RoomObserved {
public:
    Health() = default;
    // Copies the Component base alone, so a copy of a Health with Hp 50 starts with Hp, Speed and
    // Reads at 0.
    Health(const Health& other) : Component(other) {}
    // One method serves both directions, and the stream says which. Values carry no names here, so
    // the order and types of the Receive calls must mirror the Send calls.
    void OnRoomSerialize(engine::realtime::RoomStream& stream, const engine::realtime::RoomMessageInfo&) override {
        if (stream.IsWriting()) {
            stream.Send(Hp);
            stream.Send(Speed);
            return;
        }
        auto hp = stream.Receive<std::int32_t>();
        auto speed = stream.Receive<float>();
        // Both values are taken before either is stored, so an incomplete read leaves the old pair
        // untouched rather than mixing a new Hp with an old Speed.
        if (hp && speed) {
            Hp = *hp;
            Speed = *speed;
            ++Reads;
        }
    }
    std::int32_t Hp = 0;
    float Speed = 0.0f;
    // Counts complete reads only; writing returns earlier and never raises it. A test can thus
    // tell an update that repeats the same values from no update.
    int Reads = 0;
};

// The templates every test World has: "Units/probe" (view, call target, awake probe, health
// stream) and "Units/plain" (no view of its own).
inline void RegisterTemplates(engine::World& world) {
    world.GetTemplates().Register("Units/probe", [](engine::Entity& root) {
        auto& view = root.AddComponent<RoomView>();
        root.AddComponent<CallTarget>();
        root.AddComponent<AwakeProbe>();
        // Hands Health to the view as the component it observes; adding it to the entity alone
        // would not make that link.
        view.Observe(root.AddComponent<Health>());
    });
    world.GetTemplates().Register("Units/plain", [](engine::Entity& root) { root.AddComponent<CallTarget>(); });
}

// A harness of n Worlds, each with a listener kept across loads, the templates and a scene view
// "Board" (id 7) with a call target; every World connected.
class Room : public test_support::RoomHarness {
public:
    // The base gets a count of 0 and the loop adds the Worlds, so each one passes through Add and
    // its setup. Connecting is left to ConnectAll or Connect.
    explicit Room(int n) : RoomHarness(0) {
        for (int i = 0; i < n; ++i) Add();
    }
    // The same on the room server at url.
    Room(int n, std::string url) : RoomHarness(0, std::move(url)) {
        for (int i = 0; i < n; ++i) Add();
    }
    // Returns the new World's index, which Board, J and Connect take. It can also be called later
    // to bring in a further World, which then needs its own Connect.
    int Add() {
        int i = AddWorld();
        engine::World& world = World(i);
        engine::World::Scope scope(world);
        RegisterTemplates(world);
        auto& listener = world.CreateEntity("Listener");
        listener.AddComponent<Listener>();
        // The Board gets no such call, so a test that loads a scene can put one back with
        // AddBoard.
        world.DontDestroyOnLoad(listener);
        AddBoard(world);
        return i;
    }
    static RoomView& AddBoard(engine::World& world) {
        // Lives until the function returns, so the view has its id and the call target is attached
        // before the build scope closes.
        engine::World::BuildScope build(world);
        auto& board = world.CreateEntity("Board");
        auto& view = board.AddComponent<RoomView>();
        // The same id in every World makes the Boards counterparts of one another; Board looks the
        // view up by this number, so the two must change together.
        view.SetSceneViewId(7);
        board.AddComponent<CallTarget>();
        return view;
    }
    RoomView* Board(int i) { return Client(i).FindView(7); }
    Journal& J(int i) { return JournalOf(World(i)); }
    // Connects in index order and stops at the first failure, leaving later Worlds untried. With
    // no Worlds it returns true.
    bool ConnectAll() {
        for (int i = 0; i < Size(); ++i) {
            if (!Connect(i)) return false;
        }
        return true;
    }
    // Frames enough for every message sent so far to reach every World.
    void Settle(int rounds = 3) {
        for (int r = 0; r < rounds; ++r) StepAll();
    }
};

}  // namespace roomtest
