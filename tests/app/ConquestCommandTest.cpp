#include "app/Runner.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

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
        std::string text = out;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text.substr(text.rfind('\n') + 1);
    }
};

Outcome Conquest(std::vector<std::string> extra, const TempFolder& log) {
    std::vector<std::string> args{"game-client", "conquest", "--fast", "--seed", "7", "--log", (log.Path() / "log.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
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
    for (const char* part : {"troop Player_p1_hero53", "the town counts 8 buildings", "building destroyed: 12%", "buildings gone: TownHall, ArcherTower, Cannon",
                             "stars: 3", "result: victory with 3 stars, 8 of 8 buildings destroyed", "box 2 (opened): x6",
                             "request SendCardSpawnUser(53, 1)", "request SendEndGame(blue, 2, , 3, 1800, 900, 0)"}) {
        EXPECT_TRUE(first.Has(part)) << part << "\n" << first.out;
    }
    EXPECT_TRUE(std::regex_match(first.LastLine(), std::regex("hash [0-9a-f]{16}"))) << first.LastLine();
    Outcome second = Conquest({}, folder);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out, first.out);
}

TEST(ConquestCommand, ATownWithoutBuildingsOrAFileThatIsNotThereEndsNonZero) {
    TempFolder folder;
    const auto newTown = folder.Path() / "new.xml";
    std::ofstream(newTown) << "New";
    for (const std::string& town : {newTown.string(), (folder.Path() / "missing.xml").string()}) {
        Outcome r = Conquest({"--town", town}, folder);
        EXPECT_NE(r.status, 0) << town;
        EXPECT_NE(r.err.find("error:"), std::string::npos) << r.err;
    }
    Outcome cut = Conquest({"--frames", "30"}, folder);
    EXPECT_EQ(cut.status, 1);
    EXPECT_TRUE(cut.Has("the conquest did not end within 30 frames")) << cut.out;
}

}  // namespace
