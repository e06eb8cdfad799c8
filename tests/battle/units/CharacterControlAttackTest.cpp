#include "UnitAttackFixture.h"

#include "skills/ui/controlindector.h"

#include "platform/anim/Animator.h"

namespace {

using engine::realtime::RoomValue;
using engine::realtime::RpcTarget;

// Effect templates named as the buffs they stand for.
engine::Entity* BuffTemplate(engine::World& world, const std::string& name) {
    std::string path = "Buffs/" + name;
    if (!world.GetTemplates().Has(path)) world.GetTemplates().Register(path, [](engine::Entity&) {});
    return world.GetTemplates().Load(path);
}

int ShotsIn(engine::World& world, std::string_view path) {
    int n = 0;
    for (auto* view : world.FindComponents<engine::realtime::RoomView>()) n += view->Path() == path ? 1 : 0;
    return n;
}

// What one attack, skill object, buff or heal does to the foe's HP, through the real shots.
TEST(UnitAttack, DamageOfAttacksSkillsBuffsAndHeals) {
    enum class Act { Attack1, Attack2, Skill1, Skill2, OneTimeHeal, HealEverySecond };
    struct Case {
        const char* name;
        Act act;
        std::int32_t damage;
        std::int32_t percent;  // PhanTramDmgTuyetKy2
        std::int32_t shield;
        float cut;  // "giam50satthuong" value, 0 for none
        std::int32_t maxHp;
        std::int32_t change;
    };
    const Case cases[] = {
        {"basic attack", Act::Attack1, 101, 0, 0, 0, 1000, -101},
        {"second attack: half again", Act::Attack2, 101, 0, 0, 0, 1000, -151},
        {"first skill object", Act::Skill1, 101, 150, 0, 0, 1000, -101},
        {"second skill object: its percentage", Act::Skill2, 200, 150, 0, 0, 1000, -300},
        {"shield", Act::Attack1, 100, 0, 10, 0, 1000, -90},
        {"damage cut before the shield", Act::Attack1, 10, 0, 50, 90, 1000, -5},
        {"one-time heal of a quarter", Act::OneTimeHeal, 0, 0, 0, 0, 400, 100},
        {"heal every second for 1.5 s", Act::HealEverySecond, 0, 0, 0, 0, 555, 110},
    };
    UnitAttackBattle b;
    engine::World& master = b.Master();
    CharacterControl& hero = b.Control(b.hero);
    CharacterStats& heroStats = b.Stats(b.hero);
    CharacterStats& foe = b.Stats(b.foe);
    CharacterControl& foeControl = b.Control(b.foe);
    heroStats.ResourceSkill_1 = heroStats.ResourceSkill_2 = "Bullet/hit";
    hero.bPauseAnim = true;  // the clips stay still: only the calls below make objects
    hero.animator->SetEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        foe.MaxHP = c.maxHp;
        foe.HP = c.change > 0 ? 100 : c.maxHp;
        foe.ShieldHitPoint = c.shield;
        heroStats.Damage = c.damage;
        heroStats.PhanTramDmgTuyetKy2 = c.percent;
        const std::int32_t before = foe.HP;
        {
            engine::World::Scope scope(master);
            if (c.cut > 0) foeControl.SetBuff_Effect(BuffTemplate(master, "giam50satthuong"), 10.0f, c.cut, 0.0f);
            hero.TargetObj = &b.Unit(b.foe);
            hero.AttackDestination = b.Unit(b.foe).GetTransform().Position();
            switch (c.act) {
                case Act::Attack1:
                case Act::Attack2:
                    hero.StateCharacter = eState::AttackingBasic;
                    hero.Attack(c.act == Act::Attack1 ? 1 : 2);
                    break;
                case Act::Skill1:
                case Act::Skill2:
                    hero.SetAnimType(4);
                    hero.SpawnTuyetKy(c.act == Act::Skill1 ? 1 : 2);
                    break;
                case Act::OneTimeHeal:
                    foeControl.SetBuff_Effect(BuffTemplate(master, "BuffHealthOneTime"), 0.0f, 25.0f, 0.0f);
                    break;
                case Act::HealEverySecond:
                    foeControl.SetBuff_Effect(BuffTemplate(master, "buffhealth3s"), 1.5f, 0.0f, 0.0f);
                    break;
            }
        }
        b.battle.StepFor(0.1f);
        ASSERT_TRUE(b.battle.StepUntil([&] { return ShotsIn(master, "Bullet/hit") == 0; }));
        b.battle.StepFor(1.6f);
        EXPECT_EQ(foe.HP - before, c.change);
        engine::World::Scope scope(master);
        foeControl.ResetAllBuff();
        foeControl.TimeStartBuff = 0.0f;
        hero.SetAnimType(0);
    }
}

// Where attack and skill objects start, and what a self-aimed ultimate names.
TEST(UnitAttack, LaunchPointsAndTheSelfAimedUltimate) {
    UnitAttackBattle b;
    engine::World& master = b.Master();
    CharacterControl& hero = b.Control(b.hero);
    CharacterStats& stats = b.Stats(b.hero);
    engine::World::Scope scope(master);
    hero.AttackDestination = {1, 0, 2};
    hero.posActiveSkill = {3, 0, 4};
    const glm::vec3 start1 = stats.PosStartSkill_1->GetTransform().Position();
    const glm::vec3 start2 = stats.PosStartSkill_2->GetTransform().Position();
    struct Case {
        int index;
        launchPos kind;
        glm::vec3 at;
    };
    for (const Case& c : {Case{1, launchPos::_floor, {1, 0, 2}}, Case{1, launchPos::_skill1, start1},
                          Case{2, launchPos::_floor, {3, 0, 4}}, Case{2, launchPos::_skill2, start2},
                          Case{1, launchPos::player, {0, 0, 0}}, Case{2, launchPos::_skill1, {0, 0, 0}},
                          Case{3, launchPos::_floor, {0, 0, 0}}}) {
        stats.LauchPos1 = stats.LauchPos2 = c.kind;
        EXPECT_EQ(hero.LauchPos(c.index), c.at) << c.index << " " << static_cast<int>(c.kind);
    }

    // A self-aimed ultimate names the caster and aims at its own place; any other index makes nothing.
    master.GetTemplates().Register("Bullet/probe", [](engine::Entity&) {});
    for (int i = 1; i < b.battle.rooms.Size(); ++i) {
        b.battle.rooms.World(i).GetTemplates().Register("Bullet/probe", [](engine::Entity&) {});
    }
    stats.ResourceSkill_1 = "Bullet/probe";
    stats.Targetdes2 = targetDes::_MySelf;
    stats.LauchPos1 = launchPos::_floor;
    hero.TargetObj = &b.Unit(b.foe);
    hero.SetAnimType(4);
    const glm::vec3 own = b.Unit(b.hero).GetTransform().Position();
    hero.SpawnTuyetKy(1);
    hero.SpawnTuyetKy(3);
    hero.SetAnimType(0);
    hero.SpawnTuyetKy(1);  // not casting: nothing
    b.battle.StepFor(0.1f);
    std::vector<engine::realtime::RoomView*> probes;
    for (auto* view : master.FindComponents<engine::realtime::RoomView>()) {
        if (view->Path() == "Bullet/probe") probes.push_back(view);
    }
    ASSERT_EQ(probes.size(), 1u);
    auto data = AttackInstantiationData::Read(probes[0]->InstantiationData());
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->TargetName, b.Unit(b.hero).Name());
    EXPECT_EQ(data->CasterName, b.Unit(b.hero).Name());
    EXPECT_EQ(data->AimPoint, own);
    EXPECT_EQ(data->OwnerId, 1);
    EXPECT_EQ(data->CasterTeam, "Player");
}

// A cast goes to the master, which starts it on every client; an end of action within 0.6 s of the
// start keeps the skill going; a skill's HP cost is paid once per end of action in a room of three.
TEST(UnitAttack, TheUltimateStartsEverywhereAndItsCostIsPaidOnce) {
    UnitAttackBattle b(3);
    CharacterControl& hero = b.Control(b.hero);
    CharacterStats& stats = b.Stats(b.hero);
    stats.HpLostWhenActiveSkill = 50;
    stats.ResourceSkill_1.clear();  // the cast's own object is not under test
    hero.TargetObj = &b.Unit(b.foe);
    hero.skillControl = nullptr;  // without an aim indicator the cast aims at the target
    const std::int32_t hp = stats.HP;
    {
        engine::World::Scope scope(b.Master());
        hero.SendReadyTuyetKy();
    }
    ASSERT_TRUE(b.battle.StepUntil([&] { return hero.StateCharacter == eState::AttackingSkill; }));
    const glm::vec3 aimed = b.Unit(b.foe).GetTransform().Position();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.Control(b.hero, i).posActiveSkill, aimed) << i;
    EXPECT_EQ(hero.AnimType(), 4);
    EXPECT_TRUE(hero.bWaitForSkill);

    // Every client's clip ends the action; the cost is asked for by the owner only.
    for (int i = 0; i < 3; ++i) {
        engine::World::Scope scope(b.battle.rooms.World(i));
        b.Control(b.hero, i).FinishSkill();
    }
    b.battle.StepFor(0.2f);
    EXPECT_EQ(hero.StateCharacter, eState::AttackingSkill);
    EXPECT_EQ(stats.HP, hp - 50);
    b.battle.StepFor(0.5f);
    EXPECT_FALSE(hero.bWaitForSkill);
    {
        engine::World::Scope scope(b.Master());
        hero.FinishSkill();
    }
    b.battle.StepFor(0.1f);
    EXPECT_EQ(hero.StateCharacter, eState::Idle);
    EXPECT_EQ(stats.HP, hp - 100);
}

// The master relays a cast of its own (a bot's) and one from the participant who deployed the
// unit; a cast from anyone else is dropped.
TEST(UnitCast, OnlyTheMasterOrTheDeployingParticipantCasts) {
    UnitAttackBattle b(2);
    b.Announce();
    for (std::int32_t id : {b.hero, b.foe}) b.Stats(id).ResourceSkill_1.clear();
    auto cast = [&](int from, std::int32_t unit, glm::vec3 point) {
        b.battle.Call(from, unit, "CallReadyTuyetKy", RpcTarget::MasterClient,
                      {RoomValue(point), RoomValue(glm::vec3(0, 90, 0))});
        b.battle.StepFor(0.1f);
    };
    cast(1, b.hero, {1, 0, 1});  // client 1 did not deploy the "Player" hero
    EXPECT_EQ(b.Control(b.hero).posActiveSkill, glm::vec3(0.0f));
    EXPECT_EQ(b.Control(b.hero, 1).posActiveSkill, glm::vec3(0.0f));
    EXPECT_TRUE(b.battle.rooms.Logged(0, "who did not deploy it, dropped"));

    cast(1, b.foe, {2, 0, 2});  // its own unit
    EXPECT_EQ(b.Control(b.foe).posActiveSkill, glm::vec3(2, 0, 2));
    EXPECT_EQ(b.Control(b.foe, 1).posActiveSkill, glm::vec3(2, 0, 2));
    EXPECT_EQ(b.Control(b.foe).StateCharacter, eState::AttackingSkill);

    cast(0, b.hero, {3, 0, 3});  // the master (a bot, a replay)
    EXPECT_EQ(b.Control(b.hero).posActiveSkill, glm::vec3(3, 0, 3));
    EXPECT_EQ(b.Control(b.hero, 1).posActiveSkill, glm::vec3(3, 0, 3));
}

// A bot's cast, made on the master, plays the skill clip, whose skill object flies and hurts; the
// unit then goes back to Idle.
TEST(UnitCast, ABotsUltimateFliesAndHurts) {
    UnitAttackBattle b(2);
    CharacterControl& hero = b.Control(b.hero);
    b.Stats(b.hero).Damage = 120;
    b.Stats(b.hero).Range = 30.0f;  // the target stays in reach: the AI keeps it
    b.Unit(b.hero).GetComponent<AICard>()->timeAttack = 1e9f;  // and makes no basic attack
    b.Stats(b.foe).ShieldHitPoint = 0;
    hero.TargetObj = &b.Unit(b.foe);
    const std::int32_t hp = b.Stats(b.foe).HP;
    DamageCalls& calls = b.CountCalls(b.foe);
    {
        engine::World::Scope scope(b.Master());
        hero.bActiveTuyetKy = true;
        hero.SendReadyTuyetKy();
    }
    EXPECT_FALSE(hero.bActiveTuyetKy);
    ASSERT_TRUE(b.battle.StepUntil([&] { return hero.StateCharacter == eState::AttackingSkill; }));
    ASSERT_TRUE(b.battle.StepUntil([&] { return hero.StateCharacter == eState::Idle; }, 300));
    b.battle.StepFor(1.5f);
    // The skill object's hit, and the curves of the hero script's own ultimate volley.
    EXPECT_EQ(calls.Count, 4);
    EXPECT_LE(b.Stats(b.foe).HP, hp - 120);
}

// A foreign unit's indicator put on the unit's own object goes, and the unit stays.
TEST(UnitCast, AForeignIndicatorOnTheUnitsOwnObjectGoesAlone) {
    UnitAttackBattle b(2);
    engine::World& master = b.Master();
    {
        engine::World::Scope scope(master);
        b.Control(b.foe).skillControl = &b.Unit(b.foe).AddComponent<controlindector>();
        b.Control(b.foe).CheckSpellIndector();
    }
    b.battle.StepFor(0.05f);
    ASSERT_NE(b.battle.Unit(0, b.foe), nullptr);
    EXPECT_EQ(b.Unit(b.foe).GetComponent<controlindector>(), nullptr);
    EXPECT_FALSE(b.Control(b.foe).skillControl);
}

// Only the local user's own units keep an aim indicator, and a cast reads the aimed point from it.
TEST(UnitCast, AnOwnIndicatorAimsTheCastAndOthersLoseTheirs) {
    UnitAttackBattle b(2);
    b.Stats(b.hero).ResourceSkill_1.clear();
    engine::World& master = b.Master();
    controlindector* own = nullptr;
    engine::Handle<engine::Entity> foreign;
    {
        engine::World::Scope scope(master);
        own = &master.CreateEntity("aim", &b.Unit(b.hero).GetTransform()).AddComponent<controlindector>();
        own->posTarget = {2, 0, 5};
        own->RotTarget = {0, 45, 0};
        own->GetEntity().SetActive(false);  // off between aims: its values stay as set
        b.Control(b.hero).skillControl = own;
        auto& other = master.CreateEntity("aim", &b.Unit(b.foe).GetTransform()).AddComponent<controlindector>();
        b.Control(b.foe).skillControl = &other;
        foreign = &other.GetEntity();
        b.Control(b.hero).CheckSpellIndector();
        b.Control(b.foe).CheckSpellIndector();  // deployed by participant 2: not the local user here
    }
    b.battle.StepFor(0.05f);
    EXPECT_FALSE(foreign);
    EXPECT_FALSE(b.Control(b.foe).skillControl);
    ASSERT_TRUE(b.Control(b.hero).skillControl);
    {
        engine::World::Scope scope(master);
        b.Control(b.hero).SendReadyTuyetKy();
    }
    b.battle.StepFor(0.1f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(b.Control(b.hero, i).posActiveSkill, glm::vec3(2, 0, 5)) << i;
        EXPECT_EQ(b.Control(b.hero, i).RotActiveSkill, glm::vec3(0, 45, 0)) << i;
    }
}

}  // namespace
