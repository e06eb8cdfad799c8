/*
 * Checks which component of a type a world treats as its instance. The first test replays short
 * step lists on two components of a fresh world and compares the instance it then finds with the
 * one the case names. The second keeps two worlds alive together, then makes one current to reach
 * its instance without naming it.
 */
#include "platform/core/WorldInstance.h"

#include <gtest/gtest.h>

#include <vector>

using engine::World;

namespace {

struct Manager : engine::Component {};
using ManagerInstance = engine::WorldInstance<Manager>;

enum class Step { SetA, SetB, SetIfEmptyB, ClearA, DestroyA };

struct Case {
    const char* name;
    std::vector<Step> steps;
    char expected;  // 'a', 'b', or '-' for none
};

TEST(WorldInstance, KeepsEachRuleForWhoIsTheInstance) {
    const Case cases[] = {
        {"the latest set wins", {Step::SetA, Step::SetB}, 'b'},
        {"set if empty keeps the first", {Step::SetA, Step::SetIfEmptyB}, 'a'},
        {"set if empty takes a destroyed instance's place", {Step::SetA, Step::DestroyA, Step::SetIfEmptyB}, 'b'},
        {"a destroyed instance reads null", {Step::SetA, Step::DestroyA}, '-'},
        {"clear by the instance forgets it", {Step::SetA, Step::ClearA}, '-'},
        {"clear by a non-instance keeps the instance", {Step::SetA, Step::SetB, Step::ClearA}, 'b'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& a = world.CreateEntity("a").AddComponent<Manager>();
        auto& b = world.CreateEntity("b").AddComponent<Manager>();
        for (Step step : c.steps) {
            switch (step) {
            case Step::SetA: ManagerInstance::Set(a); break;
            case Step::SetB: ManagerInstance::Set(b); break;
            // The result is compared with the case's final outcome, which works because this is
            // the last step of the cases that use it: after SetA, 'a' is expected, so the call has
            // to return false.
            case Step::SetIfEmptyB: EXPECT_EQ(ManagerInstance::SetIfEmpty(b), c.expected == 'b'); break;
            case Step::ClearA: ManagerInstance::Clear(a); break;
            // The cases with this step have no later step on a and don't expect 'a', so the
            // reference is not used again.
            case Step::DestroyA: world.DestroyImmediate(a.GetEntity()); break;
            }
        }
        Manager* expected = c.expected == 'a' ? &a : c.expected == 'b' ? &b : nullptr;
        EXPECT_EQ(ManagerInstance::Of(world), expected);
    }
}

TEST(WorldInstance, TwoWorldsSideBySideEachHaveTheirOwn) {
    World first;
    World second;
    auto& one = first.CreateEntity("m").AddComponent<Manager>();
    auto& two = second.CreateEntity("m").AddComponent<Manager>();
    ManagerInstance::Set(one);
    EXPECT_EQ(ManagerInstance::Of(second), nullptr);
    ManagerInstance::Set(two);
    EXPECT_EQ(ManagerInstance::Of(first), &one);
    EXPECT_EQ(ManagerInstance::Of(second), &two);

    // Both worlds have an instance by now, but with no scope open there is no current world to
    // look in.
    EXPECT_EQ(ManagerInstance::TryCurrent(), nullptr);
    World::Scope scope(second);
    EXPECT_EQ(ManagerInstance::Current(), &two);
    EXPECT_EQ(ManagerInstance::TryCurrent(), &two);
}

}  // namespace
