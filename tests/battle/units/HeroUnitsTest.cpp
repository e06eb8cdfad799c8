#include "UnitBattle.h"

#include "battle/units/UnitServices.h"
#include "battle/units/UnitTemplates.h"
#include "model/state/DataManager.h"
#include "platform/core/World.h"
#include "skills/projectiles/Bullet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Every shipped unit template, with its hero script's templates: the load check (a volley's
// template of the wrong kind, an ultimate without its aim indicator) and the shot table find
// nothing to report.
TEST(HeroUnits, EveryShippedUnitAndTemplateLoadsWithoutAnError) {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld client(world, "gameplayAI");
    LoadCardDatabase(world);
    std::vector<std::string> errors;
    world.GetLog().AddSink([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    engine::World::Scope scope(world);
    int heroes = 0;
    for (int id : UnitTemplates::Register(world)) {
        engine::Entity* unit = world.GetTemplates().Load("Heroes/p1_hero" + std::to_string(id));
        ASSERT_NE(unit, nullptr) << id;
        heroes += unit->GetComponent<HeroAttackScript>() != nullptr ? 1 : 0;
    }
    EXPECT_GE(heroes, 40);
    for (const std::string& error : errors) ADD_FAILURE() << error;
}

// The skill test scene, which holds the demonstration target, in the offline room of one that the
// menu's skill test enters, with the tested card's hero placed.
struct SkillScene {
    explicit SkillScene(int card) {
        world.GetLog().AddSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
        EnterSkillTestScene(world, match, card, users);
        engine::World::Scope scope(world);
        match.StepFor(7.2f);
        const std::string prefix = "Player_p1_hero" + std::to_string(card) + "_pindex";
        for (engine::Entity* e : world.RootEntities()) {
            if (e->Name().rfind(prefix, 0) == 0 && e->GetComponent<HeroAttackScript>() != nullptr) hero = e;
        }
    }
    // The most copies of `shot` standing at once while the scene runs `seconds`.
    int MostStanding(const std::string& shot, float seconds) {
        int most = 0;
        for (float t = 0.0f; t < seconds; t += MatchTestWorld::kFrame) {
            match.Step();
            // Ring shots stand under their hero: every shot of the scene is counted.
            std::set<const engine::Entity*> now;
            for (auto* b : world.FindComponents<Bullet>()) {
                if (b->GetEntity().Name() == shot + "(Clone)") now.insert(&b->GetEntity());
            }
            for (auto* b : world.FindComponents<Bullet1>()) {
                if (b->GetEntity().Name() == shot + "(Clone)") now.insert(&b->GetEntity());
            }
            most = std::max(most, static_cast<int>(now.size()));
        }
        return most;
    }
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld match{world, "gameplaySkill"};
    std::vector<std::shared_ptr<Zentrik::Common::GameLogic::UserGameKV>> users;
    std::vector<std::string> log;
    engine::Entity* hero = nullptr;
};

// The volleys that only a scene with the demonstration target shows: each demo hero's volley fires
// there, as the hero's clip sends its event, and the handling of the event runs to its end.
TEST(HeroUnits, EachDemoHerosVolleyFiresInTheSkillTestScene) {
    struct Row {
        int card;
        const char* event;
        const char* shot;  // the volley's template
        int standing;      // copies standing at once, at least
    };
    const Row rows[] = {
        {6, "Magic", "orbit", 10},         {14, "Magic", "orbit", 10},      {18, "Magic", "screw", 5},
        {22, "Magic", "screw", 10},        {40, "Magic", "ring_bolt", 12},  {45, "Magic", "ring_bolt", 12},
        {26, "Magic", "fixed_bolt", 2},    {46, "Magic", "fixed_bolt", 2},  {48, "Magic", "fixed_bolt", 2},
        {61, "Magic", "fixed_orb", 2},     {17, "Magic", "fixed_orb", 2},   {19, "Magic", "fixed_orb", 2},
        {5, "Ultimate", "sky_curve", 2},   {20, "Ultimate", "sky_curve", 2}, {15, "Attack", "fan_point", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "card " << row.card << " '" << row.event << "'");
        SkillScene scene(row.card);
        ASSERT_NE(scene.world.Find("bigzhangjiao (1)"), nullptr);
        ASSERT_NE(scene.hero, nullptr);
        const std::size_t before = scene.log.size();
        {
            engine::World::Scope scope(scene.world);
            scene.hero->SendMessage("preAction", std::string(row.event));
        }
        EXPECT_GE(scene.MostStanding(row.shot, 3.2f), row.standing);
        for (std::size_t i = before; i < scene.log.size(); ++i) {
            const std::string& line = scene.log[i];
            if (line.find(scene.hero->Name()) == std::string::npos) continue;
            EXPECT_EQ(line.find("made nothing more"), std::string::npos) << line;
        }
    }
}

}  // namespace
