/*
 * Plays recorded battle steps in a match scene and checks when each one fires, what it may create
 * or remove, and which scene the replay loader opens. ReplayScene switches on replay mode and
 * fills in the participants before it enters the room. Load then supplies the records, and
 * FrameEndingAt runs single frames with the match clock set by hand, so a timing case is just a
 * list of clock readings. Each record's Spawned flag tells that its step was taken, while the
 * effect is looked up by object name. LoaderScene runs the loader on its own, with empty scenes as
 * destinations.
 */
#include "battle/MatchTestWorld.h"
#include "battle/units/UnitBattle.h"

#include "battle/replay/LoadBattleReplay.h"
#include "battle/units/CharacterControl.h"

#include <cmath>

namespace {

using Zentrik::Common::GameLogic::BattleReplay;
using Zentrik::Common::GameLogic::UserGameKV;

// The defaults make a complete spawn, so {0, 5, 30} is enough for one. A delete puts the object's
// name in resource, and an AnimKichHoatTuyetKy step puts the unit's name in team.
struct Step {
    int minute, second, milisecond;
    std::string kind = "spawn", resource = "p1_hero1", team = "Player";
    glm::vec3 pos{0.0f, 0.0f, -4.0f};
};

// A replay's battle scene on the master of an offline room of one, its clock past the reset.
struct ReplayScene {
    ReplayScene() {
        LoadCardDatabase(world);
        engine::World::Scope scope(world);
        match.data->ReplayMode = true;
        match.data->mListPlayerinBattle = std::make_shared<std::vector<std::shared_ptr<UserGameKV>>>(
            std::vector{Participant(world, 1, "Player"), Participant(world, 2, "Enemy")});
        match.data->User = (*match.data->mListPlayerinBattle)[0];
        match.EnterOfflineRoom();
        match.StepFor(2.5f);
    }
    void Load(const std::vector<Step>& steps) {
        auto list = Zentrik::Common::NewList<BattleReplay>();
        for (const auto& s : steps) {
            auto record = std::make_shared<BattleReplay>();
            record->Base.minute = s.minute;
            record->Base.second = s.second;
            record->Base.milisecond = s.milisecond;
            record->Base.SpawnOrDelete = s.kind;
            record->Base.ResourceSpawn = s.resource;
            record->Base.Team = s.team;
            // Ids match the two participants made in the constructor. Any team other than "Player"
            // gets 2, also when the field holds a unit's name.
            record->Base.IDUser = s.team == "Player" ? 1 : 2;
            record->Base.posX_Spawn = s.pos.x;
            record->Base.posY_Spawn = s.pos.y;
            record->Base.posZ_Spawn = s.pos.z;
            list->push_back(record);
        }
        // Replaces the whole list, so Played(i) counts in the newest one and flags of an earlier
        // list no longer matter.
        match.data->BattleReplay = list;
    }
    // One frame of `realDt` at the world's time scale that ends with the match clock at `clock`.
    void FrameEndingAt(float clock, float realDt = 0.02f) {
        // The step itself adds realDt times the time scale, so that much is taken off first. At
        // speed 4 with 0.3 s frames, a clock of 11.1 starts from 11.1 - 1.2 = 9.9.
        match.Match().timeStartLoad = clock - realDt * world.GetTime().TimeScale();
        world.Step(realDt);
    }
    // True means the step was taken, not that it had an effect: refused and unknown steps are
    // expected to set the flag too.
    bool Played(std::size_t i) const { return match.data->BattleReplay->at(i)->Base.Spawned; }
    engine::Entity* Unit(const std::string& name) { return world.Find(name); }

    // Order matters: the world is built from the folder's settings and the match from the world,
    // and destruction runs the other way round.
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld match{world, "gameplay1PVP"};
};

TEST(ReplayPlayback, AStepFiresInTheFirstFrameOfItsSecondWithinItsSixth) {
    struct Case {
        const char* what;
        Step step;
        std::vector<float> frames;  // match clock at the end of each frame
        int firesAt;                // index into frames; -1 for never
        float timeScale = 1.0f;
        float realDt = 0.02f;
    };
    // The rows agree with a step being due from the start of its second until (milisecond + 1) / 6
    // on the match clock. For 390 that limit is 391 / 6 = 65.17, so 65.1 fires and 65.2 does not;
    // for 395 it is 66, so 65.8 still fires.
    const Case cases[] = {
        {"1:05 at 390 fires in [65, 65 + 1/6)", {1, 5, 390}, {64.98f, 65.1f, 65.2f}, 1},
        {"1:05 at 390 never fires after its sixth", {1, 5, 390}, {64.9f, 65.2f, 65.5f, 66.1f}, -1},
        {"1:05 at 395 fires late in second 65", {1, 5, 395}, {64.9f, 65.8f, 65.9f}, 1},
        {"1:05 at 395 not in second 66", {1, 5, 395}, {64.9f, 66.01f}, -1},
        {"0:00 at 0 fires below a sixth", {0, 0, 0}, {0.1f, 0.15f}, 0},
        {"0:00 at 0 never fires later in its second", {0, 0, 0}, {0.2f, 0.5f}, -1},
        {"speed 4 at a slow frame rate skips second 10", {0, 10, 65}, {9.9f, 11.1f, 12.3f}, -1, 4.0f, 0.3f},
        {"speed 4: second 11 is reached", {0, 11, 71}, {9.9f, 11.1f, 12.3f}, 1, 4.0f, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene per row keeps flags, units and the time scale of one case out of the next.
        ReplayScene scene;
        scene.Load({c.step});
        scene.world.GetTime().SetTimeScale(c.timeScale);
        int fired = -1;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            scene.FrameEndingAt(c.frames[i], c.realDt);
            if (fired < 0 && scene.Played(0)) fired = static_cast<int>(i);
        }
        EXPECT_EQ(fired, c.firesAt);
        // Back to normal speed before the two settling steps. In the rows that expect -1 the clock
        // has already passed the step's time, so these steps cannot play it late.
        scene.world.GetTime().SetTimeScale(1.0f);
        scene.match.Step();
        scene.match.Step();
        EXPECT_EQ(scene.Unit("Player_p1_hero1_pindex0") != nullptr, c.firesAt >= 0);
    }
}

TEST(ReplayPlayback, StepsOfOneSecondFireInOneFrameInListOrderAndOnlyOnce) {
    ReplayScene scene;
    // All three share one time, so a single frame must play them. Name indices count per team in
    // list order: the Enemy spawn comes first, yet p1_hero1 still gets pindex0 and p1_hero3 gets
    // pindex1.
    scene.Load({{0, 7, 47, "spawn", "p1_hero2", "Enemy", {1, 0, 5}},
                {0, 7, 47, "spawn", "p1_hero1", "Player", {-1, 0, -5}},
                {0, 7, 47, "spawn", "p1_hero3", "Player", {0, 0, -5}}});
    scene.FrameEndingAt(7.05f);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(scene.Played(i)) << i;
    // 7.1 is still within the steps' time, so a step played twice would push PlayerCount above 2.
    scene.FrameEndingAt(7.1f);
    scene.match.Step();
    EXPECT_NE(scene.Unit("Enemy_p1_hero2_eindex0"), nullptr);
    EXPECT_NE(scene.Unit("Player_p1_hero1_pindex0"), nullptr);
    EXPECT_NE(scene.Unit("Player_p1_hero3_pindex1"), nullptr);
    EXPECT_EQ(scene.match.Match().PlayerCount, 2);
    EXPECT_EQ(scene.match.Match().EnemyCount, 1);
    EXPECT_TRUE(scene.match.Logged("User 1 Spawn p1_hero1 time 0:7"));
    // Clearing the flag is the only way to play a step again; a played list stays played.
    scene.FrameEndingAt(7.02f);
    EXPECT_EQ(scene.match.Match().PlayerCount, 2);
}

TEST(ReplayPlayback, DeleteRemovesOnlyUnitsAndTowersAndSpawnOnlyMakesUnits) {
    ReplayScene scene;
    // Gives the first delete below a unit to remove.
    scene.Load({{0, 5, 30}});
    scene.FrameEndingAt(5.0f);
    scene.match.Step();
    ASSERT_NE(scene.Unit("Player_p1_hero1_pindex0"), nullptr);
    struct Case {
        Step step;
        const char* object;  // what the step names
        // Expected absence of object after the step; not checked when object is null. A null
        // logged likewise skips the log check.
        bool gone;
        const char* logged;
    };
    const float nan = std::nanf("");
    // Each row has a second of its own, so one frame plays one row. They share a world and run in
    // order, so a wrongly removed GamePlay or DataManager would also upset the rows after it.
    const Case cases[] = {
        {{0, 10, 65, "delete", "Player_p1_hero1_pindex0"}, "Player_p1_hero1_pindex0", true, "Delete go log"},
        {{0, 11, 71, "delete", "enemyLeft"}, "enemyLeft", true, nullptr},
        {{0, 12, 77, "delete", "GamePlay"}, "GamePlay", false, "'GamePlay' is no battle unit or tower and stays"},
        {{0, 13, 83, "delete", "DataManager"}, "DataManager", false, "'DataManager' is no battle unit or tower"},
        {{0, 14, 89, "delete", "Player_Towers"}, "Player_Towers", false, "'Player_Towers' is no battle unit"},
        {{0, 15, 95, "spawn", "p1_hero9999"}, nullptr, false, "the spawn of 'p1_hero9999' is refused: it is no unit"},
        {{0, 16, 101, "spawn", "../Battle/SpawnEffect"}, nullptr, false, "'../Battle/SpawnEffect' is refused"},
        {{0, 17, 107, "spawn", "p1_hero1", "Player", {nan, 0, 0}}, nullptr, false, "its place is not a number"},
        {{0, 18, 113, "sing", "p1_hero1"}, nullptr, false, nullptr},
        {{0, 19, 119, "AnimKichHoatTuyetKy", "", "NoSuchUnit"}, nullptr, false, nullptr},
    };
    std::vector<Step> steps;
    for (const auto& c : cases) steps.push_back(c.step);
    // Steps are in the same order as cases, so index i means the same row in both.
    scene.Load(steps);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.step.resource + " " + c.step.kind);
        scene.FrameEndingAt(static_cast<float>(c.step.second) + 0.05f);
        scene.match.Step();
        EXPECT_TRUE(scene.Played(i));
        if (c.object != nullptr) {
            EXPECT_EQ(scene.Unit(c.object) == nullptr, c.gone);
        }
        if (c.logged != nullptr) {
            EXPECT_TRUE(scene.match.Logged(c.logged));
        }
    }
    // Only the setup spawn counts: deleting that unit does not lower the number, and the three
    // refused spawns do not raise it.
    EXPECT_EQ(scene.match.Match().PlayerCount, 1);
    EXPECT_EQ(scene.match.Match().EnemyCount, 0);
}

TEST(ReplayPlayback, AnUltimateStepArmsTheNamedUnit) {
    ReplayScene scene;
    // The unit must exist when it is named, so its spawn comes a second earlier and gets an extra
    // step to settle.
    scene.Load({{0, 5, 30}, {0, 6, 36, "AnimKichHoatTuyetKy", "", "Player_p1_hero1_pindex0"}});
    scene.FrameEndingAt(5.0f);
    scene.match.Step();
    scene.FrameEndingAt(6.0f);
    auto* unit = scene.Unit("Player_p1_hero1_pindex0");
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->GetComponent<CharacterControl>()->bActiveTuyetKy);
}

// The replay loader with the battle history's record, or without one.
struct LoaderScene {
    explicit LoaderScene(std::optional<int> arena) {
        // Added before anything else, so lines logged during the set-up are kept too.
        world.GetLog().AddSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        engine::World::Scope scope(world);
        auto& holder = world.CreateEntity("DataManager");
        data = &holder.AddComponent<DataManager>();
        // The loader changes scenes, and the tests read data afterwards, so its holder has to
        // outlive the change.
        world.DontDestroyOnLoad(holder);
        if (arena) {
            data->BattleLogReplay = std::make_shared<Zentrik::Common::GameLogic::BattleLogNew>();
            data->BattleLogReplay->Base.Arena = *arena;
        }
        // Empty builders are enough, since the tests look only at which scene becomes active.
        for (const char* name : {"gameplay1PVP", "gameplay2PVP", "gameplay3PVP", "gameplay4PVP", "load_menu"}) {
            world.GetScenes().RegisterScene(name, [](engine::World&) {});
        }
        InstallLoadBattleReplayScene(world);
        world.GetScenes().LoadScene("load_battlereplay");
        for (int i = 0; i < 10; ++i) world.Step(0.02f);
    }
    // Compares whole lines, so a longer line that merely contains the text does not count.
    bool Logged(std::string_view text) const { return std::find(log.begin(), log.end(), text) != log.end(); }
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    std::vector<std::string> log;
    DataManager* data = nullptr;
};

TEST(LoadBattleReplay, LoadsTheArenasBattleSceneInAnOfflineRoomOfOne) {
    LoaderScene scene(2);
    auto& room = engine::realtime::RoomClient::Of(scene.world);
    EXPECT_EQ(scene.world.GetScenes().ActiveSceneName(), "gameplay2PVP");
    EXPECT_TRUE(scene.data->ReplayMode);
    EXPECT_TRUE(room.OfflineMode());
    EXPECT_TRUE(room.IsMasterClient());
    EXPECT_EQ(room.MaxPlayers(), 1);
    EXPECT_TRUE(scene.Logged("load gameplay2PVP"));
    EXPECT_TRUE(scene.Logged("OnCreatedRoom replay"));
}

TEST(LoadBattleReplay, WithoutABattleSceneToShowItGoesBackToTheMenu) {
    // No record at all, then the arenas just below and just above the four that have a scene.
    for (std::optional<int> arena : {std::optional<int>(), std::optional<int>(0), std::optional<int>(5)}) {
        LoaderScene scene(arena);
        EXPECT_EQ(scene.world.GetScenes().ActiveSceneName(), "load_menu");
        EXPECT_FALSE(scene.data->ReplayMode);
    }
}

}  // namespace
