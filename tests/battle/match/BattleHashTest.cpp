/*
 * Builds one small, fixed World and checks the two hashes that battle_hash takes of it. HashWorld
 * sets up the whole scene in its constructor, so two instances start out equal. The first test
 * compares the hashes with literal values. The second takes reference hashes from an untouched
 * instance, then applies each change to a fresh one, so no change reaches the next case.
 */
#include "battle/match/BattleHash.h"

#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterStats.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A World holding a match at 1 - 2 crowns and a few units: two side towers, two units of one name
// (so both orders of ties show), one at -0, and a card being dragged.
struct HashWorld {
    // Members are built in this order, and each needs the one before: the settings read the
    // folder's path, and the match is an entity of the world. They are destroyed in reverse, so
    // the folder outlasts the World.
    TempFolder folder;
    engine::World world{Settings(folder)};
    engine::World::Scope scope{world};
    gerenciar_jogo1& match = world.CreateEntity("GamePlay").AddComponent<gerenciar_jogo1>();

    HashWorld() {
        match.Realscore_playerBlueTeam = 1;
        match.Realscore_PlayerRedTeam = 2;
        Unit("PlayerLeftArcher", {-5.0f, 0.0f, -11.0f}, 1016);
        Unit("enemyRightArcher", {5.0f, 0.0f, 11.0f}, 0);
        Unit("Player_3", {1.0f, 0.0f, -4.0f}, 50);
        // The x of -0 equals 0 in a comparison but differs in its bits. The case "-0 becomes 0"
        // expects the same hash for both.
        Unit("Enemy_7", {-0.0f, 0.0f, 6.5f}, 320);
        Unit("Player_3", {-1.0f, 0.0f, -4.0f}, 80);
        Unit("Player_9", {2.0f, 0.0f, -2.0f}, 10).GetEntity().AddComponent<AICard>().isDrag = true;
    }
    static engine::Settings Settings(const TempFolder& folder) {
        engine::Settings settings;
        settings.Set(std::string(engine::setting::DataFolder), folder.Path().string());
        return settings;
    }
    CharacterStats& Unit(const char* name, glm::vec3 at, std::int32_t hp) {
        engine::Entity& unit = world.CreateEntity(name);
        unit.GetTransform().SetPosition(at);
        auto& stats = unit.AddComponent<CharacterStats>();
        stats.HP = hp;
        return stats;
    }
    // Returns the first unit of that name. "Player_3" exists twice, so the cases change units with
    // unique names. A misspelled name throws instead of giving back a null.
    CharacterStats& Find(const char* name) {
        for (auto* stats : world.FindComponents<CharacterStats>()) {
            if (stats->GetEntity().Name() == name) return *stats;
        }
        throw std::runtime_error(name);
    }
};

// The training battle's pinned hash and two battle clients' comparison rest on these values.
TEST(BattleHash, ThePinnedValuesHold) {
    HashWorld w;
    EXPECT_EQ(battle_hash::StateHash(w.world), 0xa786395bb95fc11bull);
    EXPECT_EQ(battle_hash::OutcomeHash(w.world, "Enemy"), 0x206ec1f769ba04fcull);
    EXPECT_EQ(battle_hash::OutcomeHash(w.world, "draw"), 0x393ea03ac5e14bc4ull);
    EXPECT_EQ(battle_hash::Units(w.world).size(), 5u) << "the dragged card is no unit";
}

// Which changes each hash sees, each against an unchanged World.
TEST(BattleHash, EachHashSeesWhatItCovers) {
    struct Case {
        const char* what;
        void (*change)(HashWorld&);
        // True where the hash must differ from the unchanged World's, false where it must stay
        // equal. Both directions are checked, so a hash that covers too much fails as well.
        bool state, outcome;
    };
    const Case cases[] = {
        {"a unit moved", [](HashWorld& w) { w.Find("Enemy_7").GetTransform().SetPosition({0.5f, 0.0f, 6.5f}); }, true, false},
        {"-0 becomes 0", [](HashWorld& w) { w.Find("Enemy_7").GetTransform().SetPosition({0.0f, 0.0f, 6.5f}); }, false, false},
        {"a unit hurt", [](HashWorld& w) { w.Find("PlayerLeftArcher").HP = 900; }, true, true},
        {"a crown more", [](HashWorld& w) { w.match.Realscore_playerBlueTeam = 2; }, false, true},
        {"the dragged card moved", [](HashWorld& w) { w.Find("Player_9").GetTransform().SetPosition({3.0f, 0.0f, 0.0f}); }, false, false},
    };
    HashWorld plain;
    const auto state = battle_hash::StateHash(plain.world);
    const auto outcome = battle_hash::OutcomeHash(plain.world, "Enemy");
    for (const Case& c : cases) {
        HashWorld changed;
        c.change(changed);
        EXPECT_EQ(battle_hash::StateHash(changed.world) != state, c.state) << c.what;
        EXPECT_EQ(battle_hash::OutcomeHash(changed.world, "Enemy") != outcome, c.outcome) << c.what;
    }
}

}  // namespace
