/*
 * Checks the achievement list and the rewarded videos from tap to upload: taps on the hub, rows
 * and buttons go in, and labels, visibility, preferences and the requests that reached the server
 * come out. The video fixture builds on the list fixture and uses local ad services whose
 * readiness, results and load failures the tests choose. Calls to the Journal, the preferences and
 * the Admob instance go through On(0, ...), so they act for client 0. A video's outcome is routed
 * by the key set before it is shown.
 */
#include "support/BattleEntryFixture.h"

#include "meta/rewards/AchievementUIElement.h"
#include "meta/rewards/AchievementUIList.h"
#include "meta/rewards/AchievementUIPopup.h"
#include "meta/rewards/Admob.h"
#include "meta/rewards/JournalCanvas.h"
#include "model/state/Journal.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/LocalAdverts.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using battle_test::BattleEntryTest;
using Plaudo::Journal;

// The menu with the shipped achievements (ids 1 to 11; 1 to 3 daily, 9 and 11 secret).
class AchievementScreensTest : public BattleEntryTest {
protected:
    // The client has to be added before its world can be asked for. A fatal failure here keeps the
    // test body from running, which is why List() can dereference its result without a check.
    void SetUp() override {
        AddClient();
        engine::World::Scope scope(h.World(0));
        ASSERT_NE(h.World(0).Find("JournalCanvas"), nullptr);
        ASSERT_NE(Find<Plaudo::AchievementUIList>(0), nullptr);
    }
    Plaudo::AchievementUIList& List() { return *Find<Plaudo::AchievementUIList>(0); }
    // Searches the current rows on each call and skips empty handles and rows without an
    // achievement. Returns null when no row carries the id, so callers that are not sure of it
    // assert first.
    Plaudo::AchievementUIElement* Row(int id) {
        for (auto& row : List().achievementUIObject) {
            if (row.Get() != nullptr && row->myachievement && row->myachievement->id == id) return row.Get();
        }
        return nullptr;
    }
    std::string Text(const engine::Handle<engine::ui::Label>& label) { return label.Get() ? label->Text() : "<none>"; }
    // Looks at the entity's own flag and not at its parents'; null counts as hidden.
    bool Shown(engine::Entity* e) { return e != nullptr && e->ActiveSelf(); }
    void Open() {
        On(0, [&] { Hub(0).openAchivement(); });
        StepFor(0.1f);
    }
    std::vector<testing_support::SentRequest> Uploads() { return Server(0).Named("SendUpdateAchive"); }
};

TEST_F(AchievementScreensTest, TheHubButtonOpensTheListAgainAfterItsCloseButton) {
    EXPECT_FALSE(Shown(&List().GetEntity()));
    Open();
    ASSERT_TRUE(Shown(&List().GetEntity()));
    EXPECT_EQ(List().IsTab, 1);
    // The count covers both panels: the daily rows, such as 1, hang under their own panel and the
    // others, such as 7, under the general one.
    EXPECT_EQ(List().achievementUIObject.size(), 11u);
    EXPECT_EQ(&Row(1)->GetEntity().GetTransform().Parent()->GetEntity(), List().listUIPanelDaily.Get());
    EXPECT_EQ(&Row(7)->GetEntity().GetTransform().Parent()->GetEntity(), List().listUIPanel.Get());
    EXPECT_EQ(Text(List().DailyLbl), "Daily");

    On(0, [&] { List().GetEntity().Find("Close_Button")->GetComponent<engine::ui::Button>()->Press(); });
    // The list can still be found after closing, so the button hides it and the hub shows the same
    // screen again.
    EXPECT_FALSE(Shown(&List().GetEntity()));
    Open();
    EXPECT_TRUE(Shown(&List().GetEntity()));
}

TEST_F(AchievementScreensTest, ASecretRowIsHiddenUntilCompleted) {
    Open();
    auto* row = Row(9);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row->titleText), "Hidden achievement");
    EXPECT_EQ(Text(row->descriptionText), "This achievement is hidden until completed");
    EXPECT_EQ(Text(row->valueText), "");
    // The row is already on screen, and the same row object must change its texts at once, with no
    // reopening and no frame in between.
    On(0, [&] { Data(0).AddAchivement(9, 1, false); });
    EXPECT_EQ(Text(row->titleText), "Arena 4");
    EXPECT_EQ(Text(row->valueText), "1/1");
    EXPECT_TRUE(Shown(&row->ClamBtn->GetEntity()));
}

// Completing only offers the reward: the popup and the claim button appear. The gold and the
// upload wait for the press on that button.
TEST_F(AchievementScreensTest, CompletingShowsOnePopupAndTheClaimPaysAndUploads) {
    Open();
    auto* row = Row(7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row->valueText), "0/1");
    EXPECT_FALSE(Shown(&row->ClamBtn->GetEntity()));
    auto* popup = Find<Plaudo::AchievementUIPopup>(0);
    On(0, [&] { Data(0).AddAchivement(7, 1, false); });
    EXPECT_TRUE(Shown(&popup->GetEntity()));
    EXPECT_EQ(Text(popup->popupTitleText), "Arena 2 completed!");
    EXPECT_TRUE(Shown(&row->ClamBtn->GetEntity()));

    On(0, [&] {
        List().Tab(2);
        // Looked up again after the tab change instead of relying on the pointer taken before it.
        row = Row(7);
        row->ClamBtn->Press();
    });
    EXPECT_EQ(Server(0).Named("SendGoldGems"),
              (std::vector<testing_support::SentRequest>{{"SendGoldGems", {"500", "0"}}}));
    EXPECT_EQ(Hub(0).posGoldInitAt, row->GetEntity().GetTransform().Position());
    // Just one upload for completing and claiming together, and its text already says claimed, so
    // completing sent none. The fatal assert also guards the index below.
    ASSERT_EQ(Uploads().size(), 1u);
    // The match includes the line break and the six spaces, so it depends on the layout of the
    // written XML as well as on its values.
    EXPECT_NE(Uploads()[0].Args[0].find("<Achievement name=\"7\">\n      <value>1</value>\n      <clamed>true</clamed>"),
              std::string::npos);
    EXPECT_FALSE(Shown(&row->ClamBtn->GetEntity()));
    EXPECT_TRUE(Shown(row->Clamed.Get()));
}

class RewardedVideoTest : public AchievementScreensTest {
protected:
    // The cast is to a reference, so a different ad service would throw std::bad_cast here instead
    // of giving null.
    engine::sdk::LocalVideoAds& Primary() {
        return dynamic_cast<engine::sdk::LocalVideoAds&>(engine::sdk::DeviceServices::Of(h.World(0)).VideoAds());
    }
    engine::sdk::LocalRewardedVideoAds& Fallback() {
        return dynamic_cast<engine::sdk::LocalRewardedVideoAds&>(
            engine::sdk::DeviceServices::Of(h.World(0)).RewardedVideoAds());
    }
    // The key goes in first because it decides who gets the result; the frames afterwards let the
    // video finish and its result arrive.
    void Ask(const std::string& key) {
        On(0, [&] {
            Admob::admob_instance()->keyListener = key;
            Admob::admob_instance()->ShowRewardBasedVideo();
        });
        StepFor(0.1f);
    }
    // Achievement 1 counts finished videos, so its value tells how many were rewarded whatever the
    // key was.
    int Videos() {
        int value = 0;
        On(0, [&] { value = Journal::GetAchievement(1)->value; });
        return value;
    }
    int Pref(const char* key) {
        int value = 0;
        On(0, [&] { value = engine::PlayerPrefs::GetInt(key); });
        return value;
    }
    std::string Key() {
        std::string key;
        On(0, [&] { key = Admob::admob_instance()->keyListener; });
        return key;
    }
    // Registered by address and held by the fixture, so it stays alive for the whole test body.
    struct Wheel : Admob::IAdmobInterface {
        int spins = 0;
        void onRewardedVideo() override { ++spins; }
    } wheel;
};

TEST_F(RewardedVideoTest, PrimaryResultsByKey) {
    On(0, [&] { Admob::admob_instance()->registerAdmobListener("LuckyWheel", &wheel); });
    EXPECT_EQ(Pref("play_count"), 1);
    struct Case {
        std::string Key;
        engine::sdk::ShowResult Result;
        int Videos, Spins;
    };
    // The counts run on from row to row. A finished video adds 1 to the achievement under each of
    // the three keys, but only "LuckyWheel" also spins the wheel; a skipped or failed one leaves
    // both at 2 and 1.
    const std::vector<Case> cases{{"Achievement", engine::sdk::ShowResult::Finished, 1, 0},
                                  {"LuckyWheel", engine::sdk::ShowResult::Finished, 2, 1},
                                  {"LuckyWheel", engine::sdk::ShowResult::Skipped, 2, 1},
                                  {"LuckyWheel", engine::sdk::ShowResult::Failed, 2, 1},
                                  {"IAdmobInterface", engine::sdk::ShowResult::Finished, 3, 1}};
    int asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key + " " + std::to_string(static_cast<int>(c.Result)));
        Primary().SetReady("rewardedVideo", true);
        Primary().SetResult(c.Result);
        std::size_t uploads = Uploads().size();
        Ask(c.Key);
        // Counts requests, not rewards: it goes from 1 to 5 over the rows, the skipped and failed
        // ones included.
        EXPECT_EQ(Pref("action_rewarded_video_prefs"), ++asked);
        EXPECT_EQ(Videos(), c.Videos);
        EXPECT_EQ(wheel.spins, c.Spins);
        EXPECT_EQ(Uploads().size(), uploads + (c.Result == engine::sdk::ShowResult::Finished ? 1u : 0u));
    }
    EXPECT_EQ(Key(), "IAdmobInterface");
    // All five videos came from the primary service, so the fallback was not needed.
    EXPECT_EQ(Primary().Shown().size(), cases.size());
}

// Follows the number of loads: 1 at the start, 2 after the first close, 3 after the second, whose
// load fails, and 4 when a request finds nothing loaded or loading.
TEST_F(RewardedVideoTest, FallbackLoadsOneAtATimeAndAgainAfterAClose) {
    // The wrapper's start asked for the first video, which loaded.
    ASSERT_EQ(Fallback().Loads().size(), 1u);
    ASSERT_TRUE(Fallback().IsLoaded());
    Ask("Achievement");  // the primary has nothing: the fallback's video plays to the end
    EXPECT_EQ(Fallback().ShowCount(), 1);
    EXPECT_EQ(Videos(), 1);
    EXPECT_EQ(Fallback().Loads().size(), 2u);  // the close asked for the next one

    Fallback().SetLoadFails(true);
    Ask("Achievement");  // the second video is loaded: shown; the load after its close fails
    EXPECT_EQ(Videos(), 2);
    EXPECT_EQ(Fallback().Loads().size(), 3u);
    EXPECT_FALSE(Fallback().IsLoaded());
    // Set by hand to imitate a load that has not answered yet; a request must then neither load
    // nor show.
    On(0, [&] { Admob::admob_instance()->isLoadingRewarded = true; });
    Ask("Achievement");  // a load under way: none more
    EXPECT_EQ(Fallback().Loads().size(), 3u);
    On(0, [&] { Admob::admob_instance()->isLoadingRewarded = false; });
    Ask("Achievement");  // nothing loaded or loading: exactly one new load, nothing shown
    // Loads still fail at this point, so the fourth one brings no video and the show count stays
    // at 2.
    EXPECT_EQ(Fallback().Loads().size(), 4u);
    EXPECT_EQ(Fallback().ShowCount(), 2);
    EXPECT_EQ(Videos(), 2);
}

TEST_F(RewardedVideoTest, TheVideoRowAsksForAVideoAndOtherRowsIgnoreTaps) {
    Open();
    Primary().SetReady("rewardedVideo", true);
    // With a video ready, only the row's own kind can be the reason that nothing is asked for.
    On(0, [&] { Row(2)->AchiClick(); });
    EXPECT_EQ(Pref("action_rewarded_video_prefs"), 0);
    On(0, [&] { Row(1)->AchiClick(); });
    StepFor(0.1f);
    EXPECT_EQ(Pref("action_rewarded_video_prefs"), 1);
    EXPECT_EQ(Key(), "Achievement");
    EXPECT_EQ(Videos(), 1);
    // The open row follows the journal: one finished video of the three it needs.
    EXPECT_EQ(Text(Row(1)->valueText), "1/3");
}

TEST_F(RewardedVideoTest, FreeGemPanelsOpenAndClose) {
    auto& hub = Hub(0);
    On(0, [&] { hub.OpenFreeGemPanel_Click(); });
    EXPECT_TRUE(Shown(hub.FreeGemsPanel.Get()));
    On(0, [&] { hub.OpenFreeGemsReward(); });
    EXPECT_TRUE(Shown(hub.FreeGemsReward.Get()));
    // The reward panel was opened while the gem panel was still showing, so each has its own close
    // call.
    On(0, [&] {
        hub.CloseFreGemReward();
        hub.CloseFreeGemPanel_Click();
    });
    EXPECT_FALSE(Shown(hub.FreeGemsReward.Get()));
    EXPECT_FALSE(Shown(hub.FreeGemsPanel.Get()));
}
