#include "CoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <stdexcept>

using coretest::LogCapture;
using engine::CallResult;
using engine::Entity;
using engine::World;
using testing::ElementsAre;

namespace {

struct Base : engine::Component {
    std::vector<std::string> calls;
    void Close() { calls.push_back("Close"); }
    static const engine::CallTable& Table() {
        static const auto table = engine::CallTable::Of<Base>().Add("Close", &Base::Close);
        return table;
    }
    const engine::CallTable* Callables() const override { return &Table(); }
};

struct MsgBox : Base {
    void OnOk() { calls.push_back("OnOk"); }
    void SetCount(int n) { calls.push_back("SetCount " + std::to_string(n)); }
    void SetScale(float f) { calls.push_back("SetScale " + std::to_string(f)); }
    void SetShown(bool b) { calls.push_back(b ? "SetShown true" : "SetShown false"); }
    void SetText(const std::string& s) { calls.push_back("SetText " + s); }
    int Tick() {
        calls.push_back("Tick");
        return 0;
    }
    void Explode() { throw std::runtime_error("kaboom"); }
    void SetAim(glm::vec3 at) { calls.push_back(fmt::format("SetAim {} {} {}", at.x, at.y, at.z)); }
    void SetFacing(const glm::quat& q) { calls.push_back(fmt::format("SetFacing {}", q.w)); }
    void SetPath(const std::vector<glm::vec3>& path) { calls.push_back(fmt::format("SetPath {}", path.size())); }
    void SetNames(std::vector<std::string> names) { calls.push_back("SetNames " + fmt::format("{}", fmt::join(names, ","))); }
    void Report(const std::vector<engine::CallObject>& objects) {
        std::string seen;
        for (const auto& o : objects) seen += o.IsEmpty() ? "-" : (o.GetComponent() != nullptr ? "c" : "e");
        calls.push_back("Report " + seen);
        reported = objects;
    }
    std::vector<engine::CallObject> reported;
    engine::Sequence Countdown() {
        calls.push_back("Countdown 3");
        co_await engine::NextFrame{};
        calls.push_back("Countdown 2");
    }
    engine::Sequence CountFrom(int n, std::string label) {
        calls.push_back(label + std::to_string(n));
        co_await engine::NextFrame{};
        calls.push_back(label + std::to_string(n - 1));
    }
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<MsgBox>(&Base::Table())
                                      .Add("OnOk", &MsgBox::OnOk)
                                      .Add("SetCount", &MsgBox::SetCount)
                                      .Add("SetScale", &MsgBox::SetScale)
                                      .Add("SetShown", &MsgBox::SetShown)
                                      .Add("SetText", &MsgBox::SetText)
                                      .Add("Report", &MsgBox::Report)
                                      .Add("Tick", &MsgBox::Tick)
                                      .Add("Explode", &MsgBox::Explode)
                                      .Add("SetAim", &MsgBox::SetAim)
                                      .Add("SetFacing", &MsgBox::SetFacing)
                                      .Add("SetPath", &MsgBox::SetPath)
                                      .Add("SetNames", &MsgBox::SetNames)
                                      .Add("Countdown", &MsgBox::Countdown)
                                      .Add("CountFrom", &MsgBox::CountFrom);
        return &table;
    }
};

struct Plain : engine::Component {};

TEST(CallTable, CallsByNameWithTheirArgumentTypes) {
    struct Case {
        const char* method;
        engine::CallArg arg;
        CallResult result;
        const char* call;  // what the component saw, or "" for nothing
    };
    const Case cases[] = {
        {"OnOk", {}, CallResult::Called, "OnOk"},
        {"OnOk", 5, CallResult::Called, "OnOk"},  // a method without a parameter ignores the argument
        {"SetCount", 7, CallResult::Called, "SetCount 7"},
        {"SetScale", 2.5f, CallResult::Called, "SetScale 2.500000"},
        {"SetScale", 3, CallResult::Called, "SetScale 3.000000"},
        {"SetShown", true, CallResult::Called, "SetShown true"},
        {"SetText", std::string("hi"), CallResult::Called, "SetText hi"},
        {"Close", {}, CallResult::Called, "Close"},  // from the base class's table
        {"Tick", {}, CallResult::Called, "Tick"},
        {"SetAim", glm::vec3(1, 2, 3), CallResult::Called, "SetAim 1 2 3"},
        {"SetFacing", glm::quat(1, 0, 0, 0), CallResult::Called, "SetFacing 1"},
        {"SetPath", std::vector<glm::vec3>(3), CallResult::Called, "SetPath 3"},
        {"SetNames", std::vector<std::string>{"a", "b"}, CallResult::Called, "SetNames a,b"},
        {"SetCount", std::string("7"), CallResult::WrongArgument, ""},
        {"SetAim", glm::quat(1, 0, 0, 0), CallResult::WrongArgument, ""},
        {"SetPath", std::vector<glm::quat>(3), CallResult::WrongArgument, ""},
        {"SetScale", std::vector<float>{1.0f}, CallResult::WrongArgument, ""},
        {"SetCount", {}, CallResult::WrongArgument, ""},
        {"NoSuch", {}, CallResult::UnknownMethod, ""},
        {"Explode", {}, CallResult::Failed, ""},
    };
    for (auto& c : cases) {
        World world;
        LogCapture log(world);
        auto& box = world.CreateEntity("box").AddComponent<MsgBox>();
        EXPECT_EQ(box.CallMethod(c.method, c.arg), c.result) << c.method;
        if (*c.call != '\0') {
            EXPECT_THAT(box.calls, ElementsAre(c.call)) << c.method;
        } else {
            EXPECT_TRUE(box.calls.empty()) << c.method;
            EXPECT_FALSE(log.lines.empty()) << c.method << " should be logged";
        }
    }
}

TEST(CallTable, AMethodReturningASequenceStartsIt) {
    World world;
    auto& box = world.CreateEntity("box").AddComponent<MsgBox>();
    EXPECT_EQ(box.CallMethod("Countdown"), CallResult::Called);
    {
        // The arguments are gone once the call returns; the sequence keeps its own copies.
        engine::CallArgs args{5, std::string(40, 'n')};
        EXPECT_EQ(box.CallMethod("CountFrom", args), CallResult::Called);
    }
    world.Step(0.01f);
    EXPECT_THAT(box.calls, ElementsAre("Countdown 3", std::string(40, 'n') + "5", "Countdown 2",
                                       std::string(40, 'n') + "4"));
}

// A remote call of the battle: several typed arguments, checked against the method at the call.
struct Unit : engine::Component {
    std::vector<std::string> hits;
    void Hit(int damage, float delay, const std::string& skill, glm::vec3 at, glm::quat facing) {
        hits.push_back(fmt::format("{} {} {} ({},{},{}) {}", damage, delay, skill, at.x, at.y, at.z, facing.w));
    }
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<Unit>().Add("Hit", &Unit::Hit);
        return &table;
    }
};

TEST(CallTable, ARemoteCallWithFiveTypedArgumentsIsCheckedAndDispatched) {
    struct Case {
        const char* what;
        engine::CallArgs args;
        CallResult result;
        const char* logged;  // "" when nothing is logged
    };
    const glm::vec3 at(1, 0, 2);
    const glm::quat facing(1, 0, 0, 0);
    const Case cases[] = {
        {"matching", {120, 0.5f, std::string("fire"), at, facing}, CallResult::Called, ""},
        {"an int for the float", {120, 1, std::string("fire"), at, facing}, CallResult::Called, ""},
        {"a wrong type",
         {120, 0.5f, 7, at, facing},
         CallResult::WrongArgument,
         "Hit on 'unit' takes (int, float, string, vector3, quaternion), not (int, float, int, vector3, quaternion); "
         "the call is dropped"},
        {"too few", {120, 0.5f, std::string("fire"), at}, CallResult::WrongArgument, "not (int, float, string, vector3)"},
        {"too many", {120, 0.5f, std::string("fire"), at, facing, 1}, CallResult::WrongArgument, "quaternion, int)"},
        {"none", {}, CallResult::WrongArgument, "not ()"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        LogCapture log(world);
        Entity& e = world.CreateEntity("unit");
        auto& unit = e.AddComponent<Unit>();
        EXPECT_EQ(unit.CallMethod("Hit", c.args), c.result);
        if (c.result == CallResult::Called) {
            EXPECT_THAT(unit.hits, ElementsAre(testing::StartsWith("120 ")));
            EXPECT_TRUE(log.lines.empty());
        } else {
            EXPECT_TRUE(unit.hits.empty());
            EXPECT_TRUE(log.Contains(c.logged)) << (log.lines.empty() ? "nothing logged" : log.lines[0]);
        }
        // The same call as a message to the object's components.
        EXPECT_EQ(e.SendMessage("Hit", c.args), 1);
        EXPECT_EQ(unit.hits.size(), c.result == CallResult::Called ? 2u : 0u);
    }
    World world;
    auto& unit = world.CreateEntity("unit").AddComponent<Unit>();
    unit.CallMethod("Hit", engine::CallArgs{120, 0.5f, std::string("fire"), at, facing});
    EXPECT_THAT(unit.hits, ElementsAre("120 0.5 fire (1,0,2) 1"));
}


TEST(CallTable, MessagesReachEveryComponentThatHasTheMethod) {
    World world;
    LogCapture log(world);
    Entity& e = world.CreateEntity("panel");
    auto& a = e.AddComponent<MsgBox>();
    e.AddComponent<Plain>();
    auto& b = e.AddComponent<MsgBox>();
    Entity& child = world.CreateEntity("child", &e.GetTransform());
    auto& c = child.AddComponent<MsgBox>();
    child.SetActive(false);
    EXPECT_EQ(e.SendMessage("SetCount", 1), 2);
    EXPECT_EQ(e.BroadcastMessage("SetCount", 2), 3);
    EXPECT_THAT(a.calls, ElementsAre("SetCount 1", "SetCount 2"));
    EXPECT_THAT(b.calls, ElementsAre("SetCount 1", "SetCount 2"));
    EXPECT_THAT(c.calls, ElementsAre("SetCount 2"));
    EXPECT_EQ(e.SendMessage("Missing"), 0);
    EXPECT_TRUE(log.Contains("SendMessage Missing has no receiver on 'panel'"));
    log.lines.clear();
    EXPECT_EQ(e.SendMessage("Missing", engine::CallArg{}, false), 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST(CallTable, AnArrayOfObjectReferencesGoesByNameAndForgetsWhatIsDestroyed) {
    World world;
    Entity& e = world.CreateEntity("receiver");
    auto& box = e.AddComponent<MsgBox>();
    Entity& other = world.CreateEntity("other");
    auto& part = other.AddComponent<Plain>();
    const engine::CallArg report{std::vector<engine::CallObject>{&part, &other, nullptr, nullptr}};
    EXPECT_EQ(engine::CallArgTypeName(report), "object[]");
    EXPECT_EQ(e.SendMessage("Report", report), 1);
    EXPECT_THAT(box.calls, ElementsAre("Report ce--"));
    ASSERT_EQ(box.reported.size(), 4u);
    EXPECT_EQ(box.reported[0].As<Plain>(), &part);
    EXPECT_EQ(box.reported[0].GetEntity(), &other);
    EXPECT_EQ(box.reported[0].As<MsgBox>(), nullptr);
    // A component's reference ends with the component, its object's with the object.
    world.Destroy(part);
    world.Step(0.01f);
    EXPECT_TRUE(box.reported[0].IsEmpty());
    EXPECT_EQ(box.reported[1].GetEntity(), &other);
    world.Destroy(other);
    world.Step(0.01f);
    EXPECT_TRUE(box.reported[1].IsEmpty());
    // Another kind is not taken for it.
    EXPECT_EQ(box.CallMethod("Report", engine::CallArg{std::vector<std::string>{"x"}}), CallResult::WrongArgument);
}

TEST(CallTable, NamedCallbackSkipsAMissingOrDestroyedTarget) {
    World world;
    Entity& e = world.CreateEntity("caller");
    auto& box = e.AddComponent<MsgBox>();
    engine::NamedCallback callback{&e, "OnOk"};
    EXPECT_TRUE(callback.Call());
    EXPECT_FALSE(engine::NamedCallback{}.Call());
    world.Destroy(e);
    world.Step(0.01f);
    EXPECT_FALSE(callback.Call());
    (void)box;
}

TEST(CallTable, InvokeAfterADelayAndRepeatedlyOnTheGameClock) {
    World world;
    auto& box = world.CreateEntity("box").AddComponent<MsgBox>();
    EXPECT_TRUE(box.Invoke("OnOk", 0.5f));
    EXPECT_TRUE(box.InvokeRepeating("Tick", 0.25f, 0.5f));
    EXPECT_TRUE(box.IsInvoking("Tick"));
    world.GetTime().SetTimeScale(2.0f);
    world.Step(0.125f);  // 0.25 s
    world.Step(0.125f);  // 0.5 s
    world.Step(0.25f);   // 1.0 s
    world.Step(1.0f);    // 3.0 s: four ticks due in one frame
    EXPECT_THAT(box.calls, ElementsAre("Tick", "OnOk", "Tick", "Tick", "Tick", "Tick", "Tick"));
    box.CancelInvoke("Tick");
    EXPECT_FALSE(box.IsInvoking());
    world.Step(1.0f);
    EXPECT_EQ(box.calls.size(), 7u);
}

TEST(CallTable, InvokeIsSkippedForADestroyedTargetAndRefusedForAnUnknownName) {
    World world;
    LogCapture log(world);
    Entity& e = world.CreateEntity("box");
    auto& box = e.AddComponent<MsgBox>();
    EXPECT_FALSE(box.Invoke("Nope", 0.1f));
    EXPECT_TRUE(log.Contains("has no callable method 'Nope'"));
    auto& plain = world.CreateEntity("plain").AddComponent<Plain>();
    EXPECT_FALSE(plain.Invoke("OnOk", 0.0f));
    box.InvokeRepeating("Tick", 0.0f, 0.1f);
    world.DestroyImmediate(e);
    world.Step(1.0f);  // nothing to call and nothing breaks
    EXPECT_EQ(world.EntityCount(), 1u);
}

}  // namespace
