#include "UnitBattle.h"

#include "battle/units/UnitTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "skills/projectiles/Bullet.h"

#include <algorithm>
#include <variant>

namespace {

// The first time `function` fires in the clip, or a negative time.
float TimeOf(const engine::AnimationClip& clip, std::string_view function) {
    for (const auto& event : clip.Events) {
        if (event.Function == function) return event.Time;
    }
    return -1.0f;
}

// When the basic attack's shot is asked for: a tower's or plain unit's `Attack`, or a hero
// script's `preAction` of an attack ("Attack", "Magic" or "Magic2", optionally '|' and a number).
float AttackTime(const engine::AnimationClip& clip) {
    for (const auto& event : clip.Events) {
        if (event.Function == "Attack") return event.Time;
        const auto* text = std::get_if<std::string>(&event.Argument);
        if (event.Function != "preAction" || text == nullptr) continue;
        const std::string action = text->substr(0, text->find('|'));
        if (action == "Attack" || action == "Magic" || action == "Magic2") return event.Time;
    }
    return -1.0f;
}

// Every clip event of every unit and tower reaches one of its components (hero scripts
// installed); an attack clip asks for its shot before the action ends; a skill clip ends more than 0.6 s after the cast even at the
// fastest hit speed with a doubling buff (else the unit would never leave its skill); and the shots
// they name exist.
TEST(UnitClips, EveryClipKeepsTheRulesOfAttacksAndSkills) {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld client(world, "gameplayAI");
    LoadCardDatabase(world);
    engine::World::Scope scope(world);
    float fastest = 0.0f;
    for (const auto& card : SaveData::actorBaseContainer()->actors) fastest = std::max(fastest, card->hitSpeed);
    ASSERT_GT(fastest, 0.0f);

    std::vector<engine::Entity*> units;
    for (int id : UnitTemplates::Register(world)) {
        units.push_back(world.GetTemplates().Load("Heroes/p1_hero" + std::to_string(id)));
    }
    for (const char* team : {"Player", "Enemy"}) {
        auto& tower = world.CreateEntity(std::string("tower ") + team);
        UnitTemplates::MakeTower(tower, team, team[0] == 'P' ? 901 : 902);
        units.push_back(&tower);
    }
    for (engine::Entity* unit : units) {
        ASSERT_NE(unit, nullptr);
        SCOPED_TRACE(unit->Name());
        auto* stats = unit->GetComponent<CharacterStats>();
        auto* animator = unit->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        auto* shot = world.GetTemplates().Load(stats->ResourceSkill_1);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(shot->GetComponent<Bullet1>() != nullptr || shot->GetComponent<Bullet>() != nullptr);
        for (const auto& state : animator->Controller()->States) {
            if (!state.Clip) continue;
            for (const auto& event : state.Clip->Events) {
                bool received = false;
                for (const auto& component : unit->Components()) {
                    const engine::CallTable* table = component->Callables();
                    received = received || (table != nullptr && table->Find(event.Function) != nullptr);
                }
                EXPECT_TRUE(received) << state.Name << ": '" << event.Function << "' has no receiver";
            }
        }
        const engine::AnimatorState* attack = animator->Controller()->FindState("Basic");
        ASSERT_NE(attack, nullptr);
        EXPECT_GE(AttackTime(*attack->Clip), 0.0f);
        EXPECT_LT(AttackTime(*attack->Clip), TimeOf(*attack->Clip, "ActionDone"));
        if (!stats->IconSkill) continue;
        const engine::AnimatorState* skill = animator->Controller()->FindState("Skill");
        ASSERT_NE(skill, nullptr);
        EXPECT_LT(TimeOf(*skill->Clip, "SpawnTuyetKy"), TimeOf(*skill->Clip, "ActionDone"));
        EXPECT_GT(TimeOf(*skill->Clip, "ActionDone") / (fastest * 2.0f), 0.6f);
    }
}

}  // namespace
