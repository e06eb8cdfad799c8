/*
 * Registers the unit templates and loads the card database in one World, then matches the two by
 * id in both directions. Each id the game lists needs a template. Each template in turn needs a
 * card, stats that agree with that card, an animator and a death state.
 */
#include "UnitBattle.h"

#include "battle/units/UnitTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

#include <set>

namespace {

// The unit templates and the card database are two views of one table.
TEST(UnitTemplates, EveryTemplateHasItsCardAndEveryCardOfTheGameItsTemplate) {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld client(world, "gameplayAI");
    LoadCardDatabase(world);
    engine::World::Scope scope(world);
    std::vector<int> ids = UnitTemplates::Register(world);
    std::set<int> templates(ids.begin(), ids.end());
    std::map<int, std::shared_ptr<CardBase>> cards;
    for (const auto& card : SaveData::actorBaseContainer()->actors) cards[card->id] = card;
    for (std::int32_t id : client.data->ListAllCardInGame) EXPECT_TRUE(templates.count(id)) << "no template for card " << id;
    for (int id : ids) {
        SCOPED_TRACE(id);
        // This has to stop the test before the range check below: indexing the map with an absent
        // id would insert an empty pointer, which that check would then dereference.
        ASSERT_TRUE(cards.count(id)) << "no card for template " << id;
        engine::Entity* unit = world.GetTemplates().Load("Heroes/p1_hero" + std::to_string(id));
        ASSERT_NE(unit, nullptr);
        auto* stats = unit->GetComponent<CharacterStats>();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->IDHero, id);
        // The search radius may be larger than the card's range but not smaller: for a range of 5,
        // radii of 5 and 7 pass and 4 fails.
        EXPECT_GE(stats->RadiusSearchEmeny, cards[id]->range);
        EXPECT_TRUE(stats->IconSkill.has_value());
        EXPECT_FALSE(stats->ListTagTarget.empty());
        auto* animator = unit->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(animator, nullptr);
        const engine::AnimatorState* dead = animator->Controller()->FindState("dead");
        ASSERT_NE(dead, nullptr);
        if (stats->hasDieAnim) {
            // Without it a battle would stay paused for good.
            bool finishes = false;
            for (const auto& event : dead->Clip->Events) finishes = finishes || event.Function == "DieFinish";
            EXPECT_TRUE(finishes) << "the death clip of a king-tower hero sends no DieFinish";
        }
    }
}

}  // namespace
