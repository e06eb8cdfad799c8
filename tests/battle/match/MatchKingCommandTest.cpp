/*
 * Drives the king hero's commands through real pointer input. A touch is projected from a world
 * point to the screen and pushed into the input queue, the match picks what lies under it, and the
 * order reaches a fake unit that only records it. The order of touches matters: the king has to be
 * selected before a touch on an enemy or on the ground counts as a command.
 */
#include "battle/MatchTestWorld.h"

#include "battle/match/KingCommandTarget.h"
#include "platform/core/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

// Stands in for a battle unit: it answers with a fixed team and owner and stores the last order of
// each kind, so a test can tell attack and move apart.
class FakeUnit : public engine::Component, public KingCommandTarget {
public:
    FakeUnit(std::string team, std::int32_t owner) : team_(std::move(team)), owner_(owner) {}
    std::string UnitTeam() const override { return team_; }
    std::int32_t UnitOwnerId() const override { return owner_; }
    void OrderAttack(engine::Entity& target) override { Attacked = &target; }
    void OrderMoveTo(const glm::vec3& point) override { MovedTo = point; }
    engine::Handle<engine::Entity> Attacked;
    // Empty until a move is ordered, which keeps "no order" distinct from an order to the world's
    // origin.
    std::optional<glm::vec3> MovedTo;

private:
    std::string team_;
    std::int32_t owner_;
};

struct KingCommands : ::testing::Test {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld m{world, "gameplay1PVP"};
    engine::World::Scope scope{world};

    void SetUp() override {
        // The player's id is 7, so a king hero with owner 7 is the player's own and one with owner
        // 8 is not.
        m.data->User->SetId(7);
        m.StepFor(0.1f);
    }
    FakeUnit& Unit(const char* name, const char* tag, const char* layer, glm::vec3 at, std::string team, int owner) {
        auto& e = world.CreateEntity(name);
        e.SetTag(tag);
        e.SetLayer(world.Service<engine::PhysicsScene>().Layers().NameToLayer(layer));
        e.GetTransform().SetPosition(at);
        // The box is 2 high, so a unit placed at y 1 reaches from the ground at 0 up to 2.
        e.AddComponent<engine::BoxCollider>().Size = glm::vec3(1.0f, 2.0f, 1.0f);
        return e.AddComponent<FakeUnit>(std::move(team), owner);
    }
    // Press and release each get a frame of their own, so the match sees a full tap at the same
    // screen point.
    void Touch(glm::vec3 at) {
        glm::vec3 screen = engine::Camera::Main(world)->WorldToScreenPoint(at);
        world.GetInput().Push(engine::InputEvent::Pointer(engine::InputEventKind::PointerDown, {screen.x, screen.y}));
        m.Step();
        world.GetInput().Push(engine::InputEvent::Pointer(engine::InputEventKind::PointerUp, {screen.x, screen.y}));
        m.Step();
    }
};

TEST_F(KingCommands, TheOwnKingTowerHeroIsSelectedThenSentToAttackOrWalk) {
    auto& match = m.Match();
    auto& king = Unit("king", "torre_player_rei", "KingTower", {0, 1, -14.5f}, "Player", 7);
    auto& foe = Unit("foe", "Enemy", "char", {3, 1, 2}, "Enemy", 9);
    Touch({3, 1, 2});  // nothing selected yet: an enemy unit is not a command
    EXPECT_FALSE(match.bIsKingSelect);
    Touch({0, 1, -14.5f});
    ASSERT_TRUE(match.bIsKingSelect);
    EXPECT_EQ(match.HeroesKingSelect, &king.GetEntity());
    EXPECT_TRUE(m.Shown(match.todaarea));
    EXPECT_TRUE(m.Logged("Sele king"));
    Touch({3, 1, 2});
    EXPECT_EQ(king.Attacked, &foe.GetEntity());
    EXPECT_TRUE(m.Shown(match.EffectSel));
    Touch({-4, 0, -5});  // the ground
    ASSERT_TRUE(king.MovedTo.has_value());
    // The ground point comes back from a screen position, hence the wide tolerance.
    EXPECT_NEAR(king.MovedTo->x, -4.0f, 0.2f);
    EXPECT_NEAR(king.MovedTo->z, -5.0f, 0.2f);
    EXPECT_FALSE(m.Shown(match.EffectSel));
    EXPECT_TRUE(m.Shown(match.EffectMovePoint));
}

TEST_F(KingCommands, AnotherPlayersKingTowerHeroIsNotSelected) {
    // Tag, layer, team and place equal those of the selectable king above; only owner 8 differs
    // from the player's 7.
    Unit("king", "torre_player_rei", "KingTower", {0, 1, -14.5f}, "Player", 8);
    Touch({0, 1, -14.5f});
    EXPECT_FALSE(m.Match().bIsKingSelect);
}

}  // namespace
