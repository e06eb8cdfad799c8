/*
 * Drives card deployment from a hand press down to the spawned units, first in an offline training
 * battle and then between two clients in one room. The offline tests push pointer input, press a
 * hand slot and drop the preview through the controller, then read elixir, flags and unit names.
 * The two-client tests call the spawn methods on the master, or send them to it as remote calls,
 * and step both worlds until the results have travelled. Work on one of those worlds is done
 * inside an engine::World::Scope for it. Deck supplies the users, levels and card costs that the
 * expected numbers rest on.
 */
#include "battle/MatchTestWorld.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/deploy/DeployAreas.h"
#include "battle/deploy/GroupCards.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "model/records/UserRoleKV.h"
#include "model/stores/SaveData.h"
#include "model/ui/CardInfo.h"
#include "platform/core/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/Image.h"
#include "support/RoomAnnouncer.h"
#include "support/RoomHarness.h"
#include <limits>

namespace {

using Zentrik::Common::GameLogic::UserGameKV;
using Zentrik::Common::GameLogic::UserRoleKV;

// Id of the offline user; a unit spawned from a drop must report it as its OwnerId.
constexpr std::int32_t kMe = 41;

// The deck of the tests: cards 1 .. 4 (1 .. 4 elixir) at level 3 and card 26 at level `minionLevel`.
std::shared_ptr<UserGameKV> Deck(std::int32_t id, int minionLevel = 1) {
    auto db = std::make_shared<ActorBaseContainer>();
    auto user = std::make_shared<UserGameKV>();
    user->SetId(id);
    user->UserRoles = std::make_shared<std::vector<std::shared_ptr<UserRoleKV>>>();
    for (int card : {1, 2, 3, 4, 26}) {
        auto base = std::make_shared<CardBase>();
        base->id = card;
        // Card 26 breaks the rule that a card costs its own id: it costs 3. The same cost goes
        // into the role's Attrib below, so both sources of a card's price agree.
        base->timeRequest = card == 26 ? 3 : card;
        db->actors.push_back(base);
        auto role = std::make_shared<UserRoleKV>();
        role->Base.RoleId = card;
        role->Base.Level = card == 26 ? minionLevel : 3;
        role->Attrib.TimeRequest = static_cast<float>(base->timeRequest);
        user->UserRoles->push_back(role);
    }
    // Replaces the whole container on each call. Every deck holds the same five cards at the same
    // costs, so building a second user's deck leaves the first user's prices valid.
    SaveData::actorBaseContainer() = db;
    return user;
}

// Puts the pointer over the ground point `at` as the main camera sees it.
void PointAt(engine::World& world, const glm::vec3& at) {
    engine::Camera* camera = engine::Camera::Main(world);
    // A failed assertion returns from this helper only, so the calling test runs on without the
    // pointer having moved. The event below is merely queued; a world step has to follow before it
    // can take effect.
    ASSERT_NE(camera, nullptr);
    glm::vec3 screen = camera->WorldToScreenPoint(at);
    world.GetInput().Push(engine::InputEvent::Pointer(engine::InputEventKind::PointerMove, {screen.x, screen.y}));
}

std::vector<CharacterStats*> Units(engine::World& world, const std::string& team) {
    std::vector<CharacterStats*> out;
    for (auto* stats : world.FindComponents<CharacterStats>()) {
        auto* ai = stats->GetComponent<AICard>();
        // Drag previews and towers carry the team name as well, so both are filtered out to leave
        // deployed units. Stats without an AICard are skipped too, which is why a group's carrier
        // is not counted.
        if (stats->MyTeam == team && ai != nullptr && !ai->isDrag && !ai->isTower) out.push_back(stats);
    }
    return out;
}

// A training battle: one offline client, the master of team "Player".
struct CardDeploy : ::testing::Test {
    // Declaration order matters: the world is built from the folder's settings, and the scope is
    // destroyed before the world it refers to.
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld m{world};
    engine::World::Scope scope{world};
    MainController* controller = nullptr;

    void SetUp() override {
        m.EnterOfflineRoom();
        m.data->TranningMode = true;
        m.data->User = Deck(kMe);
        // A list of one element that shares its pointer with data->User, so changes to the user
        // show through both.
        m.data->mListPlayerinBattle = std::make_shared<std::vector<std::shared_ptr<UserGameKV>>>(1, m.data->User);
        controller = MainController::instance(world);
        controller->myUser = m.data->User;
        auto& match = m.Match();
        match.soket = {1, 2, 3, 4, 1, 2, 3, 4};
        match.card_int = {1, 2, 3, 4};
        m.StepFor(2.1f);
        // The hand is written again because the battle has run for 2.1 seconds since the first
        // time. Tests thus start from a known hand and a full 10 elixir.
        match.soket = {1, 2, 3, 4, 1, 2, 3, 4};
        match.card_int = {1, 2, 3, 4};
        match.elixir = 10.0f;
        int id = 1;
        // Slots 1 to 4 receive cards 1 to 4, so in these tests the slot number is also the card id
        // and its price: slot 2 holds card 2 and costs 2.
        for (auto* slot : {&match.card1, &match.card2, &match.card3, &match.card4}) {
            (*slot)->GetComponent<CardInfo>()->SetCard(id++, 0);
        }
        m.StepFor(0.1f);
    }

    // Presses hand slot `slot` with the pointer over `at` and moves there for a few frames.
    void Drag(int slot, const glm::vec3& at) {
        // The pointer is moved and one step is run before the press, so the press already finds it
        // over the target. The second move and the 0.1 seconds after the press let the preview
        // follow to that point.
        PointAt(world, at);
        m.Step();
        gerenciar_jogo1& match = m.Match();
        switch (slot) {
            case 1: match.carta1(); break;
            case 2: match.carta2(); break;
            case 3: match.carta3(); break;
            case 4: match.carta4(); break;
            // Leaves only this helper; tests therefore assert IsDrag or isWrongplace afterwards
            // before they rely on the drag.
            default: FAIL() << "no hand slot " << slot;
        }
        PointAt(world, at);
        m.StepFor(0.1f);
    }
};

TEST_F(CardDeploy, ADropOnOwnGroundSpawnsTheCardThereAndPaysIt) {
    Drag(2, {2.0f, 0.0f, -6.0f});
    ASSERT_TRUE(controller->IsDrag());
    EXPECT_EQ(controller->checando, 2);
    auto* preview = controller->building.Get();
    EXPECT_TRUE(preview->GetComponent<AICard>()->isDrag);
    EXPECT_NE(preview->GetComponent<CollisionCheck>(), nullptr);
    // The preview's own collider is off during the drag, while its CollisionCheck is present.
    EXPECT_FALSE(preview->GetComponent<engine::Collider>()->Enabled());
    EXPECT_NEAR(controller->PosFloor.x, 2.0f, 1e-3f);
    EXPECT_NEAR(controller->PosFloor.z, -6.0f, 1e-3f);
    // Compares the text from the first line break on, so the line before it is not tested. The
    // level 3 comes from Deck. Without a line break, find gives npos and substr throws.
    EXPECT_EQ(MatchTestWorld::Text(controller->InfoSpawn).substr(MatchTestWorld::Text(controller->InfoSpawn).find('\n')),
              "\nlvl. 3");

    controller->soltar();
    EXPECT_FALSE(controller->IsDrag());
    // Card 2 costs 2, so 10 falls to 8. This is read straight after the drop, before another step
    // can change the elixir; the unit itself is looked for only after 0.2 seconds.
    EXPECT_NEAR(m.Match().elixir, 8.0f, 1e-3f);
    m.StepFor(0.2f);
    EXPECT_EQ(controller->checando, 1);
    auto units = Units(world, "Player");
    ASSERT_EQ(units.size(), 1u);
    // The name is built from the team, the unit path and a running index for the team, which
    // starts at 0.
    EXPECT_EQ(units[0]->GetEntity().Name(), "Player_p1_hero2_pindex0");
    EXPECT_EQ(units[0]->GetComponent<AICard>()->OwnerId(), kMe);
    glm::vec3 at = units[0]->GetComponent<CharacterControl>()->PosSpawn;
    EXPECT_NEAR(at.x, 2.0f, 1e-3f);
    EXPECT_NEAR(at.z, -6.0f, 1e-3f);
    // The preview is never a unit of the registry; the spawned unit is.
    const auto& registry = m.Match().AllRoleInBattle;
    // Matches by entity address and wants exactly one hit, so a unit that is missing from the
    // registry or entered twice fails alike.
    EXPECT_EQ(std::count_if(registry.begin(), registry.end(),
                            [&](const auto& e) { return e.Get() == &units[0]->GetEntity(); }),
              1);
    EXPECT_EQ(m.data->User->Base.TutorStep, 1);
}

TEST_F(CardDeploy, DropsOverForbiddenGroundOrTheCardPanelSpawnNothingAndCostNothing) {
    struct Case {
        const char* what;
        glm::vec3 at;
        bool overPanel;
    };
    // The first three places are refused for their ground. The last is the very point that the
    // previous test deploys on, so only the panel flag can be the reason for that refusal.
    const Case cases[] = {
        {"the river", {0.0f, 0.0f, 0.0f}, false},
        {"the opponent's half", {0.0f, 0.0f, 7.0f}, false},
        {"an own side tower", {-5.0f, 0.0f, -11.0f}, false},
        {"the card panel", {2.0f, 0.0f, -6.0f}, true},
    };
    for (const auto& c : cases) {
        // Refilled for each case so that a payment shows by itself: card 1 costs 1, and a charged
        // drop would leave about 9.
        m.Match().elixir = 10.0f;
        Drag(1, c.at);
        ASSERT_TRUE(controller->IsDrag()) << c.what;
        // The panel flag is set by hand after the drag and taken back right after the drop; left
        // set, it would carry over into later drags.
        controller->OverCardUI = c.overPanel;
        controller->soltar();
        controller->OverCardUI = false;
        m.StepFor(0.2f);
        EXPECT_FALSE(controller->IsDrag()) << c.what;
        EXPECT_FALSE(controller->isWrongplace) << c.what;
        EXPECT_NEAR(m.Match().elixir, 10.0f, 1e-3f) << c.what;
        EXPECT_TRUE(Units(world, "Player").empty()) << c.what;
        // The card stands in its slot again.
        EXPECT_TRUE(m.Match().card1->GetComponent<engine::ui::Image>()->Enabled()) << c.what;
    }
}

// Uses the point on the opponent's half that the previous test sees refused. isWrongplace is
// asserted first, which proves that BoQuaOverlap overrides a refusal that was really in force. The
// drop also clears isWrongplace.
TEST_F(CardDeploy, ACardThatIgnoresTheAreasIsDeployedOverThem) {
    Drag(1, {0.0f, 0.0f, 7.0f});
    ASSERT_TRUE(controller->isWrongplace);
    controller->BoQuaOverlap = true;
    controller->soltar();
    m.StepFor(0.1f);
    EXPECT_EQ(Units(world, "Player").size(), 1u);
    EXPECT_FALSE(controller->isWrongplace);
}

// Forbids decides from the area's name and the team alone, so no world is needed. River, tower and
// wall names bind both teams, while a half's lock binds just the other side: areaEnemyLockFull
// stops "Player" and lets "Enemy" in, and areaPlayerLockEnd does the reverse.
TEST(ForbiddenAreas, EachTeamIsKeptOffTheRiverTheTowersAndTheOtherHalf) {
    struct Case {
        const char* area;
        bool player, enemy;
    };
    const Case cases[] = {
        {"areaRiverLock1", true, true},     {"enemyMain", true, true},           {"PlayerLeft", true, true},
        {"areaEnemyLockFull", true, false}, {"areaPlayerLockEnd", false, true},  {"walllock", true, true},
        {"Ground", false, false},           {"areaEnemyLockLeft", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colidir_over::Forbids(c.area, "Player"), c.player) << c.area;
        EXPECT_EQ(colidir_over::Forbids(c.area, "Enemy"), c.enemy) << c.area;
    }
}

TEST_F(CardDeploy, LeavingOneForbiddenAreaClearsTheFlagWhileOverAnother) {
    // A failed EXPECT does not stop the test, so the lambda may return null. The ASSERT_TRUE on
    // the three pointers ends the test before one of them is used.
    auto area = [&](const char* name) {
        engine::Entity* object = world.Find(name);
        auto* hover = object != nullptr ? object->GetComponent<colidir_over>() : nullptr;
        EXPECT_NE(hover, nullptr) << name;
        return hover;
    };
    auto *tower = area("PlayerLeft"), *river = area("areaRiverLock");
    auto* ownHalf = &world.CreateEntity("areaPlayerLockLeft").AddComponent<colidir_over>();
    ASSERT_TRUE(tower && river && ownHalf);
    tower->OnPointerEnter();
    // Two areas are entered but just one is left. isWrongplace is a single flag on the controller
    // and not a count of entered areas, so the river's exit clears it while the tower has had no
    // exit.
    river->OnPointerEnter();
    river->OnPointerExit();
    EXPECT_FALSE(controller->isWrongplace);
    // A name that forbids nothing to this team leaves the flag as it is.
    controller->isWrongplace = true;
    ownHalf->OnPointerExit();
    EXPECT_TRUE(controller->isWrongplace);
}

// ---- two clients in one room ----

void RegisterTestUnits(engine::World& world) {
    // A group card with three member points, of card 7's unit.
    world.GetTemplates().Register("Heroes/group3", [](engine::Entity& root) {
        root.AddComponent<engine::realtime::RoomView>();
        auto& carrier = root.AddComponent<spawnCround>();
        carrier.CharacterPath = "p1_hero7";
        for (int i = 0; i < 3; ++i) {
            auto& point = root.GetWorld().CreateEntity("p" + std::to_string(i), &root.GetTransform());
            // The z offset of 1 is what makes a turned carrier visible in the results; with 0 the
            // mirrored and the plain place would have the same z.
            point.GetTransform().SetLocalPosition({static_cast<float>(i), 0.0f, 1.0f});
            carrier.Pos.emplace_back(&point);
        }
    });
    // Card 26's carrier with 30 member points.
    world.GetTemplates().Register("Heroes/group26", [](engine::Entity& root) {
        root.AddComponent<engine::realtime::RoomView>();
        root.AddComponent<CharacterStats>().IDHero = 26;
        auto& carrier = root.AddComponent<spawnCround>();
        carrier.CharacterPath = "p1_hero7";
        // Thirty points are more than either tested level allows (24 and 10), so it is the owner's
        // level and not the number of points that limits the members.
        for (int i = 0; i < 30; ++i) {
            auto& point = root.GetWorld().CreateEntity("p" + std::to_string(i), &root.GetTransform());
            point.GetTransform().SetLocalPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
            carrier.Pos.emplace_back(&point);
        }
    });
}

// Two worlds joined in one room: client 0 is the master with user 100 on side "Player", client 1
// has user 101 on side "Enemy". Both start in a PvP battle.
struct TwoClients : ::testing::Test {
    test_support::RoomHarness rooms{2};
    std::unique_ptr<MatchTestWorld> master, other;

    void SetUp() override {
        ASSERT_TRUE(rooms.Connect(0));
        ASSERT_TRUE(rooms.Connect(1));
        for (int i = 0; i < 2; ++i) {
            engine::World::Scope scope(rooms.World(i));
            // The board is made before the room and marked to survive scene loads, so its view is
            // still there for the announcement and after the battle scene replaces the first one.
            // Both clients use the same scene view id, which lets a call sent on one reach its
            // counterpart.
            auto& board = rooms.World(i).CreateEntity("Board");
            board.AddComponent<engine::realtime::RoomView>().SetSceneViewId(50);
            board.AddComponent<test_support::Announcer>();
            rooms.World(i).DontDestroyOnLoad(board);
        }
        ASSERT_TRUE(rooms.CreateAndJoinAll("battle", {}));
        const char* teams[] = {"Player", "Enemy"};
        for (int i = 0; i < 2; ++i) {
            engine::World::Scope scope(rooms.World(i));
            rooms.Client(i).SetLocalProperties({{"Team", engine::realtime::RoomValue(std::string(teams[i]))}});
            InstallBattleRemoteCalls(rooms.Client(i));
            RegisterTestUnits(rooms.World(i));
            // Announces user 100 for client 0 and 101 for client 1, the same ids that the decks
            // get below. The master compares a spawn request's user with this announcement, so the
            // two must stay in step.
            rooms.World(i).Find("Board")->GetComponent<engine::realtime::RoomView>()->Rpc(
                "Announce", engine::realtime::RpcTarget::AllBuffered, {engine::realtime::RoomValue(100 + i)});
        }
        master = std::make_unique<MatchTestWorld>(rooms.World(0), "gameplay1PVP");
        other = std::make_unique<MatchTestWorld>(rooms.World(1), "gameplay1PVP");
        auto users = std::make_shared<std::vector<std::shared_ptr<UserGameKV>>>();
        for (int i = 0; i < 2; ++i) {
            engine::World::Scope scope(rooms.World(i));
            // Deck also fills SaveData's container, so it is called under both scopes. Clearing
            // first keeps the list at two users instead of four; the pair from the last pass is
            // the one both clients share.
            users->clear();
            users->push_back(Deck(100, 20));
            users->push_back(Deck(101, 1));
        }
        for (auto* client : {master.get(), other.get()}) {
            client->data->PlayPvP = true;
            client->data->mListPlayerinBattle = users;
        }
        master->data->User = (*users)[0];
        other->data->User = (*users)[1];
        other->data->MyTeam = "Enemy";
        for (int i = 0; i < 10; ++i) rooms.StepAll();
    }
    MainController& Controller(int i) { return *MainController::instance(rooms.World(i)); }
    std::vector<std::string> Names(int i, const std::string& team) {
        std::vector<std::string> names;
        for (auto* unit : Units(rooms.World(i), team)) names.push_back(unit->GetEntity().Name());
        // Sorted so that comparisons do not depend on the order in which the world lists its
        // components.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(TwoClients, AnotherClientsDropIsCreatedByTheMasterForItsOwnSideOnly) {
    {
        engine::World::Scope scope(rooms.World(1));
        Controller(1).myUser = other->data->User;
        // Sets by hand what a drag would have left on the controller: a preview, the chosen unit
        // and a floor point on the "Enemy" half. The mouse-up then sends the one drop that is
        // expected to succeed.
        Controller(1).building = &rooms.World(1).CreateEntity("preview");
        Controller(1).ObjSelect = "p1_hero3";
        Controller(1).PosFloor = {1.0f, 0.0f, 6.0f};
        Controller(1).PutObject_mouseup();
        // What a hostile client could ask: the other side (its property now naming it, though it
        // sat down as "Enemy"), another user, a path that is no unit.
        rooms.Client(1).SetLocalProperties({{"Team", engine::realtime::RoomValue(std::string("Player"))}});
        auto* view = Controller(1).GetComponent<engine::realtime::RoomView>();
        // Of these three requests, the first has the wrong side, the second the wrong user and the
        // third the wrong path, with the rest in order. Each refusal can therefore be matched to
        // its own log line below.
        view->Rpc("SpawnPlayer", engine::realtime::RpcTarget::MasterClient,
                  {std::int32_t{101}, std::string("p1_hero3"), glm::vec3(0.0f)});
        view->Rpc("SpawnEnemy", engine::realtime::RpcTarget::MasterClient,
                  {std::int32_t{100}, std::string("p1_hero3"), glm::vec3(0.0f)});
        view->Rpc("SpawnEnemy", engine::realtime::RpcTarget::MasterClient,
                  {std::int32_t{101}, std::string("../Battle/AIAutoSpawnPrefabs"), glm::vec3(0.0f)});
    }
    for (int i = 0; i < 30; ++i) rooms.StepAll();
    EXPECT_EQ(other->Match().EnemyCount, 1);  // copied from the unit data
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Names(i, "Enemy"), std::vector<std::string>{"Enemy_p1_hero3_eindex0"}) << i;
        EXPECT_TRUE(Names(i, "Player").empty()) << i;
    }
    EXPECT_EQ(master->Match().EnemyCount, 1);
    EXPECT_TRUE(rooms.Logged(0, "does not play for team Player"));
    EXPECT_TRUE(rooms.Logged(0, "user 100 is not the one it announced"));
    EXPECT_TRUE(rooms.Logged(0, "is no unit"));
}

// What a hostile client could ask of the master with its own side, user and card: a place that is
// no number, far off the field or on the other half, and more cards than its elixir pays for.
TEST_F(TwoClients, TheMasterRefusesAnotherClientsSpawnOffItsAreaOrBeyondItsElixir) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    {
        engine::World::Scope scope(rooms.World(1));
        auto* view = Controller(1).GetComponent<engine::realtime::RoomView>();
        // The four places are not a number, far outside the field, on the "Player" half, and near
        // the river at the middle. Comparisons with NaN are false, so a range test must be written
        // to accept what is inside and not to reject what is outside.
        for (const glm::vec3& at : {glm::vec3(nan, 0.0f, nan), glm::vec3(1e30f, 0.0f, 1e30f), glm::vec3(1.0f, 0.0f, -6.0f),
                                    glm::vec3(0.0f, 0.0f, 0.5f)}) {
            view->Rpc("SpawnEnemy", engine::realtime::RpcTarget::MasterClient,
                      {std::int32_t{101}, std::string("p1_hero3"), at});
        }
    }
    for (int i = 0; i < 30; ++i) rooms.StepAll();
    EXPECT_TRUE(Names(0, "Enemy").empty());
    {
        // Ten cards of 3 elixir at once, with the 5 of the start.
        engine::World::Scope scope(rooms.World(1));
        auto* view = Controller(1).GetComponent<engine::realtime::RoomView>();
        for (int i = 0; i < 10; ++i) {
            view->Rpc("SpawnEnemy", engine::realtime::RpcTarget::MasterClient,
                      {std::int32_t{101}, std::string("p1_hero3"), glm::vec3(1.0f, 0.0f, 6.0f)});
        }
    }
    for (int i = 0; i < 30; ++i) rooms.StepAll();
    // 5 elixir plus 1 of slack is 6, which pays for two cards of 3; a third would need 9. The four
    // refused places before cannot have been charged, or nothing would be left for these two.
    EXPECT_EQ(Names(0, "Enemy").size(), 2u) << "5 elixir and one of slack pay for two";
    const auto& log = rooms.Log(0);
    auto count = [&](const std::string& part) {
        return std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    // Four refused places leave a single line, and so do the eight cards that could not be paid:
    // repeats of the same kind are not logged again.
    EXPECT_EQ(count("is not open to team Enemy"), 1) << "one line for each kind of refusal";
    EXPECT_EQ(count("'p1_hero3' costs 3 and user 101 has"), 1);
    // Its elixir comes back as its own client's does: a card later is paid again.
    for (int i = 0; i < 50 * 20; ++i) rooms.StepAll();
    {
        engine::World::Scope scope(rooms.World(1));
        Controller(1).GetComponent<engine::realtime::RoomView>()->Rpc(
            "SpawnEnemy", engine::realtime::RpcTarget::MasterClient,
            {std::int32_t{101}, std::string("p1_hero3"), glm::vec3(1.0f, 0.0f, 6.0f)});
    }
    for (int i = 0; i < 30; ++i) rooms.StepAll();
    EXPECT_EQ(Names(0, "Enemy").size(), 3u);
}

TEST_F(TwoClients, AGroupCardSpawnsItsMembersInPointOrderAndGoes) {
    engine::World::Scope scope(rooms.World(0));
    std::int32_t carrier = Controller(0).SpawnPlayer(100, "group3", {0.0f, 0.0f, -5.0f});
    // SpawnPlayer returns the carrier's view id, and 0 would mean that nothing was spawned. The id
    // is used below to show that the carrier is gone on both clients.
    ASSERT_NE(carrier, 0);
    std::int32_t red = Controller(0).SpawnEnemy(101, "group3", {0.0f, 0.0f, 5.0f});
    for (int i = 0; i < 40; ++i) rooms.StepAll();
    // Member indices start at 1 here, whereas the unit of a single card got index 0.
    const std::vector<std::string> blue = {"Player_p1_hero7_pindex1", "Player_p1_hero7_pindex2",
                                           "Player_p1_hero7_pindex3"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Names(i, "Player"), blue) << i;
        EXPECT_EQ(rooms.Client(i).FindView(carrier), nullptr) << i;
        EXPECT_EQ(rooms.Client(i).FindView(red), nullptr) << i;
    }
    // The red carrier is turned round: its members stand mirrored.
    for (auto* unit : Units(rooms.World(0), "Enemy")) {
        // The carrier stands at z = 5 and its points lie 1 ahead: turned round, this gives 5 - 1 =
        // 4, while an unturned carrier would give 6.
        EXPECT_NEAR(unit->GetComponent<CharacterControl>()->PosSpawn.z, 4.0f, 1e-3f) << unit->GetEntity().Name();
    }
    EXPECT_EQ(Units(rooms.World(0), "Enemy").size(), 3u);
    const auto& registry = master->Match().AllRoleInBattle;
    // Empty references are passed over, but a live entry must have an AICard because it is read
    // without a check. Three members a side make 6; carriers do not count.
    EXPECT_EQ(std::count_if(registry.begin(), registry.end(),
                            [](const auto& e) { return e && !e->template GetComponent<AICard>()->isTower; }),
              6);
}

TEST_F(TwoClients, CardTwentySixSpawnsAsManyMembersAsItsOwnersLevelAllows) {
    engine::World::Scope scope(rooms.World(0));
    Controller(0).SpawnPlayer(100, "group26", {0.0f, 0.0f, -5.0f});  // level 20: 24
    Controller(0).SpawnEnemy(101, "group26", {0.0f, 0.0f, 5.0f});    // level 1: 10
    for (int i = 0; i < 150; ++i) rooms.StepAll();
    // Counted in the world of client 1, which is not the master, so the members must also have
    // arrived over the room.
    EXPECT_EQ(Units(rooms.World(1), "Player").size(), 24u);
    EXPECT_EQ(Units(rooms.World(1), "Enemy").size(), 10u);
}

TEST_F(TwoClients, AGroupCardWhoseMasterLeavesStopsAndItsCarrierStays) {
    std::int32_t carrier = 0;
    {
        engine::World::Scope scope(rooms.World(0));
        carrier = Controller(0).SpawnPlayer(100, "group3", {0.0f, 0.0f, -5.0f});
    }
    // Waits until client 1 knows the carrier, then lets the master go at once, while members are
    // still to come.
    ASSERT_TRUE(rooms.StepUntil([&] { return rooms.Client(1).FindView(carrier) != nullptr; }));
    {
        engine::World::Scope scope(rooms.World(0));
        rooms.Client(0).LeaveRoom();
    }
    for (int i = 0; i < 40; ++i) rooms.StepAll();
    EXPECT_TRUE(rooms.Client(1).IsMasterClient());
    EXPECT_NE(rooms.Client(1).FindView(carrier), nullptr);
    // Client 1 becomes master but does not carry on the spawning, so fewer than the three members
    // exist; none at all would pass too.
    EXPECT_LT(Units(rooms.World(1), "Player").size(), 3u);
}

}  // namespace
