/*
 * Checks the achievement journal: counting towards a goal, loading saved progress, the daily
 * reset, and uploading. Progress arrives as XML in DataManager's xmlAchivement, is applied to the
 * registered definitions by Journal::Load, and leaves through Journal::Save as a SendUpdateAchive
 * request. Load also compares the date stored under the DailyQuest preference with the local clock
 * and clears the daily achievements when the date has changed. SignedIn reloads only after
 * MarkLoaded has been called, so the order of those two matters.
 */
#include "model/state/ClientStateFixture.h"

#include "model/state/Journal.h"
#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "platform/storage/Preferences.h"

using Plaudo::Achievement;
using Plaudo::Journal;

namespace {

Achievement Def(int id, int goal, bool daily = false) {
    Achievement a;
    a.id = id;
    a.title = "A" + std::to_string(id);
    a.neededValue = goal;
    a.daily = daily;
    return a;
}

// Wraps entries in the saved document's form. The declaration names utf-16 although the text is
// held in an ordinary byte string, and the loader has to read it all the same.
std::string Progress(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"utf-16\"?><AchievementCollection><Achievements>" + entries +
           "</Achievements><Level>0</Level></AchievementCollection>";
}
// Takes its values as text so that tests can also write ids and numbers that do not parse.
std::string Entry(const std::string& id, const std::string& value, const std::string& clamed) {
    return "<Achievement name=\"" + id + "\"><value>" + value + "</value><clamed>" + clamed + "</clamed></Achievement>";
}

}  // namespace

// Three definitions: 1 (goal 5, daily), 2 (goal 3), 3 (goal 10, daily); a started client state.
class JournalTest : public ClientStateTest {
protected:
    // The client state is started before the definitions are set, and the grant listener records
    // ids in the order they are granted.
    JournalTest() : data(StartedDataManager()) {
        Journal::SetDefinitions({Def(1, 5, true), Def(2, 3), Def(3, 10, true)});
        Journal::OnAchievementGrant().push_back([this](Achievement& a) { grants.push_back(a.id); });
    }
    void SetLocalNow(const engine::DateTime& local) {
        // With a zone offset of 0, local time equals UTC, so the given date can be stored directly
        // as UTC ticks.
        world_->Slot<engine::WallClock>().SetZoneOffsetMinutes(0);
        world_->Slot<engine::WallClock>().SetUtcNowTicks(local.Ticks());
    }
    // Dereferences the lookup at once, so it may be used only with ids that are defined.
    const Achievement& At(int id) { return *Journal::GetAchievement(id); }
    std::size_t Uploads() { return client_->Named("SendUpdateAchive").size(); }

    DataManager& data;
    std::vector<int> grants;
};

TEST_F(JournalTest, ReachingTheGoalHoldsTheValueAndGrantsOnce) {
    // 4 + 3 would be 7, but the value is held at the goal of 5. The second increment starts from a
    // completed achievement and must neither raise the value nor grant again.
    Journal::SetValue(1, 4, false);
    Journal::Increment(1, 3);
    EXPECT_EQ(At(1).value, 5);
    EXPECT_TRUE(At(1).completed);
    EXPECT_EQ(grants, std::vector<int>{1});
    Journal::Increment(1, 3);
    EXPECT_EQ(At(1).value, 5);
    EXPECT_EQ(grants.size(), 1u);
    EXPECT_TRUE(Logged("CheckForCompletion"));
}

TEST_F(JournalTest, SavedProgressIsAppliedWithoutPopups) {
    SetLocalNow({2026, 3, 3, 10, 0, 0});
    // The last start is set to the same day, two hours earlier, which keeps the daily reset out of
    // this test.
    engine::PlayerPrefs::SetString("DailyQuest", engine::DateTime(2026, 3, 3, 8, 0, 0).ToString());
    // The registry holds three achievements, so three entries are read: 2, "x" and 9. The two bad
    // ones use up their turns, which is why the valid entries for 1 and 3 are not reached.
    data.xmlAchivement = Progress(Entry("2", "3", "true") + Entry("x", "1", "false") + Entry("9", "1", "false") +
                                  Entry("1", "2", "false") + Entry("3", "9", "true"));
    Journal::Load();
    EXPECT_EQ(At(2).value, 3);
    // Completion follows from the loaded value of 3 meeting the goal of 3; the grant listener
    // stays silent because the goal was reached in an earlier run.
    EXPECT_TRUE(At(2).completed);
    EXPECT_TRUE(At(2).clamed);
    EXPECT_TRUE(grants.empty());
    EXPECT_TRUE(Logged("saved entry id 'x' is not a number", engine::LogLevel::Warning));
    EXPECT_TRUE(Logged("Stat 9 doesn't exist!"));
    // Only as many entries as the registry holds: the fourth and fifth are not read.
    EXPECT_EQ(At(1).value, 0);
    EXPECT_EQ(At(3).value, 0);
    EXPECT_EQ(Uploads(), 0u);  // same day: no reset, nothing sent
}

TEST_F(JournalTest, UnreadableProgressAppliesNothingAndSkipsTheDailyCheck) {
    // A non-zero value in memory shows that a failed load leaves progress alone instead of
    // resetting it.
    Journal::SetValue(2, 1, false);
    // The first text is cut off, the second is well-formed but has the wrong root.
    for (std::string xml : {std::string("<AchievementCollection><Achievements>"), std::string("<Other/>")}) {
        SCOPED_TRACE(xml);
        data.xmlAchivement = xml;
        Journal::Load();
        EXPECT_EQ(At(2).value, 1);
        // The daily check is what writes this key, so its absence proves the check did not run.
        // Running it on unread progress could reset and upload values that were not loaded.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("DailyQuest"));
    }
    data.xmlAchivement = "";
    Journal::Load();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("DailyQuest"));
    EXPECT_EQ(Uploads(), 0u);
    // A readable document with one unreadable entry: that entry alone is skipped.
    data.xmlAchivement = Progress(Entry("2", "lots", "true") + Entry("3", "4", "false"));
    Journal::Load();
    EXPECT_EQ(At(2).value, 1);
    // The entry's claim flag was readable, yet it is dropped together with the bad value: an entry
    // applies whole or not at all.
    EXPECT_FALSE(At(2).clamed);
    EXPECT_EQ(At(3).value, 4);
    EXPECT_TRUE(Logged("saved entry 2 has the value 'lots'; skipped", engine::LogLevel::Warning));
}

// The daily check compares the calendar date of the last start with today's.
TEST_F(JournalTest, DailyQuestsResetOnTheFirstStartOfANewDay) {
    // Stored is empty when the preference key should not exist, which stands for a first start.
    struct Case {
        const char* Name;
        std::optional<std::string> Stored;
        engine::DateTime Now;
        bool Reset;
    };
    // The stored time is 22:00 and the next-day case starts at 00:01, about two hours later, so
    // the rule is a change of date and not 24 hours passed. The next-month case has the same day
    // number, so comparing days alone would miss it.
    const std::string third = engine::DateTime(2026, 3, 3, 22, 0, 0).ToString();
    const std::vector<Case> cases{
        {"same day", third, {2026, 3, 3, 23, 59, 0}, false},
        {"next day", third, {2026, 3, 4, 0, 1, 0}, true},
        {"same day of the next month", third, {2026, 4, 3, 9, 0, 0}, true},
        {"first start", std::nullopt, {2026, 3, 4, 0, 1, 0}, false},
        {"stored text unreadable", std::string("3rd of March"), {2026, 3, 4, 0, 1, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Setting the definitions again returns the registry to zero progress; the sent requests
        // and the preference are cleared too, so the cases do not affect each other.
        Journal::SetDefinitions({Def(1, 5, true), Def(2, 3), Def(3, 10, true)});
        client_->Sent.clear();
        engine::PlayerPrefs::DeleteKey("DailyQuest");
        if (c.Stored) engine::PlayerPrefs::SetString("DailyQuest", *c.Stored);
        SetLocalNow(c.Now);
        data.xmlAchivement = Progress(Entry("1", "5", "true") + Entry("2", "3", "true") + Entry("3", "4", "false"));
        Journal::Load();
        EXPECT_EQ(At(1).value, c.Reset ? 0 : 5);
        EXPECT_EQ(At(1).clamed, !c.Reset);
        // A reset clears value, claim and completion together, so the daily achievement can be
        // earned again.
        EXPECT_EQ(At(1).completed, !c.Reset);
        EXPECT_EQ(At(3).value, c.Reset ? 0 : 4);
        EXPECT_EQ(At(2).value, 3);  // not daily
        EXPECT_TRUE(At(2).clamed);
        // A reset is uploaded straight away, once for both daily achievements together.
        EXPECT_EQ(Uploads(), c.Reset ? 1u : 0u);
        // On the same day the stored text is left as it was. In the other cases it becomes the
        // current time, also when nothing was reset, so a first start or unreadable text begins a
        // new count of days.
        EXPECT_EQ(engine::PlayerPrefs::GetString("DailyQuest"), c.Stored && !c.Reset && c.Stored == third
                                                                    ? third
                                                                    : c.Now.ToString());
    }
}

TEST_F(JournalTest, AClaimTravelsToTheNextSignIn) {
    Journal::SetValue(2, 3, false);
    Journal::SetValueClam(2, true, false);
    Journal::Save();
    auto sent = client_->Named("SendUpdateAchive");
    ASSERT_EQ(sent.size(), 1u);
    const std::string& xml = sent[0].Args[0];
    // The search text includes the line breaks and indentation, so it pins the claim to
    // achievement 2's own entry and not to just any entry.
    EXPECT_NE(xml.find("<Achievement name=\"2\">\n      <value>3</value>\n      <clamed>true</clamed>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(Journal::DataAchive().AchiveList.size(), 3u);

    // SignedIn loads only once the run's first load is marked as done. The uploaded text is then
    // fed back as the next sign-in's progress, which closes the round trip.
    Journal::MarkLoaded();
    data.xmlAchivement = xml;
    Journal::SignedIn();
    EXPECT_TRUE(At(2).completed);
    EXPECT_TRUE(At(2).clamed);
}

// A second account signing in within the run starts from the definitions, not from the first's.
TEST_F(JournalTest, ASecondSignInLoadsTheNewAccountsProgress) {
    data.xmlAchivement = "";
    Journal::SignedIn();  // before the run's first load: the journal's start loads
    EXPECT_FALSE(Logged("Load achive"));
    Journal::MarkLoaded();
    // Gives the first account progress on two achievements, one of them claimed; none of it may
    // reach the second account.
    Journal::SetValue(2, 3, false);
    Journal::SetValueClam(2, true, false);
    Journal::Increment(1, 2);

    data.xmlAchivement = Progress(Entry("1", "1", "false"));
    Journal::SignedIn();
    // The value is the saved 1, not 2 + 1. Achievement 2 is missing from the new progress and so
    // falls back to its definition, with no claim.
    EXPECT_EQ(At(1).value, 1);
    EXPECT_EQ(At(2).value, 0);
    EXPECT_FALSE(At(2).clamed);
    EXPECT_FALSE(At(2).completed);
    // Uploading shows that the cleared claim also holds in what is sent, where a leftover flag
    // would be stored for the wrong account.
    Journal::Save();
    EXPECT_NE(client_->Named("SendUpdateAchive").back().Args[0].find("<clamed>false</clamed>"), std::string::npos);
    EXPECT_EQ(client_->Named("SendUpdateAchive").back().Args[0].find("<clamed>true</clamed>"), std::string::npos);
}

TEST_F(JournalTest, NothingIsUploadedWithoutAchievements) {
    // With an empty registry Save sends nothing, so an empty collection does not go out in place
    // of the player's progress.
    Journal::SetDefinitions({});
    Journal::Save();
    EXPECT_EQ(Uploads(), 0u);
    EXPECT_TRUE(Logged("no achievements held", engine::LogLevel::Warning));
}
