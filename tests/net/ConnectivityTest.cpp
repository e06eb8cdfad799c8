/*
 * The connectivity check of the first scene runs here against local servers, with the ping
 * answered, refused, left pending or never sent. It ends either with the warning object shown, and
 * the scene staying, or with the login scene loading. Tests set the ping address, the ping
 * function or the reachability first and then call Start, because the check reads them as the
 * scene comes up. The last test covers the separate offline scene, which leaves for the menu on a
 * timer.
 */
#include "LoginRig.h"

#include "net/NetSettings.h"
#include "net/checarnet.h"
#include "net/nonet.h"
#include "platform/web/Reachability.h"
#include "platform/web/WebClient.h"
#include "support/ClosedPort.h"

using logintest::LoginRig;

namespace {

// The first scene with its check; ping addresses and reachability as the test sets them.
struct CheckRig {
    CheckRig() {
        // The check gives its ping two seconds of game time.
        rig.net.clockStandsDuringWebRequests = true;
        // The rig's own data server answers the ping by default; tests that need a failure replace
        // the address before Start.
        rig.world().GetSettings().Set(std::string(setting::PingAddress), "127.0.0.1:" + std::to_string(rig.data.Port()));
    }
    void Start() {
        rig.world().GetScenes().LoadScene("load_inicial");
        // Two frames bring the scene up and start its check, so tests can look at Check and the
        // warning directly afterwards.
        rig.net.Frame();
        rig.net.Frame();
    }
    // Looked up anew on each call, since a reload replaces the object and the login scene may have
    // none.
    checarnet* Check() {
        auto* object = rig.world().Find("checarnet");
        return object != nullptr ? object->GetComponent<checarnet>() : nullptr;
    }
    // False also when there is no check at all, so only a true result tells that the check ran.
    bool WarningShown() {
        auto* check = Check();
        return check != nullptr && check->aviso1 && check->aviso1->ActiveSelf();
    }
    LoginRig rig;
};

}  // namespace

TEST(checarnet, MobileDataShowsTheWarningAtOnceWithoutAPing) {
    CheckRig c;
    int pings = 0;
    // Stands in for the real ping and counts its calls; zero calls show that the check decided on
    // reachability alone.
    engine::sdk::DeviceServices::Of(c.rig.world()).SetPing([&](std::string_view) {
        ++pings;
        return engine::Ping();
    });
    engine::sdk::DeviceServices::Of(c.rig.world()).Reachability().SetOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    c.Start();
    EXPECT_TRUE(c.WarningShown());
    EXPECT_EQ(pings, 0);
}

TEST(checarnet, AnsweredPingPassesAndTheLoginSceneFollows) {
    CheckRig c;
    c.Start();
    ASSERT_TRUE(c.rig.UntilScene("Login"));
    EXPECT_EQ(c.rig.net.LogCount("no internet connection"), 0);
}

TEST(checarnet, FailedPingShowsTheWarningAndRetryReloadsTheScene) {
    CheckRig c;
    // Kept alive for the whole test so that the address goes on refusing connections.
    test_support::ClosedPort closed;
    c.rig.world().GetSettings().Set(std::string(setting::PingAddress), closed.Address());
    c.Start();
    ASSERT_TRUE(c.rig.net.Until([&] { return c.WarningShown(); }));
    // Extra time in which a check that wrongly passed would move on to the login scene.
    c.rig.Wait(0.5f);
    EXPECT_EQ(c.rig.world().GetScenes().ActiveSceneName(), "load_inicial");
    // A reload keeps the scene name, so only the load count can show that it happened.
    int loads = c.rig.world().GetScenes().LoadCount();
    // Retry: the scene loads again and checks again, this time with an address that answers.
    c.rig.world().GetSettings().Set(std::string(setting::PingAddress), "127.0.0.1:" + std::to_string(c.rig.data.Port()));
    {
        // The press runs outside a frame, so the scope is opened by hand; the block closes it
        // before the next Frame.
        engine::World::Scope scope(c.rig.world());
        auto* retry = c.rig.world().Find("Canvas/aviso1/reconec");
        ASSERT_NE(retry, nullptr);
        retry->GetComponent<engine::ui::Button>()->Press();
    }
    c.rig.net.Frame();
    EXPECT_EQ(c.rig.world().GetScenes().LoadCount(), loads + 1);
    ASSERT_TRUE(c.rig.UntilScene("Login"));
}

TEST(checarnet, UnsetPingAddressCountsAsNoConnection) {
    CheckRig c;
    c.rig.world().GetSettings().Set(std::string(setting::PingAddress), "");
    c.Start();
    // Expected right after Start, without waiting out the two seconds.
    EXPECT_TRUE(c.WarningShown());
    EXPECT_EQ(c.rig.net.LogCount("pingAddress is not set"), 1);
}

TEST(checarnet, PingStillPendingAtTwoSecondsShowsTheWarning) {
    // A client that nobody polls keeps its ping pending until the test moves it on.
    for (bool answerAt19 : {false, true}) {
        SCOPED_TRACE(answerAt19 ? "answers at 1.9 s" : "still pending at 2.0 s");
        CheckRig c;
        engine::WebClient slow(c.rig.world().GetLog());
        engine::sdk::DeviceServices::Of(c.rig.world()).SetPing([&](std::string_view address) { return slow.StartPing(address); });
        c.Start();
        ASSERT_NE(c.Check(), nullptr);
        c.rig.Wait(1.85f);
        // The outcome is an optional: empty while the ping is pending, then true or false.
        EXPECT_FALSE(c.Check()->Outcome().has_value());
        if (answerAt19) {
            // Only the client is polled, no frame runs, so the game clock stays short of the limit
            // while the answer arrives.
            ASSERT_TRUE(test_support::PumpUntil([&] { slow.Poll(); }, [&] { return slow.ActiveCount() == 0; }));
            // The check passes, and the first scene moves on to the login scene.
            ASSERT_TRUE(c.rig.UntilScene("Login"));
            EXPECT_EQ(c.rig.net.LogCount("no internet connection"), 0);
        } else {
            // 1.85 + 0.2 = 2.05 s, just past the limit.
            c.rig.Wait(0.2f);
            EXPECT_EQ(c.Check()->Outcome(), false);
            EXPECT_TRUE(c.WarningShown());
            // A late answer changes nothing.
            ASSERT_TRUE(test_support::PumpUntil([&] { slow.Poll(); }, [&] { return slow.ActiveCount() == 0; }));
            c.rig.Wait(0.1f);
            EXPECT_EQ(c.Check()->Outcome(), false);
        }
    }
}

TEST(checarnet, AConnectionLostDuringTheCheckStaysShownOnceTheLoginSceneLoads) {
    CheckRig c;
    // The ping waits for the test, and the game clock stands, so the loss comes first.
    engine::WebClient slow(c.rig.world().GetLog());
    engine::sdk::DeviceServices::Of(c.rig.world()).SetPing([&](std::string_view address) { return slow.StartPing(address); });
    // A frame of zero length handles network events without using up any of the ping's two
    // seconds.
    auto still = [&] { c.rig.world().Step(0.0f); };
    c.rig.world().GetScenes().LoadScene("load_inicial");
    still();
    still();
    auto* data = DataManager::Instance(c.rig.world());
    ASSERT_NE(data, nullptr);
    data->NetControl->Connect(c.rig.net.server.Address(), nettest::kApplication);
    // Waits until the server has seen a request, so the drop hits a connection in use.
    ASSERT_TRUE(test_support::PumpUntil(still, [&] { return c.rig.net.server.RequestCount() >= 1; }));
    c.rig.net.server.DropConnection();
    ASSERT_TRUE(test_support::PumpUntil(still, [&] { return !c.rig.gui->Boxes.empty(); }));
    // A handle turns null if the box is destroyed with its scene, which the check after the login
    // scene loads relies on.
    engine::Handle<engine::Entity> box(c.rig.gui->Boxes[0].Object);
    EXPECT_EQ(c.rig.gui->Boxes[0].Text, data->TranslateText("ConnectLost"));

    // Only now is the ping answered, which lets the check pass and the scene change.
    ASSERT_TRUE(test_support::PumpUntil([&] { slow.Poll(); }, [&] { return slow.ActiveCount() == 0; }));
    ASSERT_TRUE(c.rig.UntilScene("Login"));
    ASSERT_NE(box.Get(), nullptr) << "the connection-lost box went with the first scene";
    EXPECT_TRUE(box->ActiveInHierarchy());
    EXPECT_EQ(c.rig.gui->Boxes.size(), 1u);
}

TEST(nonet, TheOfflineSceneLoadsTheMenuAfterFiveSeconds) {
    LoginRig rig;
    ASSERT_TRUE(rig.world().GetScenes().LoadScene("nonet"));
    rig.net.Frame();
    ASSERT_NE(rig.world().FindComponent<nonet>(), nullptr);
    rig.Wait(4.9f);
    EXPECT_EQ(rig.world().GetScenes().ActiveSceneName(), "nonet");
    // 4.9 s is still short of the five seconds and 5.1 s is past them, so the change is pinned
    // between the two.
    rig.Wait(0.2f);
    EXPECT_EQ(rig.world().GetScenes().ActiveSceneName(), "menu");
}
