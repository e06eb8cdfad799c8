/*
 * Runs the client's conquest command inside the test process through app::RunClient and judges it
 * by exit status and captured text. The Conquest helper turns extra arguments into a run and an
 * Outcome, which the tests search for expected fragments. Towns are fed in as files: SmallTown and
 * FullTown build their text from Building, and Replaced spoils it at one spot. The log and the
 * town files live in a test's TempFolder, which has to outlive the runs that use it.
 */
#include "app/Runner.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status = 0;
    std::string out, err;

    bool Has(const std::string& part) const { return out.find(part) != std::string::npos; }
    std::string LastLine() const {
        // Trailing line breaks go first; otherwise rfind would stop at the last of them and the
        // result would be empty.
        std::string text = out;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        // Text of a single line has no line break left: rfind returns npos, npos + 1 wraps to 0,
        // and the whole text is returned.
        return text.substr(text.rfind('\n') + 1);
    }
};

Outcome Conquest(std::vector<std::string> extra, const TempFolder& log) {
    std::vector<std::string> args{"game-client", "conquest", "--fast", "--seed", "7", "--log", (log.Path() / "log.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // argv borrows the buffers of args, so it is filled after the insert: growing args later could
    // move the strings and leave dangling pointers.
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    // The list holds just its terminator, so no variable of the host gets in through envp.
    char* envp[] = {nullptr};
    std::ostringstream out, err;
    Outcome r;
    r.status = app::RunClient(static_cast<int>(argv.size()), argv.data(), envp, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(ConquestCommand, TheStoredTownFallsToTheTrainedTroopsAndTheSameSeedEndsAlike) {
    TempFolder folder;
    Outcome first = Conquest({}, folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // The fragments are looked up independently, so their order in the output is not tested.
    for (const char* part : {"troop Player_p1_hero53", "the town counts 8 buildings", "building destroyed: ", ", 12%",
                             "buildings gone: TownHall, ArcherTower, Cannon", "; standing: none",
                             "stars: 3", "result: victory with 3 stars, 8 of 8 buildings destroyed", "box 2 (opened): gems x6",
                             "box 1: gold x120",
                             "request SendCardSpawnUser(53, 1)", "request SendEndGame(blue, 2, , 3, 1800, 900, 0)"}) {
        EXPECT_TRUE(first.Has(part)) << part << "\n" << first.out;
    }
    EXPECT_TRUE(std::regex_match(first.LastLine(), std::regex("hash [0-9a-f]{16}"))) << first.LastLine();
    // The loop above finds "building destroyed: " and ", 12%" separately, perhaps on different
    // lines; this ties them together. With 8 buildings the first loss is 1/8 = 12.5%, shown as 12.
    EXPECT_TRUE(std::regex_search(first.out, std::regex("building destroyed: [A-Za-z]+, 12%"))) << first.out;
    EXPECT_FALSE(first.Has("the time ran out"));
    Outcome second = Conquest({}, folder);
    EXPECT_EQ(second.status, 0);
    // Compares the complete output, closing hash included, so a single value that differs between
    // the runs fails the test.
    EXPECT_EQ(second.out, first.out);
}

TEST(ConquestCommand, ATownWithoutBuildingsOrAFileThatIsNotThereEndsNonZero) {
    TempFolder folder;
    const auto newTown = folder.Path() / "new.xml";
    // The unnamed stream is destroyed at the semicolon, which flushes and closes the file before
    // the command opens it.
    std::ofstream(newTown) << "New";
    for (const std::string& town : {newTown.string(), (folder.Path() / "missing.xml").string()}) {
        Outcome r = Conquest({"--town", town}, folder);
        EXPECT_NE(r.status, 0) << town;
        EXPECT_NE(r.err.find("error:"), std::string::npos) << r.err;
    }
    EXPECT_NE(Conquest({"--town", (folder.Path() / "missing.xml").string()}, folder).err.find("missing.xml: no such file"),
              std::string::npos);
    Outcome cut = Conquest({"--frames", "30"}, folder);
    EXPECT_EQ(cut.status, 1);
    EXPECT_TRUE(cut.Has("the conquest did not end within 30 frames")) << cut.out;
}

// Changes the first match only. The text must contain from: otherwise find returns npos and
// replace throws std::out_of_range, so a case cannot quietly run with an unspoiled town.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string Building(int type, int level, int x, int z) {
    return "<Building Type=\"" + std::to_string(type) + "\" Level=\"" + std::to_string(level) + "\" TilePosX=\"" +
           std::to_string(x) + "\" TilePosY=\"" + std::to_string(z) +
           "\" InUpgrade=\"False\" UpgradeCompleted=\"False\" UpgradeTimeLeft=\"0\" Production=\"0\"/>\n";
}

// A small town as the stored one: a hall, towers, a mine, a barracks and a storage.
std::string SmallTown() {
    // The failure cases edit this text by exact match: they need the type 9 entry at level 2 and
    // type 12 as the fourth building.
    return "<item><ConfigVersion value=\"1\"/><Gold value=\"1800\"/><Elixir value=\"900\"/>\n" + Building(0, 3, 18, 18) +
           Building(9, 2, 10, 10) + Building(10, 2, 26, 10) + Building(12, 1, 10, 26) + Building(7, 2, 26, 26) +
           Building(3, 2, 14, 24) + Building(5, 1, 24, 18) + "</item>";
}

TEST(ConquestCommand, ATownThatDidNotLoadIsNoBattleNothingIsSentAndTheReasonIsPrinted) {
    TempFolder folder;
    const std::string town = SmallTown();
    const std::string fourth = "<Building Type=\"12\"";
    std::string walls = "<item>" + Building(0, 3, 18, 18);
    // The positions cover a 40 by 40 square and then repeat: i = 1600 is back at (0, 0), so 10,000
    // walls pile up about six deep.
    for (int i = 0; i < 10'000; ++i) walls += Building(2, 1, i % 40, (i / 40) % 40);
    walls += "</item>";
    struct Case {
        const char* Name;
        std::string Town;
    };
    // The level 4294967298 is 2^32 + 2: cut to 32 bits it would become 2, the valid level the
    // entry had before. The bad time stands behind three good buildings, so a load that fails
    // midway must not start a battle with those.
    const std::vector<Case> cases{
        {"truncated", town.substr(0, town.size() / 2)},
        {"not XML", "this is not a town at all"},
        {"type 99", Replaced(town, "<Building Type=\"9\"", "<Building Type=\"99\"")},
        {"10,000 walls", walls},
        {"nested 100,000 deep", "<item>" + [] {
             // The tags are balanced, so the text is well-formed XML and its depth is the thing
             // under test; a parser that recurses per level could exhaust the stack here.
             std::string open, close;
             for (int i = 0; i < 100'000; ++i) {
                 open += "<a>";
                 close += "</a>";
             }
             return open + close;
         }() + "</item>"},
        {"level 4294967298", Replaced(town, "Type=\"9\" Level=\"2\"", "Type=\"9\" Level=\"4294967298\"")},
        {"no hall", "<item>" + Building(9, 1, 10, 10) + Building(10, 1, 26, 10) + Building(3, 1, 14, 24) + "</item>"},
        {"a bad time after three buildings", Replaced(town, fourth, "<Time value=\"yesterday-ish\"/>" + fourth)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto path = folder.Path() / "town.xml";
        std::ofstream(path, std::ios::trunc) << c.Town;
        Outcome r = Conquest({"--town", path.string()}, folder);
        EXPECT_NE(r.status, 0);
        // A dot does not match a line break, so the reason has to follow on the same line and
        // cannot be empty.
        EXPECT_TRUE(std::regex_search(r.err, std::regex("error: the town .*town\\.xml did not load: .+"))) << r.err;
        EXPECT_TRUE(r.Has("the town did not load: ")) << r.out;
        EXPECT_TRUE(r.Has("back to the menu")) << r.out;
        EXPECT_FALSE(r.Has("request ")) << r.out;
        EXPECT_FALSE(r.Has("result: ")) << r.out;
    }
}

// A town hall of level 5 with every building it allows, laid from the edge of the ground inwards:
// the corners are built over and the troops need the open ground left in the middle.
std::string FullTown() {
    // Size is the side of a square footprint in tiles.
    struct Kind {
        int Type, Size, Count;
    };
    // Larger footprints come first, while the free ground is still in one piece. Together they
    // take 643 of the 1600 tiles: 64 for size 4, 270 for size 3, 180 for size 2 and 129 for size
    // 1.
    const std::vector<Kind> kinds{{0, 4, 1},  {8, 4, 3},  {3, 3, 5},  {4, 3, 5},  {5, 3, 3},  {6, 3, 3},  {7, 3, 2},
                                  {9, 3, 4},  {10, 3, 4}, {11, 3, 2}, {12, 3, 2}, {1, 2, 5},  {14, 2, 10}, {15, 2, 10},
                                  {16, 2, 10}, {17, 2, 10}, {13, 1, 4}, {2, 1, 125}};
    constexpr int kGrid = 40;
    std::vector<bool> used(kGrid * kGrid, false);
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < kGrid; ++x)
        for (int z = 0; z < kGrid; ++z) cells.emplace_back(x, z);
    // Distance to the nearest edge: (3, 20) gives min(3, 20, 36, 19) = 3, a corner gives 0 and the
    // middle 19.
    auto ring = [](const std::pair<int, int>& c) { return std::min({c.first, c.second, kGrid - 1 - c.first, kGrid - 1 - c.second}); };
    // The stable sort keeps cells of one ring in x, then z order, so the layout does not depend on
    // the library's sort.
    std::stable_sort(cells.begin(), cells.end(), [&](const auto& a, const auto& b) { return ring(a) < ring(b); });
    std::string town = "<item><ConfigVersion value=\"1\"/><Gold value=\"1000\"/><Elixir value=\"1000\"/>\n";
    int placed = 0;
    for (const Kind& k : kinds) {
        for (int n = 0; n < k.Count; ++n) {
            for (const auto& [x, z] : cells) {
                // A cell is the low corner of the footprint: size 4 fits at x = 36, but at 37 it
                // would end at 41, past the grid.
                if (x + k.Size > kGrid || z + k.Size > kGrid) continue;
                bool free = true;
                for (int i = 0; i < k.Size && free; ++i)
                    for (int j = 0; j < k.Size && free; ++j) free = !used[(x + i) * kGrid + z + j];
                if (!free) continue;
                for (int i = 0; i < k.Size; ++i)
                    for (int j = 0; j < k.Size; ++j) used[(x + i) * kGrid + z + j] = true;
                town += Building(k.Type, k.Type == 0 ? 5 : 1, x, z);
                ++placed;
                // One copy is laid at its first fitting cell; without the break it would be
                // repeated over the remaining free cells.
                break;
            }
        }
    }
    // A building that fits nowhere is passed over silently above, so the sum of the Count values,
    // 208, is checked here.
    EXPECT_EQ(placed, 208);
    return town + "</item>";
}

TEST(ConquestCommand, InAFullTownTheDriverFindsOpenGroundAndDeploys) {
    TempFolder folder;
    const auto path = folder.Path() / "full.xml";
    std::ofstream(path) << FullTown();
    Outcome r = Conquest({"--town", path.string(), "--frames", "400"}, folder);
    EXPECT_TRUE(r.Has("open spots found")) << r.out << r.err;
    EXPECT_TRUE(r.Has("troop Player_p1_hero")) << r.out;
    EXPECT_TRUE(r.Has("request SendCardSpawnUser(")) << r.out;
}

}  // namespace
