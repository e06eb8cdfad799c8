#include "CoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    engine::Sequence Countdown() {
        calls.push_back("Countdown 3");
        co_await engine::NextFrame{};
        calls.push_back("Countdown 2");
    }
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<MsgBox>(&Base::Table())
                                      .Add("OnOk", &MsgBox::OnOk)
                                      .Add("SetCount", &MsgBox::SetCount)
                                      .Add("SetScale", &MsgBox::SetScale)
                                      .Add("SetShown", &MsgBox::SetShown)
                                      .Add("SetText", &MsgBox::SetText)
                                      .Add("Tick", &MsgBox::Tick)
                                      .Add("Explode", &MsgBox::Explode)
                                      .Add("Countdown", &MsgBox::Countdown);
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
        {"SetCount", std::string("7"), CallResult::WrongArgument, ""},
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
    world.Step(0.01f);
    EXPECT_THAT(box.calls, ElementsAre("Countdown 3", "Countdown 2"));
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
    EXPECT_EQ(e.SendMessage("Missing", {}, false), 0);
    EXPECT_TRUE(log.lines.empty());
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
