#pragma once

#include "UnitBattle.h"

#include "battle/entry/BattleEntry.h"
#include "battle/BattleRemoteCalls.h"
#include "battle/units/NetwotkSync.h"
#include "platform/core/CallTable.h"
#include "support/RoomAnnouncer.h"

#include <string>

// Counts the "ApplayDamage" calls that reach a unit's object on one client.
class DamageCalls : public engine::Component {
public:
    DamageCalls() = default;
    DamageCalls(const DamageCalls&) = default;
    int Count = 0;
    void ApplayDamage(std::int32_t, glm::vec3, std::string, bool) { ++Count; }
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<DamageCalls>().Add("ApplayDamage", &DamageCalls::ApplayDamage);
        return &table;
    }
};

// A battle of `clients` with a "Player" hero of participant 1 and an "Enemy" unit of participant 2,
// both started and standing still, 17 apart in the middle of the arena, out of reach of each other
// and of the towers.
struct UnitAttackBattle {
    explicit UnitAttackBattle(int clients = 2, int heroCard = 1, int foeCard = 1) : battle(clients) {
        hero = battle.Spawn("Player", 1, heroCard, {-8, 0, -3});
        foe = battle.Spawn("Enemy", 2, foeCard, {8, 0, 3});
        battle.Activate(hero);
        battle.Activate(foe);
        for (std::int32_t id : {hero, foe}) Stats(id).isMover = false;
        const int last = battle.rooms.Size() - 1;
        battle.StepUntil([&] { return battle.Stats(last, hero) && battle.Stats(last, foe); });
    }

    engine::World& Master() { return battle.rooms.World(0); }
    engine::Entity& Unit(std::int32_t id, int client = 0) { return *battle.Unit(client, id); }
    CharacterStats& Stats(std::int32_t id, int client = 0) { return *battle.Stats(client, id); }
    CharacterControl& Control(std::int32_t id, int client = 0) {
        return *Unit(id, client).GetComponent<CharacterControl>();
    }
    DamageCalls& CountCalls(std::int32_t id, int client = 0) {
        engine::World::Scope scope(battle.rooms.World(client));
        return Unit(id, client).AddComponent<DamageCalls>();
    }
    // Each participant announces its user id (client 0 is participant 1, the others 2).
    void Announce() {
        for (int i = 0; i < battle.rooms.Size(); ++i) {
            engine::World::Scope scope(battle.rooms.World(i));
            auto& board = battle.rooms.World(i).CreateEntity("Board");
            board.AddComponent<engine::realtime::RoomView>().SetSceneViewId(900);
            board.AddComponent<test_support::Announcer>();
        }
        for (int i = 0; i < battle.rooms.Size(); ++i) {
            battle.Call(i, 900, "Announce", engine::realtime::RpcTarget::AllBuffered,
                        {engine::realtime::RoomValue(i == 0 ? 1 : 2)});
        }
        battle.StepFor(0.1f);
    }

    UnitBattle battle;
    std::int32_t hero = 0;
    std::int32_t foe = 0;
};
