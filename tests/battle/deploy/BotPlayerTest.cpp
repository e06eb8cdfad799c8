/*
 * Runs the bot in an offline training battle and judges it from outside: by the names of the units
 * it spawned, by the log and by elixir2, the pool that bots share. The fixture enters the room,
 * fills the card database and the owner's deck, and only then creates the bot, which gets its
 * owner before its first frame. Tests about card choice refill the pool before each frame, so a
 * lack of elixir can't explain what the bot does.
 */
#include "battle/MatchTestWorld.h"

#include "battle/deploy/gerenciar_mobs.h"
#include "battle/units/CharacterStats.h"
#include "model/records/UserRoleKV.h"
#include "model/stores/SaveData.h"
#include "platform/realtime/RoomClient.h"

#include <algorithm>
#include <charconv>

namespace {

using Zentrik::Common::GameLogic::UserGameKV;
using Zentrik::Common::GameLogic::UserRoleKV;

// A training battle on its offline master with one bot of team "Enemy" whose deck is cards 1 .. 8
// costing 1 .. 8 elixir.
struct BotPlayer : ::testing::Test {
    // The order of these members matters: the world takes its settings from the folder and the
    // match is built on the world. They are destroyed in reverse, so the world is gone before its
    // folder is removed.
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld m{world};
    engine::World::Scope scope{world};
    gerenciar_mobs* bot = nullptr;

    void SetUp() override {
        m.EnterOfflineRoom();
        auto db = std::make_shared<ActorBaseContainer>();
        auto owner = std::make_shared<UserGameKV>();
        owner->SetId(900);
        owner->Base.Team = "Enemy";
        owner->UserRoles = std::make_shared<std::vector<std::shared_ptr<UserRoleKV>>>();
        // The cost is written twice, on the card and on the owner's role, and equals the id in
        // both, so a card number in a test is also its price.
        for (int id = 1; id <= 9; ++id) {
            auto card = std::make_shared<CardBase>();
            card->id = id;
            card->timeRequest = id;
            db->actors.push_back(card);
            auto role = std::make_shared<UserRoleKV>();
            role->Base.RoleId = id;
            role->Base.Slot = id;  // 9: the king-tower hero, never played
            role->Attrib.TimeRequest = static_cast<float>(id);
            owner->UserRoles->push_back(role);
        }
        SaveData::actorBaseContainer() = db;
        engine::Entity* object = world.Instantiate("Battle/AIAutoSpawnPrefabs");
        ASSERT_NE(object, nullptr);
        object->SetActive(true);
        bot = object->GetComponent<gerenciar_mobs>();
        // Set before any step, so the bot's first frame already finds its owner and deck.
        bot->UserOwner = owner;
        m.Match().ListCardAI.emplace_back(bot);
    }

    // The cards the bot played, in order (from the units' names).
    std::vector<int> Plays() {
        // Index first, so that sorting the pairs gives the order of play whatever order the world
        // lists the units in.
        std::vector<std::pair<int, int>> byIndex;
        for (auto* stats : world.FindComponents<CharacterStats>()) {
            const std::string& name = stats->GetEntity().Name();
            const std::string prefix = "Enemy_p1_hero";
            auto at = name.find("_eindex");
            if (name.rfind(prefix, 0) != 0 || at == std::string::npos) continue;
            int id = 0, index = 0;
            // For "Enemy_p1_hero12_eindex3" this reads 12, stopping at the underscore, and the
            // next line skips the seven characters of "_eindex" to read 3.
            std::from_chars(name.data() + prefix.size(), name.data() + at, id);
            std::from_chars(name.data() + at + 7, name.data() + name.size(), index);
            byIndex.emplace_back(index, id);
        }
        std::sort(byIndex.begin(), byIndex.end());
        std::vector<int> ids;
        for (auto& [index, id] : byIndex) ids.push_back(id);
        return ids;
    }
};

TEST_F(BotPlayer, OpensWithAnExpensiveCardAndNeverRepeatsOneOfItsLastTwoPlays) {
    m.StepFor(21.0f, 0.05f);  // the first step comes within 20 s
    // The first pick is one of the three most expensive: 6, 7 or 8.
    auto first = std::find_if(m.log.begin(), m.log.end(),
                              [](const std::string& l) { return l.find("card manh nhat") != std::string::npos; });
    ASSERT_NE(first, m.log.end());
    // The space after the number belongs to the match: without it "nhat 6" would also accept 60.
    EXPECT_TRUE(first->find("nhat 6 ") != std::string::npos || first->find("nhat 7 ") != std::string::npos ||
                first->find("nhat 8 ") != std::string::npos)
        << *first;
    EXPECT_EQ(bot->listCard.size(), 8u);
    std::vector<int> plays;
    // 1200 frames of 0.05 s are 60 s of play, with the pool put back to 10 each time, above the
    // dearest card's 8.
    for (int i = 0; i < 1200; ++i) {
        gerenciar_mobs::elixir2(world) = 10.0f;
        m.Step(0.05f);
    }
    plays = Plays();
    // With too few plays the loop below would compare little or nothing and still pass.
    ASSERT_GE(plays.size(), 5u);
    // Plays of 7, 3, 7 fail on the second comparison, while 7, 3, 5, 7 pass.
    for (std::size_t i = 1; i < plays.size(); ++i) {
        EXPECT_NE(plays[i], plays[i - 1]) << i;
        if (i >= 2) {
            EXPECT_NE(plays[i], plays[i - 2]) << i;
        }
        EXPECT_LE(plays[i], 8);
    }
}

TEST_F(BotPlayer, StopsPlayingOnceTheMatchHasAWinner) {
    m.Match().WinTeam = 1;
    // These 30 s outlast the 20 s within which a bot makes its first step, and the pool is full,
    // so an empty list is due to the winner alone.
    for (int i = 0; i < 600; ++i) {
        gerenciar_mobs::elixir2(world) = 10.0f;
        m.Step(0.05f);
    }
    EXPECT_TRUE(Plays().empty());
}

TEST_F(BotPlayer, TheStandingTowersPickTheSpawnPoints) {
    m.Step();
    ASSERT_TRUE(bot->torre1 && bot->torre2);
    // Fixes the place within each spawn array, so the cases differ only in which array the towers
    // select.
    bot->local1 = 5;
    auto point = [&](int array) { return bot->spawn[static_cast<std::size_t>(array)][5]->GetTransform().Position(); };
    struct Case {
        bool first, second;
        int array;
    };
    // First tower only gives array 0, second only 1, both 2 and neither 3. The last case leaves
    // both towers down, which the card 21 check relies on: an ordinary card would then land at
    // point(3).
    for (const Case& c : {Case{true, false, 0}, Case{false, true, 1}, Case{true, true, 2}, Case{false, false, 3}}) {
        bot->torre1->SetActive(c.first);
        bot->torre2->SetActive(c.second);
        EXPECT_EQ(bot->SpawnPoint(3), point(c.array)) << c.array;
    }
    // Card 21 lands on a unit of the other side when there is one: the player's side towers here.
    const glm::vec3 onUnit = bot->SpawnPoint(21);
    EXPECT_NE(onUnit, point(3));
    EXPECT_LT(onUnit.z, 0.0f);
}

TEST_F(BotPlayer, EveryBotResetsAndTicksTheSharedPool) {
    engine::Entity* second = world.Instantiate("Battle/AIAutoSpawnPrefabs");
    second->SetActive(true);
    second->GetComponent<gerenciar_mobs>()->UserOwner = bot->UserOwner;
    // Starts away from 5 so that the reset shows. Two resets must still leave 5, not a sum.
    gerenciar_mobs::elixir2(world) = 1.0f;
    m.Step(0.05f);  // both first frames
    EXPECT_FLOAT_EQ(gerenciar_mobs::elixir2(world), 5.0f);
    // Ten frames by two bots by 0.025 add 0.5 to the 5.0. Were only one bot ticking, the pool
    // would end at 5.25.
    for (int i = 0; i < 10; ++i) m.Step(0.11f);
    // Two bots, one tick each per frame of more than 0.1 s, 0.025 a tick before the last minute.
    EXPECT_NEAR(gerenciar_mobs::elixir2(world), 5.5f, 1e-3f);
}

}  // namespace
