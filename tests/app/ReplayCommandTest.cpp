/*
 * Runs the replay command in a World of its own and checks its status, output and logged errors,
 * on a battle the training command has just recorded, on the sample replay and on edited copies of
 * it. Play is the common path: it sets up the World, runs a command to its end and packs what came
 * out into an Outcome, which ExpectResult or the test itself then reads. Edited replays come from
 * EditedSample, which reads the sample, applies a test's change and writes the result into a
 * TempFolder. That folder must live until Play returns, since the options carry just a path.
 */
#include "app/ReplayCommand.h"
#include "app/TrainingCommand.h"

#include "battle/replay/ReplayFile.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr long kBattleFrames = 60L * 300;
const std::regex kHashLine("hash [0-9a-f]{16}");

// What one run left behind. `lines` is standard output split by line and `err` the error stream as
// one text, while `errors` comes from the World's log, so a message may be in one and not in the
// other.
struct Outcome {
    int status = 0;
    std::vector<std::string> lines;
    std::string err;
    std::vector<std::string> errors;  // the engine log's errors
    bool Logged(const std::string& part) const {
        for (const auto& line : errors) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    bool Has(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

// A template because the training and replay options are separate types: it needs just the `fast`
// and `frames` fields, which it overwrites in its own copy, and a callable taking the World, the
// options and two streams.
template <typename Options, typename F>
Outcome Play(Options options, F&& run) {
    // Declared before the World, so it is destroyed after it and the data folder is still there
    // while the World shuts down.
    TempFolder folder;
    engine::Settings settings;
    settings.Set(std::string(engine::setting::DataFolder), folder.Path().string());
    settings.Set(std::string(engine::setting::Seed), "5");
    engine::World world(settings);
    options.fast = true;
    options.frames = kBattleFrames;
    std::ostringstream out, err;
    Outcome result;
    world.GetLog().AddSink([&result](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) result.errors.emplace_back(text);
    });
    result.status = run(world, options, out, err);
    // getline gives no empty entry for a final newline, so `lines.back()` is the last line
    // printed, which ExpectResult relies on.
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
    result.err = err.str();
    return result;
}

// Checks how a finished run's output closes: the winner on the line before last, the hash on the
// last. The ASSERTs leave this helper and not the calling test, and the size check must come
// before the `size() - 2` index.
void ExpectResult(const Outcome& run) {
    ASSERT_EQ(run.status, 0) << run.err << (run.lines.empty() ? "" : run.lines.back());
    ASSERT_GE(run.lines.size(), 3u);
    EXPECT_TRUE(std::regex_match(run.lines.back(), kHashLine)) << run.lines.back();
    // rfind with position 0 can match at the start only, so this is a prefix test.
    EXPECT_EQ(run.lines[run.lines.size() - 2].rfind("winner: ", 0), 0u) << run.lines[run.lines.size() - 2];
}

TEST(ReplayCommand, ARecordedTrainingBattlePlaysBackToAResult) {
    // Holds the recorded file for the whole test. Each Play has a data folder of its own, so this
    // file is what links the recording to the playback.
    TempFolder folder;
    const std::string file = (folder.Path() / "battle.json").string();
    app::TrainingOptions training;
    training.replayOut = file;
    Outcome recorded = Play(training, app::RunTraining);
    ASSERT_EQ(recorded.status, 0) << recorded.err;

    std::string error;
    auto replay = ReplayFile::Read(file, error);
    ASSERT_TRUE(replay) << error;
    ASSERT_EQ(replay->Participants->size(), 2u);
    int spawns = 0, deletes = 0;
    for (const auto& step : *replay->Steps) {
        // Adds 1 when the comparison holds. The field is optional, and an empty one equals neither
        // word, so such a step counts as neither a spawn nor a delete.
        spawns += step->Base.SpawnOrDelete == "spawn";
        deletes += step->Base.SpawnOrDelete == "delete";
        // The clock's sixths agree with its minute and second.
        EXPECT_EQ(step->Base.milisecond / 6, step->Base.minute * 60 + step->Base.second);
    }
    EXPECT_GE(spawns, 6);
    EXPECT_GE(deletes, 1);

    app::ReplayOptions options;
    options.file = file;
    Outcome played = Play(options, app::RunReplay);
    ExpectResult(played);
    EXPECT_EQ(played.lines.at(0).rfind("replay: ", 0), 0u) << played.lines.at(0);
    EXPECT_TRUE(played.Has("Player plays"));
    EXPECT_TRUE(played.Has("Enemy plays"));
    // What a real battle recorded, it could pay for and place.
    EXPECT_FALSE(played.Logged("refused")) << played.errors.front();
}

TEST(ReplayCommand, TheSampleReplayPlaysToAResult) {
    std::string folder;
    {
        // This World serves just to find the resources folder. The path is copied into a string
        // outside the block, and the World is gone before Play makes the next one.
        engine::World world;
        folder = engine::Resources::Folder(world).string();
    }
    app::ReplayOptions options;
    options.file = folder + "/Replays/training.json";
    ExpectResult(Play(options, app::RunReplay));
}

TEST(ReplayCommand, AFileThatCannotBeReadOrIsMalformedIsRefused) {
    TempFolder folder;
    // Well-formed JSON with a format and a version but no battle, so the refusal here has to come
    // from the content, unlike that of the missing file.
    folder.Write("bad.json", R"({"format": "game-client replay", "version": 1})");
    for (const std::string& file : {(folder.Path() / "missing.json").string(), (folder.Path() / "bad.json").string()}) {
        app::ReplayOptions options;
        options.file = file;
        Outcome run = Play(options, app::RunReplay);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.lines.empty());
        EXPECT_NE(run.err.find("error: the replay"), std::string::npos) << run.err;
    }
}

// The sample replay, changed by `edit` and written to the folder as "edited.json".
std::string EditedSample(const TempFolder& folder, const std::function<void(ReplayFile&)>& edit) {
    std::string resources;
    {
        engine::World world;
        resources = engine::Resources::Folder(world).string();
    }
    std::string error;
    auto file = ReplayFile::Read(resources + "/Replays/training.json", error);
    EXPECT_TRUE(file.has_value()) << error;
    // ASSERT macros need a function that returns void, so a failed read is recorded by the EXPECT
    // above and an empty path goes back to the caller.
    if (!file) return "";
    edit(*file);
    const std::string path = (folder.Path() / "edited.json").string();
    EXPECT_TRUE(file->Write(path, error)) << error;
    return path;
}

// A replay that could only play an empty battle is an error, not a draw.
TEST(ReplayCommand, AReplayWithNoBattleSceneOrNoStepInTimeIsRefused) {
    struct Case {
        const char* what;
        std::function<void(ReplayFile&)> edit;
        const char* error;
    };
    const Case cases[] = {
        {"arena 0", [](ReplayFile& f) { f.Battle->Base.Arena = 0; }, "arena 0 has no battle scene"},
        {"arena 9", [](ReplayFile& f) { f.Battle->Base.Arena = 9; }, "arena 9 has no battle scene"},
        {"every step before the start",
         [](ReplayFile& f) {
             for (auto& step : *f.Steps) step->Base.second = -1;
         },
         "come at no time of the battle's clock"},
        {"every step at minute 2147483647",
         [](ReplayFile& f) {
             for (auto& step : *f.Steps) step->Base.minute = 2147483647;
         },
         "come at no time of the battle's clock"},
        {"every step in the sixths before its second",
         [](ReplayFile& f) {
             // One sixth too early: a step at 0:20 should have 120 to 125 here, as 120 / 6 = 20,
             // but gets 20 * 6 - 1 = 119, and 119 / 6 = 19.
             for (auto& step : *f.Steps) step->Base.milisecond = (step->Base.minute * 60 + step->Base.second) * 6 - 1;
         },
         "come at no time of the battle's clock"},
        {"every spawn of a unit that does not exist",
         [](ReplayFile& f) {
             // Dealt out in turn to the spawns, the fifth getting the first name again. The number
             // in the third is 2^32 + 2, which would turn into 2 if it were cut to 32 bits.
             const char* names[] = {"p1_hero99999", "zzz", "p1_hero4294967298", ""};
             int i = 0;
             for (auto& step : *f.Steps) {
                 if (step->Base.SpawnOrDelete == "spawn") step->Base.ResourceSpawn = names[i++ % 4];
             }
         },
         "name no unit"},
        {"every spawn at the largest place a file may give",
         [](ReplayFile& f) {
             // The float just below 1e30, which the file's text carries as a number the reader takes.
             for (auto& step : *f.Steps) step->Base.posX_Spawn = std::nextafter(1e30f, 0.0f);
         },
         "stand off the field"},
        {"every spawn below the ground",
         [](ReplayFile& f) {
             for (auto& step : *f.Steps) step->Base.posY_Spawn = -2.0f;
         },
         "stand off the field"},
        {"no spawn at all",
         [](ReplayFile& f) {
             // Deletes stay in the file, so the step list need not be empty for this error.
             std::erase_if(*f.Steps, [](const auto& step) { return step->Base.SpawnOrDelete == "spawn"; });
         },
         "it holds no spawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        app::ReplayOptions options;
        options.file = EditedSample(folder, c.edit);
        Outcome run = Play(options, app::RunReplay);
        EXPECT_EQ(run.status, 2);
        // Status and message alone would not show that no battle was played; a winner line would.
        EXPECT_FALSE(run.Has("winner: "));
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// Returns the file's own step, not a copy, or null when there is no spawn. Callers copy it before
// changing anything, or the sample's first spawn would change too.
std::shared_ptr<ReplayFile::BattleReplay> FirstSpawn(const ReplayFile& file) {
    for (const auto& step : *file.Steps) {
        if (step->Base.SpawnOrDelete.value_or("") == "spawn") return step;
    }
    return nullptr;
}

// Thousands of spawns in one frame: the frame plays the first few and the battle goes on to its end.
TEST(ReplayCommand, AFrameOfThousandsOfSpawnsPlaysItsCapAndTheReplayEnds) {
    TempFolder folder;
    app::ReplayOptions options;
    options.file = EditedSample(folder, [](ReplayFile& f) {
        const auto spawn = FirstSpawn(f);
        // Leaves the lambda only: EditedSample would still write the file and the test would go
        // on, with this failure recorded.
        ASSERT_NE(spawn, nullptr);
        for (int i = 0; i < 2000; ++i) {
            auto copy = std::make_shared<ReplayFile::BattleReplay>(*spawn);
            copy->Base.minute = 0;
            copy->Base.second = 20;
            // Agrees with 0:20, since 121 / 6 = 20, so the copies are not refused for their time
            // and all fall on the same moment.
            copy->Base.milisecond = 121;
            f.Steps->push_back(copy);
        }
    });
    Outcome run = Play(options, app::RunReplay);
    ExpectResult(run);
}

// Far more spawns over the battle than elixir pays for, and a few bad ones among good ones: what
// a real battle could field plays, the rest is refused and counted, and the battle ends.
TEST(ReplayCommand, SpawnsNoBattleCouldFieldAreRefusedAndCountedAndTheRestPlays) {
    TempFolder folder;
    app::ReplayOptions options;
    options.file = EditedSample(folder, [](ReplayFile& f) {
        const auto spawn = FirstSpawn(f);
        ASSERT_NE(spawn, nullptr);
        // Two bad ones first, before any elixir is spent.
        auto off = std::make_shared<ReplayFile::BattleReplay>(*spawn);
        off->Base.posZ_Spawn = 1e20f;
        auto late = std::make_shared<ReplayFile::BattleReplay>(*spawn);
        late->Base.minute = 2147483647;
        f.Steps->insert(f.Steps->begin(), {off, late});
        // Ten spawns a second over four minutes, on both sides.
        for (int i = 0; i < 2400; ++i) {
            auto copy = std::make_shared<ReplayFile::BattleReplay>(*spawn);
            // Ten spawns share six sixths, so some fall on the same one. For i = 2399 this gives
            // 14394 / 10 = 1439, which is minute 3, second 59, and 1439 / 6 = 239 = 3 * 60 + 59
            // keeps the clock fields in agreement.
            const int sixths = i * 6 / 10;
            copy->Base.minute = sixths / 360;
            copy->Base.second = sixths / 6 % 60;
            copy->Base.milisecond = sixths;
            copy->Base.Team = i % 2 == 0 ? "Player" : "Enemy";
            f.Steps->push_back(copy);
        }
    });
    Outcome run = Play(options, app::RunReplay);
    ExpectResult(run);
    // The two fixed counts of 1 are the `late` and `off` steps put in above; the third count is
    // left open, as it depends on how the elixir runs out.
    const std::regex counted(R"(replay: (\d+) of (\d+) spawns refused before the battle: 1 come at no time of the battle's clock, 1 stand off the field, (\d+) cost more elixir)");
    std::smatch match;
    bool found = false;
    for (const auto& line : run.errors) {
        if (std::regex_search(line, match, counted)) {
            found = true;
            // The total also covers the sample's own spawns, so the bounds below are on the
            // difference, the spawns let through: 21 to 119 pass.
            const int refused = std::stoi(match[1]), spawns = std::stoi(match[2]);
            // Two sides of one player each field a few dozen cards in a battle, no more.
            EXPECT_GT(spawns - refused, 20) << line;
            EXPECT_LT(spawns - refused, 120) << line;
        }
    }
    EXPECT_TRUE(found) << (run.errors.empty() ? "" : run.errors.front());
}

}  // namespace
