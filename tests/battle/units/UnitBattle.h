#pragma once

#include "../MatchTestWorld.h"

#include "battle/units/AICard.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "model/records/CardBase.h"
#include "model/records/UserRoleKV.h"
#include "model/stores/SaveData.h"
#include "model/ui/GuiSetup.h"
#include "platform/realtime/RoomView.h"
#include "platform/storage/Resources.h"
#include "support/RoomHarness.h"

#include <memory>
#include <vector>

// The card database of resources/, as every client of a battle loads it.
inline void LoadCardDatabase(engine::World& world) {
    engine::World::Scope scope(world);
    auto text = engine::Resources::LoadText(world, "Config/cardbase");
    ASSERT_TRUE(text.has_value());
    SaveData::actorBaseContainer() = SaveData::LoadActorBaseXML(text->text);
    ASSERT_TRUE(SaveData::actorBaseContainer());
}

// A participant who owns every card of the database at level `level`, with the card's values.
inline std::shared_ptr<Zentrik::Common::GameLogic::UserGameKV> Participant(engine::World& world, int id,
                                                                           const std::string& team, int level = 1,
                                                                           int online = 1) {
    engine::World::Scope scope(world);
    auto user = std::make_shared<Zentrik::Common::GameLogic::UserGameKV>();
    user->SetId(id);
    user->Base.NickName = "P" + std::to_string(id);
    user->Base.Team = team;
    user->Base.Level = level;
    user->Base.Online = online;
    user->UserRoles = std::make_shared<std::vector<std::shared_ptr<Zentrik::Common::GameLogic::UserRoleKV>>>();
    for (const auto& card : SaveData::actorBaseContainer()->actors) {
        auto role = std::make_shared<Zentrik::Common::GameLogic::UserRoleKV>();
        role->Base.RoleId = card->id;
        role->Base.Level = level;
        role->Attrib.MaxHP = card->hitPoint;
        role->Attrib.Damage = card->damage;
        role->Attrib.MoveSpeed = card->moveSpeed;
        role->Attrib.HitSpeed = card->hitSpeed;
        role->Attrib.Range = card->range;
        role->Attrib.DelayAttack = card->delayAttack;
        role->Attrib.SpawnTime = card->spawnTime;
        role->Attrib.ShieldHitPoint = card->ShieldHitPoint;
        role->Attrib.DeathDamage = card->DeathDamage;
        user->UserRoles->push_back(role);
    }
    return user;
}

// The skill test scene of `card` in the offline room of one that the menu's skill test enters: the
// card database loaded, the own user 1 of team "Player" and the other participant 2 of "Enemy".
inline void EnterSkillTestScene(engine::World& world, MatchTestWorld& match, int card,
                                std::vector<std::shared_ptr<Zentrik::Common::GameLogic::UserGameKV>>& users) {
    LoadCardDatabase(world);
    engine::World::Scope scope(world);
    match.data->bTestSkill = true;
    match.data->TranningMode = true;
    match.data->idRoleTest = card;
    for (int id : {1, 2}) {
        auto user = std::make_shared<Zentrik::Common::GameLogic::UserGameKV>();
        user->SetId(id);
        user->Base.Team = id == 1 ? "Player" : "Enemy";
        users.push_back(user);
    }
    match.data->User = users[0];
    match.data->mListPlayerinBattle =
        std::make_shared<std::vector<std::shared_ptr<Zentrik::Common::GameLogic::UserGameKV>>>(users);
    match.EnterOfflineRoom();
}

// A client as the runner makes it (the client installed, then the shared UI) with the card
// database, and its client state, whose game-server client is `server`. The caller holds no scope.
inline DataManager& MakeUnitClient(engine::World& world,
                                   const std::shared_ptr<testing_support::RecordingGameServerClient>& server) {
    LoadCardDatabase(world);
    ClientOptions options;
    options.gameServer = server;
    options.gui = true;
    InstallClient(world, options);
    return *DataManager::Instance(world);
}

// A battle of `clients` Worlds in one room, each made as the runner makes it (the client installed,
// then the shared UI) with the card database and both participants set before the
// battle scene loads. Client 0 is the master and plays team "Player", the others "Enemy";
// participant 1 plays "Player", participant 2 "Enemy"; client i's user is participant 1 + (i > 0).
struct UnitBattle {
    explicit UnitBattle(int clients = 2, const char* scene = "gameplay1PVP", int level = 1) : rooms(clients) {
        for (int i = 0; i < clients; ++i) EXPECT_TRUE(rooms.Connect(i));
        EXPECT_TRUE(rooms.CreateAndJoinAll("battle", {}));
        for (int i = 0; i < clients; ++i) {
            engine::World& world = rooms.World(i);
            DataManager& data = MakeUnitClient(world, server);
            engine::World::Scope scope(world);
            data.PlayPvP = true;
            data.mListPlayerinBattle = std::make_shared<std::vector<std::shared_ptr<Zentrik::Common::GameLogic::UserGameKV>>>(
                std::vector{Participant(world, 1, "Player", level), Participant(world, 2, "Enemy", level)});
            data.User = (*data.mListPlayerinBattle)[i == 0 ? 0 : 1];
            data.MyTeam = i == 0 ? "Player" : "Enemy";
            datas.push_back(&data);
            world.GetScenes().LoadScene(scene);
        }
        Step();  // the scenes load
        Step();  // their first frame
    }

    gerenciar_jogo1& Match(int i = 0) { return *gerenciar_jogo1::GamePlay(rooms.World(i)); }
    void Step() { rooms.StepAll(); }
    void StepFor(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += test_support::RoomHarness::kFrame) rooms.StepAll();
    }
    bool StepUntil(const std::function<bool()>& done, int rounds = 2000) { return rooms.StepUntil(done, rounds); }

    // The master creates a unit and the battle runs until every client has it.
    std::int32_t Spawn(const std::string& team, std::int32_t owner, int card, const glm::vec3& at) {
        std::int32_t id = 0;
        {
            engine::World::Scope scope(rooms.World(0));
            id = MainController::instance(rooms.World(0))->Spawn(team, owner, "p1_hero" + std::to_string(card), at);
        }
        EXPECT_NE(id, 0);
        EXPECT_TRUE(StepUntil([&] {
            for (int i = 0; i < rooms.Size(); ++i) {
                if (Unit(i, id) == nullptr) return false;
            }
            return true;
        }));
        return id;
    }
    // The unit's object on client i, or null once it is gone.
    engine::Entity* Unit(int i, std::int32_t viewId) {
        auto* view = rooms.Client(i).FindView(viewId);
        return view != nullptr && !view->GetEntity().IsDestroyed() ? &view->GetEntity() : nullptr;
    }
    CharacterStats* Stats(int i, std::int32_t viewId) {
        engine::Entity* unit = Unit(i, viewId);
        return unit != nullptr ? unit->GetComponent<CharacterStats>() : nullptr;
    }
    // Steps until the unit's AI has started on the master.
    void Activate(std::int32_t viewId) {
        EXPECT_TRUE(StepUntil([&] {
            engine::Entity* unit = Unit(0, viewId);
            return unit != nullptr && unit->GetComponent<AICard>()->StartAI;
        }));
    }
    // A remote call through the unit's view, sent by client `from`.
    void Call(int from, std::int32_t viewId, const std::string& method, engine::realtime::RpcTarget target,
              engine::realtime::RoomValues args) {
        engine::World::Scope scope(rooms.World(from));
        EXPECT_TRUE(rooms.Client(from).Rpc(viewId, method, target, std::move(args)));
    }

    test_support::RoomHarness rooms;
    std::shared_ptr<testing_support::RecordingGameServerClient> server =
        std::make_shared<testing_support::RecordingGameServerClient>();
    std::vector<DataManager*> datas;
};
