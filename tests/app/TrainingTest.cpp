#include "app/Runner.h"
#include "app/TrainingBattle.h"
#include "app/TrainingCommand.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/deploy/gerenciar_mobs.h"
#include "client/InstallClient.h"
#include "model/records/UserRoleKV.h"
#include "model/state/DataManager.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomView.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "skills/projectiles/Bullet.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A battle lasts at most 4 minutes of match time after a few seconds of menu and loading.
constexpr long kBattleFrames = 60L * 300;

struct Outcome {
    int status = 0;
    std::vector<std::string> lines;
    std::string err;
    std::string log;

    bool Has(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::string Last() const { return lines.empty() ? std::string() : lines.back(); }
};

engine::Settings SettingsIn(const TempFolder& folder, int seed) {
    engine::Settings settings;
    settings.Set(std::string(engine::setting::DataFolder), folder.Path().string());
    settings.Set(std::string(engine::setting::Seed), std::to_string(seed));
    return settings;
}

Outcome PlayIn(const TempFolder& folder, app::TrainingOptions options, int seed,
               const std::function<void(engine::World&)>& prepare = {}) {
    engine::World world(SettingsIn(folder, seed));
    if (prepare) prepare(world);
    Outcome run;
    std::ostringstream log;
    world.GetLog().AddSink([&log](engine::LogLevel level, std::string_view text) {
        log << engine::FormatLogLine(level, text) << "\n";
    });
    options.fast = true;
    if (!options.frames) options.frames = kBattleFrames;
    std::ostringstream out, err;
    run.status = app::RunTraining(world, options, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    run.err = err.str();
    run.log = log.str();
    return run;
}

// A script file in `folder`.
std::string Script(const TempFolder& folder, const std::string& text) {
    folder.Write("script.txt", text);
    return (folder.Path() / "script.txt").string();
}

Outcome Play(app::TrainingOptions options, int seed = 7, const std::function<void(engine::World&)>& prepare = {}) {
    TempFolder folder;
    return PlayIn(folder, std::move(options), seed, prepare);
}

const std::regex kHashLine("hash [0-9a-f]{16}");

// The match clock "m:ss" at the start of a story line, in seconds.
int Seconds(const std::string& line) {
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon + 3 > line.size()) return 0;
    return std::atoi(line.substr(0, colon).c_str()) * 60 + std::atoi(line.substr(colon + 1, 2).c_str());
}

TEST(TrainingBattle, AutoplayPlaysFromSetUpToTheResult) {
    TempFolder pictures;
    app::TrainingOptions options;
    options.pictures = (pictures.Path() / "pictures").string();
    Outcome run = Play(options);
    ASSERT_EQ(run.status, 0) << run.err << "\n" << run.Last();
    EXPECT_TRUE(std::regex_match(run.Last(), kHashLine)) << run.Last();
    ASSERT_GE(run.lines.size(), 3u);
    const std::string& winner = run.lines[run.lines.size() - 2];
    EXPECT_TRUE(winner == "winner: Player" || winner == "winner: Enemy" || winner == "winner: draw") << winner;
    EXPECT_TRUE(run.Has("Player king-tower hero")) << run.log;
    EXPECT_TRUE(run.Has("Enemy king-tower hero"));
    EXPECT_GE(run.Count("Player plays"), 3);
    EXPECT_GE(run.Count("Enemy plays"), 3);
    // The player's heroes aim their ultimates through their icons.
    EXPECT_GE(run.Count("Player aims the ultimate of card "), 1);
    EXPECT_TRUE(run.Has("1:00 elixir "));
    // One picture for each fallen tower and one of the end.
    int pictureFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(options.pictures)) {
        EXPECT_EQ(entry.path().extension(), ".png");
        std::ifstream png(entry.path(), std::ios::binary);
        char signature[8] = {};
        png.read(signature, 8);
        EXPECT_EQ(std::string(signature + 1, 3), "PNG");
        ++pictureFiles;
    }
    EXPECT_EQ(pictureFiles, run.Count("tower fallen") + 1);
    // The engine's log stays off standard output.
    EXPECT_FALSE(run.Has("info: "));
}

TEST(TrainingBattle, TheSameSeedAndScriptEndInTheSameState) {
    TempFolder folder;
    app::TrainingOptions options;
    options.script = Script(folder,
                            "# two drops on each lane\n"
                            "6 down 270 170\n6.1 move 400 700\n6.2 move 300 800\n6.4 up 300 800\n"
                            "14 down 470 170\n14.2 move 800 800\n14.4 up 800 800\n"
                            "30 down 670 170\n30.2 move 300 800\n30.4 up 300 800\n"
                            "45 down 870 170\n45.2 move 800 800\n45.4 up 800 800\n");
    Outcome first = Play(options, 11);
    Outcome second = Play(options, 11);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_GE(first.Count("Player plays"), 3);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_TRUE(std::regex_match(first.Last(), kHashLine)) << first.Last();
#ifdef GAME_PINNED_TRAINING_HASH
    EXPECT_EQ(first.Last(), GAME_PINNED_TRAINING_HASH);
#endif
}

// Both decks shoot curves and lines, no shot is refused, and a seed repeats its end.
TEST(TrainingBattle, TheDecksShootCurvesAndLines) {
    const std::map<std::string, std::string> kinds = {{"curve(Clone)", "curve"}, {"lightning(Clone)", "line"}};
    const std::size_t wanted = 2 * kinds.size();
    std::set<std::string> seen;  // "<side> <kind>"
    auto watch = [&](engine::World& world) {
        world.AddFrameHook(engine::FrameSlot::LateUpdate, "shots seen", [&world, &kinds, &seen] {
            for (engine::Entity* e : world.RootEntities()) {
                auto it = kinds.find(e->Name());
                auto* view = it != kinds.end() ? e->GetComponent<engine::realtime::RoomView>() : nullptr;
                if (view == nullptr) continue;
                if (auto data = AttackInstantiationData::Read(view->InstantiationData())) {
                    seen.insert(data->CasterTeam + " " + it->second);
                }
            }
        });
    };
    app::TrainingOptions options;
    // Which cards a seed's hands bring is the draw's: seeds are tried until every kind has flown.
    for (int seed = 1; seed <= 12 && seen.size() < wanted; ++seed) {
        SCOPED_TRACE(seed);
        Outcome first = Play(options, seed, watch);
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(first.log.find("refused"), std::string::npos);
        if (seed == 1) {
            EXPECT_EQ(first.Last(), Play(options, seed).Last());
        }
    }
    for (const char* side : {"Player", "Enemy"}) {
        for (const auto& [name, kind] : kinds) EXPECT_TRUE(seen.count(std::string(side) + " " + kind)) << side << " " << kind;
    }
}

// The units' skills are reported with the object they made (and never as a hero script's
// ultimate); no creation is refused, and a seed repeats itself.
TEST(TrainingBattle, SkillsArePrintedWithTheirSkillObjects) {
    const std::regex line(R"(\d+:\d\d (Player|Enemy) skill: .+ \(card \d+\) Bullet/\w+)");
    std::set<std::string> skillObjects;
    {
        const char* source = std::getenv("GAME_SOURCE_DIR");
        std::ifstream in(std::string(source != nullptr ? source : ".") + "/resources/Battle/Skills.json");
        const auto table = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(table.is_object() && table.contains("skills"));
        for (const auto& [name, item] : table["skills"].items()) skillObjects.insert("Bullet/" + name);
    }
    std::set<std::string> made;
    // The file of the other king-tower heroes also brings the throw, the missile and the chain.
    app::TrainingOptions options;
    {
        TempFolder folder;
        engine::World world(SettingsIn(folder, 1));
        options.participants = (engine::Resources::Folder(world) / "Training" / "ParticipantsKings.json").string();
    }
    // The throw, the missile and the chain lightning of the decks' flying skills.
    const std::set<std::string> flying{"Bullet/boulder", "Bullet/rocket", "Bullet/chain_lightning"};
    auto allFlew = [&] { return std::includes(made.begin(), made.end(), flying.begin(), flying.end()); };
    // Which heroes a seed's hands bring is the draw's: seeds are tried until each has been cast.
    for (int seed = 1; seed <= 12 && !allFlew(); ++seed) {
        SCOPED_TRACE(seed);
        Outcome first = Play(options, seed);
        ASSERT_EQ(first.status, 0) << first.err;
        if (seed == 1) {
            EXPECT_EQ(first.lines, Play(options, seed).lines);
        }
        EXPECT_EQ(first.log.find("refused"), std::string::npos);
        EXPECT_EQ(first.log.find("its data is not"), std::string::npos);
        for (const auto& l : first.lines) {
            if (l.find(" skill: ") == std::string::npos) continue;
            EXPECT_TRUE(std::regex_match(l, line)) << l;
            const std::string path = l.substr(l.rfind(' ') + 1);
            if (skillObjects.count(path)) made.insert(path);
        }
    }
    for (const auto& path : flying) EXPECT_TRUE(made.count(path)) << path;
}

// The shipped participants and the file of the king-tower heroes left over: each battle reaches its
// result, repeats itself on a fresh folder, and its heroes' ultimates name their attack scripts.
TEST(TrainingBattle, BothParticipantFilesReachTheirResultsWithTheHeroScriptsUltimates) {
    std::string kings;
    {
        TempFolder folder;
        engine::World world(SettingsIn(folder, 1));
        kings = (engine::Resources::Folder(world) / "Training" / "ParticipantsKings.json").string();
    }
    const std::regex named(R"(\d+:\d\d (Player|Enemy) ultimate: (\w+) .+ \(card \d+\) Bullet/\w+)");
    std::set<std::string> scripts;
    for (const std::string& file : {std::string(), kings}) {
        SCOPED_TRACE(file);
        app::TrainingOptions options;
        options.participants = file;
        Outcome first = Play(options, 3);
        Outcome second = Play(options, 3);
        ASSERT_EQ(first.status, 0) << first.err << "\n" << first.Last();
        EXPECT_TRUE(std::regex_match(first.Last(), kHashLine)) << first.Last();
        EXPECT_EQ(first.lines, second.lines);
        std::smatch m;
        for (const auto& l : first.lines) {
            if (std::regex_match(l, m, named)) scripts.insert(m[2]);
        }
    }
    // The player's king-tower heroes cast through their icons in every run; the bot's cast when its
    // hand and the seed bring it to, which the script table's own tests cover.
    for (const char* script : {"Heroes1005", "Heroes1003"}) {
        EXPECT_TRUE(scripts.count(script)) << script;
    }
    app::TrainingOptions missing;
    missing.participants = kings + ".none";
    EXPECT_EQ(Play(missing).status, 1);
}

// The volley heroes' participant files: each battle reaches its result and repeats itself, its
// heroes' ultimates name their scripts, no shot is refused and no step of a hero script fails.
TEST(TrainingBattle, TheVolleyHeroesFilesReachTheirResults) {
    const std::set<std::string> ours = {
        "Heroes1",     "heroes12",   "heroes2",     "heroes56",   "huanyueyingDemo", "caopiDemo1", "heroes42",
        "caorenDemo1", "heroes11",   "Heroes1007",  "heroes1001", "heroes1006",      "heroes1008", "heroes18",
        "Heroes3Lusu", "heroes16",   "lusuDemo",    "heroes6",    "zhangjiaoDemo",   "dianweiDemo"};
    const std::regex named(R"(\d+:\d\d (Player|Enemy) ultimate: (\w+) .+ \(card \d+\) Bullet/\w+)");
    const std::regex fired(R"((\w+) of '(Player|Enemy)_p1_hero\d+_\w+' made )");
    std::set<std::string> scripts, firedScripts;
    for (const char* name : {"ParticipantsVolleys1.json", "ParticipantsVolleys1Kings.json"}) {
        SCOPED_TRACE(name);
        app::TrainingOptions options;
        {
            TempFolder folder;
            engine::World world(SettingsIn(folder, 1));
            options.participants = (engine::Resources::Folder(world) / "Training" / name).string();
        }
        Outcome first = Play(options, 3);
        Outcome second = Play(options, 3);
        ASSERT_EQ(first.status, 0) << first.err << "\n" << first.Last();
        EXPECT_TRUE(std::regex_match(first.Last(), kHashLine)) << first.Last();
        EXPECT_EQ(first.lines, second.lines);
        EXPECT_EQ(first.log.find("refused"), std::string::npos);
        EXPECT_EQ(first.log.find("step sequence"), std::string::npos);
        EXPECT_EQ(first.log.find("was not made"), std::string::npos);
        std::smatch m;
        for (const auto& l : first.lines) {
            if (std::regex_match(l, m, named) && ours.count(m[2])) scripts.insert(m[2]);
        }
        // What fired is told by the scripts' own lines, not by the story's ultimates.
        std::istringstream log(first.log);
        for (std::string l; std::getline(log, l);) {
            if (std::regex_search(l, m, fired) && ours.count(m[1])) firedScripts.insert(m[1]);
        }
    }
    // The player's king-tower heroes cast through their icons in every run.
    for (const char* script : {"heroes1001", "Heroes1007"}) EXPECT_TRUE(scripts.count(script)) << script;
    EXPECT_GE(firedScripts.size(), 8u);
}

// One battle per shipped participants file: each hero played on either side fired its attack
// script (by the script's own lines "<script> of '<unit>' made ..."),
// the story names a script's ultimate only for what that script made, and what the file is there
// to show was made: shot and skill templates, and the kinds of the local volleys.
TEST(TrainingBattle, EachShippedFileShowsItsHeroesScriptsAndSkills) {
    struct File {
        const char* name;
        int seed;
        std::set<std::string> shows;
    };
    const File files[] = {
        {"Participants.json", 1, {"Bullet/curve", "Bullet/piercer", "RotateBullet"}},
        {"ParticipantsKings.json", 10, {"Bullet/corkscrew", "Bullet/chain_lightning", "Bullet/hero_dart"}},
        {"ParticipantsVolleys1.json", 1, {"Bullet/bolt", "Bullet/meteor_rain", "Bullet/time_bomb", "RotateBullet"}},
        {"ParticipantsVolleys1Kings.json", 1, {"Bullet/bolt", "Bullet/meteor_rain", "Skills/hero_bolt"}},
        {"ParticipantsVolleys2.json",
         1,
         {"Bullet/sky_curve", "Bullet/ring_bolt", "Bullet/fixed_bolt", "Bullet/thunder_crow"}},
    };
    const std::regex made(R"((\w+) of '(Player|Enemy)_p1_hero(\d+)_\w+' made (a volley of (\w+) '\w+'|\S+))");
    const std::regex ultimate(R"(\d+:\d\d (Player|Enemy) ultimate: (\w+) .+ \(card (\d+)\) (\S+))");
    const std::regex plays(R"(\d+:\d\d (Player|Enemy) plays .+ \(card (\d+)\) at .+)");
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        app::TrainingOptions options;
        std::set<int> deck;
        {
            TempFolder folder;
            engine::World world(SettingsIn(folder, 1));
            const auto path = engine::Resources::Folder(world) / "Training" / file.name;
            options.participants = path.string();
            std::ifstream in(path);
            const auto doc = nlohmann::json::parse(in, nullptr, false);
            ASSERT_TRUE(doc.is_object());
            // The deck: the king-tower hero fights only when foes come to its tower.
            for (const auto& card : doc["player"]["cards"]) {
                if (card["slot"].get<int>() <= 8) deck.insert(card["card"].get<int>());
            }
        }
        Outcome run = Play(options, file.seed);
        ASSERT_EQ(run.status, 0) << run.err << "\n" << run.Last();
        EXPECT_EQ(run.log.find("which its volley needs"), std::string::npos);
        EXPECT_EQ(run.log.find("no aim indicator"), std::string::npos);
        EXPECT_EQ(run.log.find("step sequence"), std::string::npos);
        std::set<std::pair<std::string, int>> fired;  // side, card
        std::set<std::string> shown, scriptMade;      // paths and volley kinds; "<side> <script> <path>"
        std::istringstream log(run.log);
        for (std::string l; std::getline(log, l);) {
            std::smatch m;
            if (!std::regex_search(l, m, made)) continue;
            fired.insert({m[2], std::stoi(m[3])});
            shown.insert(m[5].matched ? m[5].str() : m[4].str());
            if (!m[5].matched) scriptMade.insert(m[2].str() + " " + m[1].str() + " " + m[4].str());
        }
        // Heroes put down in time to reach a foe (20 s before the result); heroes11's and
        // dianweiDemo's events act at the demonstration target first, which a battle has not, and
        // card 21 stands where it is put, firing only at foes that come to it.
        const std::set<int> demoFirst = {11, 15, 21};
        int end = 0;
        for (const auto& l : run.lines) {
            std::smatch m;
            if (l.find(" result: ") != std::string::npos) end = Seconds(l);
        }
        std::map<std::string, std::set<int>> played;
        for (const auto& l : run.lines) {
            std::smatch m;
            if (std::regex_match(l, m, plays) && Seconds(l) + 20 <= end && !demoFirst.count(std::stoi(m[2]))) {
                played[m[1]].insert(std::stoi(m[2]));
            }
            if (std::regex_match(l, m, ultimate)) {
                EXPECT_TRUE(scriptMade.count(m[1].str() + " " + m[2].str() + " " + m[4].str())) << l;
            }
            if (l.find(" skill: ") != std::string::npos) shown.insert(l.substr(l.rfind(' ') + 1));
        }
        for (int card : played["Player"]) EXPECT_TRUE(fired.count({"Player", card})) << "player's card " << card;
        for (int card : played["Enemy"]) EXPECT_TRUE(fired.count({"Enemy", card})) << "bot's card " << card;
        // The player plays the card that has waited longest: the deck goes round.
        EXPECT_GE(played["Player"].size(), std::min<std::size_t>(deck.size(), 2u));
        std::string all;
        for (const auto& s : shown) all += s + " ";
        for (const auto& s : file.shows) EXPECT_TRUE(shown.count(s)) << s << " among " << all;
    }
}

// What the menu drew and stored before (the shop's daily cards, the trainer) leaves the battle alone.
TEST(TrainingBattle, ASeedRepeatsOnAFreshFolderAUsedOneAndOneWithOtherStoredValues) {
    TempFolder folder;
    Outcome fresh = PlayIn(folder, {}, 7);
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    ASSERT_TRUE(std::regex_match(fresh.Last(), kHashLine)) << fresh.Last();
    // The first run stored the shop's cards: the second menu draws none.
    Outcome again = PlayIn(folder, {}, 7);
    EXPECT_EQ(again.Last(), fresh.Last());
    {
        engine::World world(SettingsIn(folder, 7));
        engine::World::Scope scope(world);
        auto& prefs = engine::Preferences::Of(world);
        const char* keys[] = {"Card1Shop", "Card2Shop", "Card3Shop", "Card4Shop"};
        for (int i = 0; i < 4; ++i) prefs.SetInt(keys[i], 2 + i);
        prefs.SetInt("play_count", 41);
        prefs.SetInt("estrategia", 9);
        prefs.SetInt("victory", 500);
        prefs.Save();
    }
    Outcome stored = PlayIn(folder, {}, 7);
    EXPECT_EQ(stored.Last(), fresh.Last());
}

// The two sides bring decks of one strength: over a few seeds each wins, and every battle ends.
TEST(TrainingBattle, EachSideWinsOverATableOfSeeds) {
    std::map<std::string, int> wins;
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        Outcome run = Play({}, seed);
        ASSERT_EQ(run.status, 0) << "seed " << seed << ": " << run.Last();
        ASSERT_GE(run.lines.size(), 2u);
        ++wins[run.lines[run.lines.size() - 2]];
    }
    EXPECT_GE(wins["winner: Player"], 1);
    EXPECT_GE(wins["winner: Enemy"], 1);
}

TEST(TrainingBattle, ScriptedDropsTakeTheHandAndTheForbiddenAreas) {
    TempFolder folder;
    app::TrainingOptions options;
    // A drop on the river, a release back over the hand, then a drop on the own half.
    options.script = Script(folder,
                            "6 down 270 170\n6.2 move 540 1040\n6.4 up 540 1040\n"
                            "7 down 270 170\n7.2 move 400 700\n7.3 move 470 170\n7.4 up 470 170\n"
                            "8 down 270 170\n8.2 move 300 800\n8.4 up 300 800\n");
    options.frames = 60 * 30;
    Outcome run = Play(options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Count("Player plays"), 1) << run.log;
    EXPECT_TRUE(std::regex_match(run.Last(), kHashLine));
    EXPECT_EQ(run.lines[run.lines.size() - 2], "the battle did not end within 1800 frames");
}

TEST(TrainingBattle, AScriptThatCannotBeReadStopsTheRunBeforeItStarts) {
    TempFolder folder;
    struct Case {
        const char* what;
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {"a line that is not a touch", Script(folder, "1 down 10 10\n2 sideways 10 10\n"), "line 2"},
        {"no such file", (folder.Path() / "missing.txt").string(), "cannot read"},
    };
    for (const auto& c : cases) {
        app::TrainingOptions options;
        options.script = c.path;
        Outcome run = Play(options);
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
        EXPECT_TRUE(run.lines.empty()) << c.what;
    }
}

TEST(TrainingBattle, SetUpSeatsThePlayerThenTheBotAndEntersThroughTheMenu) {
    TempFolder folder;
    engine::World world(SettingsIn(folder, 3));
    InstallClient(world);
    training::TrainingDriver* driver = nullptr;
    {
        engine::World::Scope scope(world);
        auto& holder = world.CreateEntity("TrainingDriver");
        world.DontDestroyOnLoad(holder);
        driver = &holder.AddComponent<training::TrainingDriver>();
    }
    ASSERT_TRUE(training::SetUp(world));
    engine::World::Scope scope(world);
    DataManager& data = *DataManager::Instance();
    ASSERT_TRUE(data.User && data.mListPlayerinBattle);
    const auto& list = *data.mListPlayerinBattle;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Id(), data.User->Id());
    EXPECT_EQ(list[0]->Base.Team, "Player");
    EXPECT_EQ(list[0]->Base.Online, 1);
    EXPECT_EQ(list[1]->Base.Team, "Enemy");
    EXPECT_EQ(list[1]->Base.Online, 0);
    for (const auto& entry : list) {
        ASSERT_EQ(entry->UserRoles->size(), 9u);
        for (const auto& role : *entry->UserRoles) {
            auto card = data.GetCardBase(role->Base.RoleId);
            ASSERT_TRUE(card);
            // The values come from the card database, grown to the card's level.
            EXPECT_EQ(role->Attrib.TimeRequest, static_cast<float>(card->timeRequest));
            EXPECT_GE(role->Attrib.MaxHP, card->hitPoint) << role->Base.RoleId;
        }
    }
    EXPECT_GT(data.User->Base.TutorStep, 5);

    for (int frame = 0; frame < 60 * 15 && !driver->InBattle(); ++frame) world.Step(1.0f / 60.0f);
    ASSERT_TRUE(driver->InBattle());
    EXPECT_EQ(world.GetScenes().ActiveSceneName(), "gameplayAI");
    EXPECT_TRUE(data.TranningMode);
    EXPECT_EQ(engine::PlayerPrefs::GetString("usuario").rfind("Trainer", 0), 0u);
    gerenciar_jogo1& match = *gerenciar_jogo1::GamePlay(world);
    ASSERT_EQ(match.ListCardAI.size(), 1u);
    EXPECT_EQ(match.ListCardAI[0]->UserOwner->Id(), list[1]->Id());
}

// The burst, fan, piercing, orbiting, falling, radial, curve, effect-magic and twin-spiral heroes
// on both sides: each seed reaches its result and repeats itself, the ultimates name their
// scripts, and no shot is left as made (its scripts' local volleys find no demonstration target
// in a battle, and make nothing).
TEST(TrainingBattle, TheVolleyHeroesFileReachesItsResultWithoutStrayShots) {
    std::string file;
    {
        TempFolder folder;
        engine::World world(SettingsIn(folder, 1));
        file = (engine::Resources::Folder(world) / "Training" / "ParticipantsVolleys2.json").string();
    }
    const std::regex named(R"(\d+:\d\d (Player|Enemy) ultimate: (\w+) .+ \(card (\d+)\) Bullet/\w+)");
    const std::set<std::string> ours = {"Heroes17",    "simayiDemo", "Heroes41",      "caohongDemo", "zhaoyunDemo",
                                        "Heroes45",    "huaxiongDemo1", "Heroes47",   "vaviziDemo1", "vaviziDemo",
                                        "guanyuDemo1", "heroes4QuanVu", "heroes5",    "huanggaiDemo1", "Heroes50",
                                        "zhugeliangDemo"};
    std::set<std::string> scripts;
    int longestUnlaunched = 0;
    // Frames a shot has stood unlaunched, by object, for the shots standing so now.
    auto watch = [&longestUnlaunched](engine::World& world) {
        auto standing = std::make_shared<std::map<const engine::Entity*, int>>();
        world.AddFrameHook(engine::FrameSlot::LateUpdate, "unlaunched shots", [&world, standing, &longestUnlaunched] {
            std::map<const engine::Entity*, int> now;
            for (engine::Entity* e : world.RootEntities()) {
                const auto* b = e->GetComponent<Bullet>();
                const auto* b1 = e->GetComponent<Bullet1>();
                const bool unlaunched = (b != nullptr && b->bulletState == BulletState::none) ||
                                        (b1 != nullptr && b1->bulletState == BulletState1::none);
                if (!unlaunched) continue;
                const int frames = (*standing)[e] + 1;
                now[e] = frames;
                longestUnlaunched = std::max(longestUnlaunched, frames);
            }
            *standing = std::move(now);
        });
    };
    app::TrainingOptions options;
    options.participants = file;
    for (int seed : {1, 2}) {
        SCOPED_TRACE(seed);
        Outcome first = Play(options, seed, watch);
        Outcome second = Play(options, seed);
        ASSERT_EQ(first.status, 0) << first.err << "\n" << first.Last();
        EXPECT_TRUE(std::regex_match(first.Last(), kHashLine)) << first.Last();
        EXPECT_EQ(first.lines, second.lines);
        EXPECT_EQ(first.log.find("refused"), std::string::npos);
        std::smatch m;
        for (const auto& l : first.lines) {
            if (!std::regex_match(l, m, named)) continue;
            if (std::stoi(m[3]) < 1000) {
                EXPECT_TRUE(ours.count(m[2])) << l;
            }
        }
        // What fired is told by the scripts' own lines.
        const std::regex fired(R"((\w+) of '(Player|Enemy)_p1_hero\d+_\w+' made )");
        std::istringstream log(first.log);
        for (std::string l; std::getline(log, l);) {
            if (std::regex_search(l, m, fired)) scripts.insert(m[1]);
        }
    }
    for (const char* script : {"Heroes50", "vaviziDemo1", "heroes5", "Heroes45", "zhaoyunDemo"}) {
        EXPECT_TRUE(scripts.count(script)) << script;
    }
    // A shot launches within a few frames of being made.
    EXPECT_LT(longestUnlaunched, 10);
}

TEST(TrainingParticipants, MalformedEntriesAreRefused) {
    const std::string cards =
        R"("cards": [{"card": 1, "level": 1, "slot": 1}, {"card": 2, "level": 1, "slot": 2},
        {"card": 3, "level": 1, "slot": 3}, {"card": 4, "level": 1, "slot": 4}, {"card": 6, "level": 1, "slot": 5},
        {"card": 7, "level": 1, "slot": 6}, {"card": 8, "level": 1, "slot": 7}, {"card": 9, "level": 1, "slot": 8},
        {"card": 1001, "level": 1, "slot": 9}])";
    auto doc = [&](const std::string& player, const std::string& bot) {
        return "{\"player\": {" + player + "}, \"bot\": {" + bot + "}}";
    };
    const std::string good = "\"Id\": 1, " + cards;
    const std::string bot = "\"Id\": 2, " + cards;
    std::string error;
    ASSERT_TRUE(training::ReadParticipants(doc(good, bot), &error)) << error;
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"not JSON", "{"},
        {"no bot", "{\"player\": {" + good + "}}"},
        {"no id", doc(cards, bot)},
        {"the same id twice", doc(good, "\"Id\": 1, " + cards)},
        {"a negative level", doc("\"Id\": 1, \"Level\": -1, " + cards, bot)},
        {"a text for a number", doc("\"Id\": \"1\", " + cards, bot)},
        {"a slot past 9", doc("\"Id\": 1, \"cards\": [{\"card\": 1, \"level\": 1, \"slot\": 10}]", bot)},
        {"a slot left empty", doc("\"Id\": 1, \"cards\": [{\"card\": 1, \"level\": 1, \"slot\": 1}]", bot)},
        {"two cards in one slot",
         doc("\"Id\": 1, \"cards\": [{\"card\": 1, \"level\": 1, \"slot\": 1}, {\"card\": 2, \"level\": 1, \"slot\": 1}]",
             bot)},
        {"cards not a list", doc("\"Id\": 1, \"cards\": 5", bot)},
    };
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(training::ReadParticipants(c.text, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(TrainingCommandLine, TakesTheFrameOptionsAfterTheSubcommand) {
    TempFolder folder;
    const std::string data = "DataFolder=" + folder.Path().string();
    const char* argv[] = {"game-client", "training", "--fast", "--frames", "30", "--seed", "5", "--set", data.c_str()};
    char* env[] = {nullptr};
    std::ostringstream out, err;
    int status = app::RunClient(static_cast<int>(std::size(argv)), argv, env, out, err);
    EXPECT_EQ(status, 1) << err.str();
    EXPECT_NE(out.str().find("the battle did not end within 30 frames\nhash "), std::string::npos) << out.str();
    // The engine's log went to standard error.
    EXPECT_NE(err.str().find("info: game-client training"), std::string::npos);
    EXPECT_EQ(out.str().find("info: "), std::string::npos);
}

}  // namespace
