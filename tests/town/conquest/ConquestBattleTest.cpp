/*
 * Plays the attack on another player's town frame by frame: the hand of cards, the count of
 * buildings, the stars, the end of the battle and its rewards. ConquestRig first stores the enemy
 * town, the battle id and the cards in the client state, Started then brings the scene up, and the
 * tests act on the ConquestGP instance or on the buildings. The end of the battle, the message
 * boxes and the panels come in later frames, so the tests step the world before checking them. The
 * last test calls the reward reveal directly, with no scene.
 */
#include "../TownSceneRig.h"

#include "battle/match/RewardCard.h"
#include "battle/units/CharacterStats.h"
#include "model/records/UserRoleKV.h"
#include "model/state/TextTable.h"
#include "model/ui/CardInfo.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Label.h"
#include "skills/ui/SkillActive.h"
#include "town/conquest/ConquestGP.h"
#include "town/conquest/ItemAward.h"

#include <array>
#include <string>
#include <vector>

namespace {

using Zentrik::Common::GameLogic::UserRoleKV;
using testing_support::SentRequest;

// Slot 0 keeps a card out of the hand, and so does an Energy of 0, the number of trained troops
// left to deploy.
struct Role {
    int Id, Slot, Energy;
};

// Another player's town in the scene "BuildCity" in conquest mode: the stored town of eight
// counted buildings (a hall, towers 9, 10, 12, a bomb, a barracks, a mine, a storage) and eight
// walls, attacked by a player at tutorial step 6 with these cards.
struct ConquestRig : TownSceneRig {
    // A battle id of -1 opens the town for a look, and 0 starts the battle at once. An empty town
    // stands for the stored one. All of it is written before Started, so that the scene finds it
    // when it comes up.
    explicit ConquestRig(int battleId = 0, std::vector<Role> roles = {{53, 1, 2}, {58, 2, 1}}, std::string town = {})
        : TownSceneRig("<item/>", 6) {
        engine::World::Scope scope(world);
        if (town.empty()) town = engine::Resources::LoadText(world, "Conquest/Town")->text;
        data->ConquestMode = true;
        data->XMLBuildingEnemy = town;
        data->IDBattleTown = battleId;
        data->User->UserRoles = Zentrik::Common::NewList<UserRoleKV>();
        for (const Role& r : roles) {
            auto role = std::make_shared<UserRoleKV>();
            role->Base.RoleId = r.Id;
            role->Base.Slot = r.Slot;
            role->Base.Energy = r.Energy;
            data->User->UserRoles->push_back(role);
        }
    }

    // Dereferenced without a check, so call it once Started or Step has run the scene.
    ConquestGP& Gp() { return *ConquestGP::Instance(world); }
    // The counted buildings, as the sort leaves them.
    std::vector<HX::Building*> Counted() {
        std::vector<HX::Building*> out;
        for (auto* b : world.FindComponents<HX::Building>()) {
            if (b->GetEntity().CompareTag("Building")) out.push_back(b);
        }
        return out;
    }
    // Gives the first match, or null for a type the town does not have. The tests use the result
    // unchecked, so they ask for types the stored town holds: 0 the hall, 2 a wall, 3 the mine.
    HX::Building* OfType(int type) {
        for (auto* b : world.FindComponents<HX::Building>()) {
            if (b->Type == type) return b;
        }
        return nullptr;
    }
    // Looks at the object's own switch, not at its parents', and counts an empty handle as hidden.
    bool Shown(const engine::Handle<engine::Entity>& object) { return object && object->ActiveSelf(); }
    std::string Text(std::string_view id) {
        engine::World::Scope scope(world);
        return text_table::Text(id);
    }
};

TEST(ConquestBattle, TheHandHoldsTheDeckCardsWithTrainedTroopsInThePlayersOrderOnEightViews) {
    std::vector<Role> roles{{53, 1, 2}, {58, 0, 3}, {52, 2, 0}, {4, 3, 1}};
    for (int id = 60; id < 67; ++id) roles.push_back({id, 4, 1});
    ConquestRig rig(0, roles);
    rig.Started();
    std::vector<int> hand;
    // 58 is out for its slot 0 and 52 for having no troops. Seven cards share slot 4 and all stay,
    // so 9 join while the views stop at 8.
    for (const auto& role : rig.Gp().cardsjoin) hand.push_back(role->Base.RoleId);
    EXPECT_EQ(hand, (std::vector<int>{53, 4, 60, 61, 62, 63, 64, 65, 66}));
    int shown = 0;
    for (auto& slot : rig.Gp().Slots) shown += slot->GetEntity().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 8);
}

TEST(ConquestBattle, AtTutorialStepFourTheHandPointsAtTheFirstCard) {
    ConquestRig rig;
    rig.data->User->Base.TutorStep = 4;
    rig.Started();
    engine::Entity* hand = rig.Town().Hand.Get();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(hand->GetTransform().Parent(), &rig.Gp().Slots[0]->GetTransform());
    EXPECT_EQ(hand->GetTransform().LocalPosition(), glm::vec3(-47.0f, -30.0f, 0.0f));
}

TEST(ConquestBattle, BuildingsAreNamedAfterOneSecondAndCountedOneSecondLaterWithoutWalls) {
    ConquestRig rig;
    rig.Step();
    rig.StepFor(0.9f);
    EXPECT_EQ(rig.world.Find("Building0"), nullptr);
    rig.StepFor(0.2f);
    ASSERT_NE(rig.world.Find("Building0"), nullptr);
    EXPECT_EQ(rig.Gp().TotalBuilding, 0);
    EXPECT_TRUE(rig.OfType(2)->GetEntity().CompareTag("Wall"));
    // This makes 2.1 s in all. The count comes a second after the naming, which is why tests that
    // need it start with 2.2 s or more.
    rig.StepFor(1.0f);
    EXPECT_EQ(rig.Gp().TotalBuilding, 8);
    EXPECT_EQ(rig.Counted().size(), 8u);
}

TEST(ConquestBattle, StarsComeAtThirtySixtyAndAHundredPercentOnePerBuilding) {
    struct Case {
        int Total;
        std::vector<int> Stars;  // after each destroyed building
        std::vector<std::string> Percent;
    };
    for (const Case& c : {Case{10, {0, 0, 1, 1, 1, 2, 2, 2, 2, 3}, {"10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"}},
                          Case{3, {1, 2, 3}, {"33%", "66%", "100%"}},
                          // Before the count every threshold is 0: still one star a building.
                          Case{0, {1, 2, 3, 3}, {"0%", "0%", "0%", "0%"}}}) {
        // A new rig for each case, because the stars and the destroyed count build up in the
        // scene.
        ConquestRig rig;
        rig.Started();
        engine::World::Scope scope(rig.world);
        ConquestGP& gp = rig.Gp();
        gp.TotalBuilding = c.Total;
        HX::Building* mine = rig.OfType(3);
        for (std::size_t i = 0; i < c.Stars.size(); ++i) {
            // Each call counts one more building, even for the same mine, so a total of 3 gives
            // 1/3, 2/3 and 3/3. Fractions are cut, not rounded: 66.7 shows as 66%. A total of 0
            // shows 0% instead of dividing by it.
            gp.CheckDestroyAllBuilding(*mine);
            EXPECT_EQ(gp.Star, c.Stars[i]) << c.Total << " buildings, after " << i + 1;
            EXPECT_EQ(gp.PhanTram->Text(), c.Percent[i]) << c.Total << " buildings, after " << i + 1;
        }
        for (int s = 0; s < 3; ++s) EXPECT_EQ(rig.Shown(gp.stars[static_cast<std::size_t>(s)]), s < gp.Star);
        EXPECT_FALSE(gp.KilledTownHall);
    }
}

TEST(ConquestBattle, AtTheTimeOutOnlyAFallenHallWinsAndTheEndIsReportedOnceWithThePanelTwoSecondsLater) {
    for (bool hall : {true, false}) {
        ConquestRig rig;
        rig.Started(2.2f);
        ConquestGP& gp = rig.Gp();
        if (hall) {
            engine::World::Scope scope(rig.world);
            rig.OfType(0)->DealDamage(1'000'000);
            EXPECT_TRUE(gp.KilledTownHall);
            // One of eight buildings is 12.5%, below the first star's 30%, so the win rests on the
            // hall alone.
            EXPECT_EQ(gp.Star, 0);
        }
        gp.timeLeft = 0.05f;
        rig.StepFor(0.1f);
        EXPECT_EQ(gp.Result, hall ? 1 : 2);
        EXPECT_EQ(gp.timeBattle->Text(), "0M 0S");
        // The fourth value is the number of stars: 0 here, 3 when the whole town falls.
        const std::vector<SentRequest> end{
            {"SendEndGame", {hall ? "blue" : "red", "2", "", "0", "1800", "900", "0"}}};
        EXPECT_EQ(rig.Sent("SendEndGame"), end);
        const auto& panel = hall ? gp.Award : gp.Defeat;
        // At most 1.9 s after the end, short of the two the panel waits; the next 0.3 s pass them.
        rig.StepFor(1.8f);
        EXPECT_FALSE(rig.Shown(panel));
        rig.StepFor(0.3f);
        EXPECT_TRUE(rig.Shown(panel));
        EXPECT_FALSE(rig.Shown(hall ? gp.Defeat : gp.Award));
        rig.StepFor(3.0f);
        EXPECT_EQ(rig.Sent("SendEndGame").size(), 1u);
    }
}

TEST(ConquestBattle, EveryCountedBuildingDestroyedWinsAtTheNextFrameAndABuildingHitTwiceCountsOnce) {
    ConquestRig rig;
    rig.Started(2.2f);
    ConquestGP& gp = rig.Gp();
    {
        engine::World::Scope scope(rig.world);
        for (HX::Building* b : rig.Counted()) {
            b->DealDamage(1'000'000);
            // The second blow lands on a fallen building and must not raise DestroyAmount, or
            // eight buildings would count as sixteen.
            b->DealDamage(1'000'000);
        }
    }
    EXPECT_EQ(gp.DestroyAmount, 8);
    EXPECT_EQ(gp.Star, 3);
    rig.Step();
    rig.Step();
    EXPECT_EQ(gp.Result, 1);
    EXPECT_EQ(rig.Sent("SendEndGame"), (std::vector<SentRequest>{{"SendEndGame", {"blue", "2", "", "3", "1800", "900", "0"}}}));
}

TEST(ConquestBattle, TheLookAtATownWaitsForTheStartWhichChargesFiveGemsOnce) {
    ConquestRig rig(-1);
    rig.Started(3.0f);
    ConquestGP& gp = rig.Gp();
    EXPECT_TRUE(rig.Shown(gp.ConquestStart));
    EXPECT_TRUE(rig.Shown(gp.QuitView));
    EXPECT_FALSE(rig.Shown(gp.HeroesPanel));
    // Three seconds have passed, yet the clock is still full: it runs from StartConquest on, while
    // the buildings are already counted during the look.
    EXPECT_FLOAT_EQ(gp.timeLeft, ConquestGP::kBattleSeconds);
    EXPECT_EQ(gp.TotalBuilding, 8);
    {
        engine::World::Scope scope(rig.world);
        gp.StartConquest();
        // The first call turns IDBattleTown from -1 to 0, and the repeat, as from a double click,
        // takes no more gems: 1000 - 5 = 995.
        gp.StartConquest();
    }
    EXPECT_EQ(rig.data->IDBattleTown, 0);
    EXPECT_EQ(rig.data->User->Base.Gems, 995);
    EXPECT_EQ(rig.Sent("SendGoldGems"), (std::vector<SentRequest>{{"SendGoldGems", {"0", "-5"}}}));
    EXPECT_TRUE(rig.Shown(gp.HeroesPanel));
    EXPECT_FALSE(rig.Shown(gp.ConquestStart));
    rig.StepFor(1.0f);
    EXPECT_LT(gp.timeLeft, ConquestGP::kBattleSeconds);
}

TEST(ConquestBattle, TheStartIsRefusedWithoutTroopsOrGemsAndChargesNothing) {
    struct Case {
        std::vector<Role> Roles;
        std::int64_t Gems;
        std::string Message;
        std::vector<SentRequest> AfterYes;
    };
    // In the first case 58 has four troops but slot 0, so with 53 empty nobody can be deployed
    // despite 1000 gems. In the second, 4 gems are one short of the price of 5.
    for (const Case& c : {Case{{{53, 1, 0}, {58, 0, 4}}, 1000, "ArmyNotEnoughtCont", {{"SendLoadTown", {}}}},
                          Case{{{53, 1, 2}}, 4, "NeedMoreGems", {}}}) {
        ConquestRig rig(-1, c.Roles);
        rig.Started();
        {
            engine::World::Scope scope(rig.world);
            rig.data->User->Base.Gems = c.Gems;
            rig.Gp().StartConquest();
        }
        rig.Step();
        EXPECT_EQ(rig.BoxMessage(), rig.Text(c.Message));
        rig.CloseBox(0);
        EXPECT_EQ(rig.Sent("SendLoadTown"), c.AfterYes) << c.Message;
        EXPECT_TRUE(rig.Sent("SendGoldGems").empty());
        EXPECT_EQ(rig.data->User->Base.Gems, c.Gems);
        EXPECT_EQ(rig.data->IDBattleTown, -1);
    }
}

TEST(ConquestBattle, QuittingBeforeAnyTroopLeavesWithoutAReportAfterwardsItIsADefeat) {
    for (int troops : {0, 1}) {
        ConquestRig rig;
        rig.Started(2.2f);
        ConquestGP& gp = rig.Gp();
        // Stands in for a deployed troop, as this count decides between simply leaving and a
        // defeat.
        gp.PlayerCount = troops;
        {
            engine::World::Scope scope(rig.world);
            gp.QuitBattle_Click();
        }
        rig.Step();
        ASSERT_EQ(rig.BoxMessage(), rig.Text("QuitBattleQ"));
        rig.CloseBox(0);
        rig.Step();
        if (troops == 0) {
            EXPECT_EQ(rig.world.GetScenes().ActiveSceneName(), "load_menu");
            EXPECT_TRUE(rig.Sent("SendEndGame").empty());
        } else {
            EXPECT_EQ(gp.Result, 2);
            ASSERT_EQ(rig.Sent("SendEndGame").size(), 1u);
            EXPECT_EQ(rig.Sent("SendEndGame")[0].Args[0], "red");
        }
    }
}

TEST(ConquestBattle, ASelectedCardDeploysAtTheGroundPointWhileTheBattleRunsAndTheSummaryCountsIt) {
    ConquestRig rig(0, {{53, 1, 2}, {58, 2, 1}});
    rig.Started(2.2f);
    ConquestGP& gp = rig.Gp();
    {
        engine::World::Scope scope(rig.world);
        gp.SelectCard(*gp.Slots[0]);
        EXPECT_EQ(gp.Select->GetTransform().Parent(), &gp.Slots[0]->GetTransform());
        gp.SpawnAt({-17.0f, 0.0f, -17.0f});
    }
    EXPECT_EQ(rig.Sent("SendCardSpawnUser"), (std::vector<SentRequest>{{"SendCardSpawnUser", {"53", "1"}}}));
    EXPECT_EQ(gp.PlayerCount, 1);
    EXPECT_EQ(gp.CardUsed[53], 1);
    EXPECT_EQ(rig.data->User->UserRoles->at(0)->Base.Energy, 1);
    // Ends the battle by hand. The 2.2 s also pass the two-second wait for the panel, and the
    // SpawnAt after them sends nothing more.
    gp.Result = 2;
    rig.StepFor(2.2f);
    {
        engine::World::Scope scope(rig.world);
        gp.SpawnAt({17.0f, 0.0f, -17.0f});
    }
    EXPECT_EQ(rig.Sent("SendCardSpawnUser").size(), 1u);
    ASSERT_TRUE(rig.Shown(gp.Defeat));
    EXPECT_TRUE(gp.SlotsUsed[0]->GetEntity().ActiveSelf());
    // Card 58 was never deployed, yet it has its place in the summary: the two views stand for the
    // two cards of the hand.
    EXPECT_TRUE(gp.SlotsUsed[1]->GetEntity().ActiveSelf());
    EXPECT_FALSE(gp.SlotsUsed[2]->GetEntity().ActiveSelf());
}

TEST(ConquestBattle, ThePickedBoxShowsTheWinAndTheOthersTheKindsNotWonAscending) {
    ConquestRig rig;
    rig.Started(2.2f);
    ConquestGP& gp = rig.Gp();
    gp.Result = 1;
    rig.StepFor(2.2f);
    ASSERT_TRUE(rig.Shown(gp.Award));
    rig.data->GoldReward = 100;
    rig.data->GemsReward = 7;
    rig.data->CardReward = 53;
    // Index 2 is the gems here, so the picked third box shows x7. That leaves the gold, x100, for
    // the first box and the one card, x1, for the second.
    rig.data->IndexGetReward = 2;
    {
        engine::World::Scope scope(rig.world);
        gp.CardReward[2]->Open();
        // Another box once one is open: ignored.
        gp.CardReward[0]->Open();
    }
    EXPECT_EQ(gp.IndexRewardSelect, 3);
    rig.StepFor(2.5f);
    std::vector<std::string> values;
    for (auto& box : gp.CardReward) {
        EXPECT_TRUE(box->Value->GetEntity().ActiveSelf()) << box->Index;
        values.push_back(box->Value->Text());
    }
    EXPECT_EQ(values, (std::vector<std::string>{"x100", "x1", "x7"}));
    EXPECT_FALSE(gp.CardReward[0]->Select);
    EXPECT_TRUE(gp.CardReward[2]->Select);
}

// The stored town with `what` in place of the first occurrence of `from`.
std::string StoredTownWith(const std::string& from, const std::string& what) {
    TownTestWorld w;
    engine::World::Scope scope(w.world);
    std::string town = engine::Resources::LoadText(w.world, "Conquest/Town")->text;
    town.replace(town.find(from), from.size(), what);
    return town;
}

TEST(ConquestBattle, ATownThatDidNotLoadIsNoBattleThePlayerIsToldAndSentBack) {
    const std::string hall = R"(<Building Type="0" Level="3" TilePosX="18" TilePosY="18" InUpgrade="False" UpgradeCompleted="False" UpgradeTimeLeft="0" Production="0"/>)";
    const std::string fourth = R"(<Building Type="12" Level="1")";
    // Three ways to fail: a town without its hall, a value that cannot be read among the
    // buildings, and text that breaks off inside a tag. `fourth` is just the head of an element,
    // so the rest of that element stays in place behind the inserted text.
    for (const std::string& town : {StoredTownWith(hall, ""), StoredTownWith(fourth, R"(<Time value="soon"/>)" + fourth),
                                    std::string("<item><Building")}) {
        ConquestRig rig(0, {{53, 1, 2}}, town);
        rig.Started(3.0f);
        ConquestGP& gp = rig.Gp();
        ASSERT_TRUE(gp.TownFailure.has_value());
        EXPECT_FALSE(gp.TownFailure->empty());
        {
            engine::World::Scope scope(rig.world);
            gp.SelectCard(*gp.Slots[0]);
            gp.SpawnAt({-17.0f, 0.0f, -17.0f});
            gp.StartConquest();
        }
        rig.StepFor(1.0f);
        EXPECT_EQ(gp.Result, 0);
        EXPECT_EQ(gp.PlayerCount, 0);
        EXPECT_FALSE(rig.Shown(gp.HeroesPanel));
        EXPECT_FALSE(rig.Shown(gp.ConquestStart));
        EXPECT_TRUE(rig.Sent("SendEndGame").empty());
        EXPECT_TRUE(rig.Sent("SendCardSpawnUser").empty());
        EXPECT_TRUE(rig.Sent("SendGoldGems").empty());
        EXPECT_EQ(rig.BoxMessage(), rig.Text("TownLoadFailed"));
        rig.CloseBox(0);
        rig.Step();
        EXPECT_EQ(rig.world.GetScenes().ActiveSceneName(), "load_menu");
        EXPECT_TRUE(rig.Sent("SendEndGame").empty());
    }
}

TEST(ConquestBattle, ADeployedHeroReachesItsTileOnceCreatedAndTakesASkillButton) {
    ConquestRig rig(0, {{53, 1, 2}});
    rig.Started(2.2f);
    ConquestGP& gp = rig.Gp();
    EXPECT_FALSE(gp.Slots[0]->skill->ActiveSelf());
    {
        engine::World::Scope scope(rig.world);
        gp.SelectCard(*gp.Slots[0]);
        gp.SpawnAt({-17.0f, 0.0f, -17.0f});
    }
    // The hero is not there right after SpawnAt; the frames create it, and the card's skill button
    // shows with it.
    rig.Step();
    rig.Step();
    EXPECT_TRUE(gp.Slots[0]->skill->ActiveSelf());
    engine::Entity* hero = rig.world.Find("Player_p1_hero53_pindex0");
    ASSERT_NE(hero, nullptr);
    std::vector<engine::Entity*> bound;
    for (engine::Transform* child : gp.ListSkill->GetTransform().Children()) {
        if (child->GetEntity().ActiveSelf()) bound.push_back(&child->GetEntity());
    }
    ASSERT_EQ(bound.size(), 1u);
    ASSERT_NE(bound[0]->GetComponent<SkillActive>(), nullptr);
    EXPECT_EQ(bound[0]->GetComponent<SkillActive>()->HeroGameObject.Get(), hero);
    // The button leaves with its hero's skill.
    {
        engine::World::Scope scope(rig.world);
        gp.CheckSkillActived(*hero);
    }
    EXPECT_FALSE(bound[0]->ActiveSelf());
}

TEST(ConquestBattle, AHiddenLevelZeroBuildingIsNotCountedSoTheThirdStarCanBeWon) {
    const std::string mine = R"(<Building Type="3" Level="2" TilePosX="14" TilePosY="24")";
    // The extra building goes in ahead of the mine. If it counted, the eight others would reach
    // 8/9, 88%, and the third star would be out of reach.
    ConquestRig rig(0, {{53, 1, 2}}, StoredTownWith(mine, R"(<Building Type="4" Level="0" TilePosX="30" TilePosY="30" InUpgrade="False" UpgradeCompleted="False" UpgradeTimeLeft="0" Production="0"/>)" + mine));
    rig.Started(2.2f);
    ConquestGP& gp = rig.Gp();
    EXPECT_EQ(gp.TotalBuilding, 8);
    {
        engine::World::Scope scope(rig.world);
        for (HX::Building* b : rig.Counted()) {
            // The search can return the hidden building too; it is left alone, so that the visible
            // ones must be enough.
            if (b->GetEntity().ActiveSelf()) b->DealDamage(1'000'000);
        }
    }
    rig.Step();
    rig.Step();
    EXPECT_EQ(gp.Star, 3);
    EXPECT_EQ(gp.PhanTram->Text(), "100%");
    EXPECT_EQ(gp.Result, 1);
}

TEST(ConquestBattle, ADefenderByCardIndexIsOnlyCounted) {
    ConquestRig rig;
    rig.Started(2.2f);
    ConquestGP& gp = rig.Gp();
    const int before = gp.EnemyCount;
    const auto units = rig.world.FindComponents<CharacterStats>().size();
    {
        engine::World::Scope scope(rig.world);
        gp.SpawnEnemy(3);
    }
    rig.Step();
    EXPECT_EQ(gp.EnemyCount, before + 1);
    EXPECT_EQ(rig.world.FindComponents<CharacterStats>().size(), units);
}

// The reveal the conquest and the match's award share.
TEST(ConquestBattle, TheRevealGivesTheOtherTwoBoxesTheKindsNotWonLowerBoxFirst) {
    // Writes each opening down as box:kind. The kind must be set before AutoOpen, or the note
    // would say 0.
    struct Box final : RewardCard {
        std::vector<std::string>* Order;
        int Number = 0, Kind = 0;
        void SetIDReward(int id) override { Kind = id; }
        void AutoOpen() override { Order->push_back(std::to_string(Number) + ":" + std::to_string(Kind)); }
    };
    struct Case {
        int Picked, Won;
        std::vector<std::string> Opened;
    };
    // Box 2 picked with kind 3 won leaves boxes 1 and 3 for kinds 1 and 2, giving 1:1 and 3:2.
    // Picks of 0 and 4 name no box, so nothing opens.
    for (const Case& c : {Case{1, 1, {"2:2", "3:3"}}, Case{2, 3, {"1:1", "3:2"}}, Case{3, 2, {"1:1", "2:3"}},
                          Case{0, 1, {}}, Case{4, 1, {}}}) {
        std::vector<std::string> order;
        std::array<Box, 3> boxes;
        std::vector<RewardCard*> refs;
        for (int i = 0; i < 3; ++i) {
            boxes[static_cast<std::size_t>(i)].Order = &order;
            boxes[static_cast<std::size_t>(i)].Number = i + 1;
            refs.push_back(&boxes[static_cast<std::size_t>(i)]);
        }
        RevealRemainingRewards(c.Picked, c.Won, refs);
        EXPECT_EQ(order, c.Opened) << c.Picked << " picked, " << c.Won << " won";
    }
}

}  // namespace
