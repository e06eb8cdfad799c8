/*
 * Checks the replay file format and the clock stamps of recorded steps. A sample text is parsed
 * into a battle, participants and steps, written out and parsed again to show that nothing changes
 * on the way. Broken texts must be refused with an error that names the place. The recorder's test
 * turns match clocks into the same minute, second and sixths that the sample's steps carry.
 */
#include "battle/replay/ReplayFile.h"
#include "battle/replay/ReplayRecorder.h"

#include "model/records/UserRoleKV.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Leaves out optional keys on purpose: the first participant has no "online" and the second no
// nick or roles. The step times agree with each other: 1 min 5 s is 65 s, and 65 * 6 = 390.
const char* kReplay = R"({
 "format": "game-client replay", "version": 1,
 "battle": {"id": 7, "arena": 2},
 "participants": [
  {"id": 1, "nick": "Ann", "team": "Player",
   "roles": [{"card": 12, "level": 3, "attrib": {"MaxHP": 650, "HitSpeed": 1.25}}]},
  {"id": 2, "team": "Enemy", "online": 0}
 ],
 "steps": [
  {"minute": 1, "second": 5, "milisecond": 390, "kind": "spawn", "resource": "p1_hero12", "team": "Player",
   "pos": [-4, 0, -6.5], "user": 1},
  {"minute": 1, "second": 9, "milisecond": 414, "kind": "delete", "resource": "Player_p1_hero12_pindex0"}
 ]
})";

TEST(ReplayFile, ReadsTheBattleItsParticipantsAndStepsAndWritesThemBack) {
    std::string error;
    auto file = ReplayFile::Parse(kReplay, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->Battle->Id(), 7);
    EXPECT_EQ(file->Battle->Base.Arena, 2);
    ASSERT_EQ(file->Participants->size(), 2u);
    // The battle and the file share one participant list; these are not two equal copies.
    EXPECT_EQ(file->Battle->listPlayers, file->Participants);
    const auto& ann = *file->Participants->at(0);
    EXPECT_EQ(*ann.Base.Team, "Player");
    // The sample gives no "online" for this participant, so 1 is the default.
    EXPECT_EQ(ann.Base.Online, 1);
    ASSERT_EQ(ann.UserRoles->size(), 1u);
    EXPECT_EQ(ann.UserRoles->at(0)->Base.Level, 3);
    EXPECT_EQ(ann.UserRoles->at(0)->Attrib.MaxHP, 650);
    EXPECT_EQ(ann.UserRoles->at(0)->Attrib.HitSpeed, 1.25f);
    EXPECT_EQ(file->Participants->at(1)->Base.Online, 0);
    ASSERT_EQ(file->Steps->size(), 2u);
    const auto& spawn = file->Steps->at(0)->Base;
    EXPECT_EQ(spawn.milisecond, 390);
    EXPECT_EQ(*spawn.SpawnOrDelete, "spawn");
    EXPECT_EQ(spawn.posZ_Spawn, -6.5f);
    // A step that has just been read has not been played yet.
    EXPECT_FALSE(spawn.Spawned);
    EXPECT_EQ(*file->Steps->at(1)->Base.ResourceSpawn, "Player_p1_hero12_pindex0");

    auto again = ReplayFile::Parse(file->ToText(), error);
    ASSERT_TRUE(again) << error;
    // Compares two written texts and not the sample itself, whose spacing and left-out keys need
    // not survive writing.
    EXPECT_EQ(again->ToText(), file->ToText());
}

TEST(ReplayFile, RefusesMalformedFilesWithTheirPlace) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Starts with a comma and leaves the object open, so that each case can add its own faulty key
    // and the closing brace.
    const std::string tail = R"(, "battle": {"id": 1, "arena": 1})";
    // Each case has one fault and the part of the message that must name it. A position with two
    // numbers is refused at its path, 4294967296 is 2^32 and does not fit 32 bits, seven
    // participants exceed the limit of six, and the last text is one byte over the size limit.
    const Case cases[] = {
        {"not json", "parse error"},
        {R"({"format": "other", "version": 1)" + tail + "}", "replay.format"},
        {R"({"format": "game-client replay", "version": 2)" + tail + "}", "replay.version"},
        {R"({"format": "game-client replay", "version": 1})", "missing key \"battle\""},
        {R"({"format": "game-client replay", "version": 1, "extra": 1)" + tail + "}", "unknown key \"extra\""},
        {R"({"format": "game-client replay", "version": 1)" + tail +
             R"(, "steps": [{"minute": 0, "second": 1, "milisecond": 6, "kind": "spawn", "pos": [1, 2]}]})",
         "replay.steps[0].pos"},
        {R"({"format": "game-client replay", "version": 1)" + tail + R"(, "steps": [{"minute": 1e99}]})",
         "replay.steps[0].minute"},
        {R"({"format": "game-client replay", "version": 1)" + tail + R"(, "steps": [{"minute": 4294967296}]})",
         "out of range"},
        {R"({"format": "game-client replay", "version": 1)" + tail + R"(, "participants": [{"id": 1, "team": "Blue"}]})",
         "replay.participants[0].team"},
        {R"({"format": "game-client replay", "version": 1)" + tail +
             R"(, "participants": [{"id": 1, "team": "Player", "roles": [{"card": 1, "attrib": {"Speed": 1}}]}]})",
         "an unknown role value"},
        {R"({"format": "game-client replay", "version": 1)" + tail +
             R"(, "participants": [{"id": 1, "team": "Player", "roles": [{"card": 1, "attrib": {"MaxHP": 1.5}}]}]})",
         "attrib.MaxHP"},
        {R"({"format": "game-client replay", "version": 1)" + tail + R"(, "participants": [)" +
             std::string(R"({"id": 1, "team": "Player"},)") + R"({"id": 1, "team": "Player"},{"id": 1, "team": "Player"},)" +
             R"({"id": 1, "team": "Player"},{"id": 1, "team": "Player"},{"id": 1, "team": "Player"},)" +
             R"({"id": 1, "team": "Player"}]})",
         "more than 6 items"},
        {std::string(ReplayFile::MaxFileBytes + 1, ' '), "larger than"},
    };
    for (const auto& c : cases) {
        // A new string per case, so a message left from the case before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ReplayFile::Parse(c.text, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << "wanted '" << c.error << "', got: " << error;
    }
}

TEST(ReplayRecorder, StampsTheMatchClockAsMinuteSecondAndSixths) {
    struct Case {
        float clock;
        int minute, second, sixths;
    };
    // The last number counts sixths of a second from the start of the match, not within the
    // second, and is rounded down: 0.16 * 6 = 0.96 gives 0, 0.17 * 6 = 1.02 gives 1, and 65.99 * 6
    // = 395.94 gives 395. A clock below zero is stamped as 0.
    const Case cases[] = {{0.0f, 0, 0, 0},     {0.16f, 0, 0, 0},      {0.17f, 0, 0, 1},   {59.99f, 0, 59, 359},
                          {65.05f, 1, 5, 390}, {65.99f, 1, 5, 395},   {181.5f, 3, 1, 1089}, {-0.5f, 0, 0, 0}};
    for (const auto& c : cases) {
        Zentrik::Common::GameLogic::BaseReplay step;
        ReplayRecorder::Stamp(step, c.clock);
        EXPECT_EQ(step.minute, c.minute) << c.clock;
        EXPECT_EQ(step.second, c.second) << c.clock;
        EXPECT_EQ(step.milisecond, c.sixths) << c.clock;
    }
}

}  // namespace
