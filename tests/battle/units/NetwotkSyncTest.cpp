#include "UnitBattle.h"

#include "battle/units/NetwotkSync.h"

#include <glm/geometric.hpp>

namespace {

TEST(NetwotkSync, TheOtherClientsJumpBeyondThreeAndGlideWithin) {
    UnitBattle battle;
    std::int32_t unit = battle.Spawn("Player", 1, 3, {-3, 0, -8});
    engine::Entity* owner = battle.Unit(0, unit);
    engine::Entity* shown = battle.Unit(1, unit);
    auto* sync = shown->GetComponent<NetwotkSync>();
    battle.Match(0).PauseGamePlay = true;  // the master keeps the unit where the test puts it
    struct Case {
        const char* what;
        glm::vec3 offset;
        float afterOneFrame;  // distance left to the streamed place one frame after it arrived
    };
    for (const Case& c : {Case{"5 away: a jump", {5, 0, 0}, 0.0f}, Case{"2 away: a glide", {0, 0, 2}, 1.8f}}) {
        SCOPED_TRACE(c.what);
        const glm::vec3 to = owner->GetTransform().Position() + c.offset;
        owner->GetTransform().SetPosition(to);
        ASSERT_TRUE(battle.StepUntil([&] { return glm::distance(sync->toPosition, to) < 1e-4f; }, 50));
        battle.Step();
        EXPECT_NEAR(glm::distance(shown->GetTransform().Position(), to), c.afterOneFrame, 0.02f);
        battle.StepFor(1.5f);
        EXPECT_LT(glm::distance(shown->GetTransform().Position(), to), 0.01f);
    }
}

TEST(NetwotkSync, TheStreamCarriesTheAnimationOfTheOwner) {
    UnitBattle battle;
    std::int32_t unit = battle.Spawn("Player", 1, 3, {-3, 0, -8});
    battle.Activate(unit);
    // The master walks the unit to the bridge; the other client plays the walk too.
    auto* animator = battle.Unit(1, unit)->GetComponentInChildren<engine::Animator>(true);
    EXPECT_TRUE(battle.StepUntil([&] { return animator->GetInteger(kAnimType) == 1; }, 100));
    EXPECT_TRUE(battle.StepUntil([&] { return animator->IsInState("walk"); }, 10));
}

}  // namespace
