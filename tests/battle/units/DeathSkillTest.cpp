#include "UnitBattle.h"

#include "platform/core/Templates.h"

#include <algorithm>

namespace {

using engine::realtime::RpcTarget;

std::size_t Count(const std::vector<std::string>& log, std::string_view part) {
    return static_cast<std::size_t>(
        std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

// A "Player" unit falls beside one enemy (1.5 away) and near another (5 away, beyond the bomb's 4).
// Its death skill, when it has one, is the skill table's timed bomb, given here on every client's
// copy whatever the unit's card ships with.
TEST(DeathSkill, TheOwnerLeavesTheDeathSkillWithTheDeathShareOfTheDamage) {
    struct Case {
        const char* what;
        bool hasDieSkill;
        bool prefab;
        bool bomb;
    };
    const Case cases[] = {
        {"a unit with its death skill", true, true, true},
        {"a template without the flag", false, true, false},
        {"the flag without a template", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitBattle battle;
        std::int32_t near = battle.Spawn("Enemy", 2, 3, {-8, 0, -1.5f});
        std::int32_t far = battle.Spawn("Enemy", 2, 3, {-3, 0, -3});
        for (std::int32_t id : {near, far}) {
            battle.Activate(id);
            auto* stats = battle.Stats(0, id);
            stats->isMover = false;
            stats->Damage = 0;
            stats->HP = stats->MaxHP = 1000;
            stats->ShieldHitPoint = 0;
        }
        std::int32_t unit = battle.Spawn("Player", 1, 3, {-8, 0, -3});
        for (int i = 0; i < 2; ++i) {
            engine::World::Scope scope(battle.rooms.World(i));
            auto* stats = battle.Stats(i, unit);
            stats->hasDieSkill = c.hasDieSkill;
            stats->DieSkillPrefab = c.prefab ? battle.rooms.World(i).GetTemplates().Load("Bullet/time_bomb") : nullptr;
            stats->ListTagTarget.clear();  // it must not strike first
        }
        battle.Activate(unit);
        auto* stats = battle.Stats(0, unit);
        stats->ListTagTarget.clear();
        stats->Damage = 200;
        stats->PhanTramDmgTuyetKy2 = 55;  // the death share: 110 of 200
        stats->ShieldHitPoint = 0;
        battle.Call(0, unit, "ApplayDamage", RpcTarget::All, {std::int32_t{100000}, glm::vec3(0.0f), std::string("x"), false});
        ASSERT_TRUE(battle.StepUntil([&] { return battle.Unit(0, unit) == nullptr && battle.Unit(1, unit) == nullptr; }));
        battle.StepFor(3.0f);  // the bomb's two seconds, and the stream
        EXPECT_EQ(Count(battle.rooms.Log(0), "Die skill"), c.bomb ? 1u : 0u);
        EXPECT_EQ(Count(battle.rooms.Log(1), "Die skill"), 0u);  // only the owner leaves it
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(battle.Stats(i, near)->HP, c.bomb ? 890 : 1000);
            EXPECT_EQ(battle.Stats(i, far)->HP, 1000);
            const std::string nearName = battle.Unit(i, near)->Name();
            EXPECT_EQ(Count(battle.rooms.Log(i), "obj hit bomb " + nearName), c.bomb ? 1u : 0u);
        }
    }
}

}  // namespace
