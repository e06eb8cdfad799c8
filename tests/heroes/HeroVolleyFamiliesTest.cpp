/*
 * Checks the volley geometry helpers as plain vector arithmetic, comparing results component by
 * component within kNear. Fixed inputs pin worked positions. The random draws are checked by
 * copying the generator before the first draw and repeating the same ranges in the same order, so
 * a change of range, order or number of draws shows up as a mismatch.
 */
#include "heroes/HeroVolleyFamilies.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

namespace families = hero::families;

constexpr float kNear = 1e-4f;

void ExpectNear(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, kNear);
    EXPECT_NEAR(got.y, want.y, kNear);
    EXPECT_NEAR(got.z, want.z, kNear);
}

// A hero at (1, 0, 2) facing +x (90 degrees about y).
const glm::vec3 kOwn{1.0f, 0.0f, 2.0f};
const glm::quat kFacingX = engine::rotation::Euler({0.0f, 90.0f, 0.0f});

TEST(HeroVolleyFamilies, BurstsRiseFromBelowTheMidpointWithinTheirSpread) {
    const glm::vec3 demo{5.0f, 2.0f, 6.0f};
    // The midpoint of (1, 0, 2) and (5, 2, 6) is (3, 1, 4). The start lies 3 below it, and the end
    // is the start plus (-5, 10, 2.5).
    const families::Flight f = families::Burst(kOwn, demo, -5.0f, 2.5f);
    ExpectNear(f.start, {3.0f, -2.0f, 4.0f});
    ExpectNear(f.end, {-2.0f, 8.0f, 6.5f});

    // Drawn: rx first, then rz, both in -5..5.
    engine::World world;
    engine::World::Scope scope{world};
    // Held by value, so its draws leave the World's generator alone. It has to be taken before
    // DrawBurst first runs, or the two sequences are out of step from the start.
    engine::RandomGenerator replay = engine::Random::Generator();
    for (int i = 0; i < 50; ++i) {
        const families::Flight drawn = families::DrawBurst(kOwn, demo);
        const float rx = replay.Range(-5.0f, 5.0f);
        const float rz = replay.Range(-5.0f, 5.0f);
        ExpectNear(drawn.start, f.start);
        ExpectNear(drawn.end - drawn.start, {rx, 10.0f, rz});
    }
}

TEST(HeroVolleyFamilies, FanShotsTurnTenDegreesFromMinusFiftyAndReachTenUnits) {
    // The angle is -50 + 10 * i degrees, so shot 19 gives -50 + 190 = 140.
    EXPECT_FLOAT_EQ(families::FanAngle(0), -50.0f);
    EXPECT_FLOAT_EQ(families::FanAngle(5), 0.0f);
    EXPECT_FLOAT_EQ(families::FanAngle(19), 140.0f);
    // Shot 5 lies straight ahead; shot 14 (90 degrees) to the hero's right.
    ExpectNear(families::Fan(kOwn, kFacingX, 5), kOwn + glm::vec3(10.0f, 0.0f, 0.0f));
    ExpectNear(families::Fan(kOwn, kFacingX, 14), kOwn + glm::vec3(0.0f, 0.0f, -10.0f));
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(glm::distance(families::Fan(kOwn, kFacingX, i), kOwn), 10.0f, kNear);

    // Towards a point `height` above the target: shot 5 on the line to it, 10 units out.
    const glm::vec3 demo{1.0f, 0.0f, 8.0f};
    for (float height : {1.0f, 2.0f}) {
        SCOPED_TRACE(height);
        const glm::vec3 raised = demo + glm::vec3(0.0f, height, 0.0f);
        // For height 2 the line is (0, 2, 6), about 6.32 long, so the shot ends near (0, 3.16,
        // 9.49) from the hero.
        ExpectNear(families::FanTowards(kOwn, demo, height, 5), kOwn + glm::normalize(raised - kOwn) * 10.0f);
    }
}

TEST(HeroVolleyFamilies, PiercingAndFallingShotsCrossTheHitPoint) {
    const glm::vec3 pivot{4.0f, 1.2f, 7.0f};
    struct Case {
        glm::vec3 offset;
    };
    // The lengths differ (5, about 7.35 and 5.1), which shows that only the offset's direction
    // counts.
    const Case cases[] = {{{0.0f, 5.0f, 0.0f}}, {{-5.0f, 2.0f, 5.0f}}, {{3.0f, 4.0f, -1.0f}}};
    for (const Case& c : cases) {
        const families::Flight pierce = families::Pierce(pivot, c.offset);
        EXPECT_NEAR(glm::distance(pierce.start, pierce.end), 10.0f, kNear);
        ExpectNear((pierce.start + pierce.end) * 0.5f, pivot);
        ExpectNear(pierce.start, pivot + glm::normalize(c.offset) * 5.0f);

        const families::Flight fall = families::Fall(pivot, c.offset);
        ExpectNear(fall.start, pierce.start);
        // A fall drops straight down, so with a slanted offset it passes beside the pivot, unlike
        // the piercing shot.
        ExpectNear(fall.end, fall.start - glm::vec3(0.0f, 10.0f, 0.0f));
    }
    // Straight up: the fall passes through the hit point, 5 above to 5 below.
    const families::Flight up = families::Fall(pivot, {0.0f, 5.0f, 0.0f});
    ExpectNear(up.start, pivot + glm::vec3(0.0f, 5.0f, 0.0f));
    ExpectNear(up.end, pivot - glm::vec3(0.0f, 5.0f, 0.0f));

    engine::World world;
    engine::World::Scope scope{world};
    engine::RandomGenerator replay = engine::Random::Generator();
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 p = families::DrawPierceOffset();
        // Braced initialisers are evaluated left to right, which fixes the draw order as x, y, z.
        ExpectNear(p, {replay.Range(-5.0f, 5.0f), replay.Range(2.0f, 5.0f), replay.Range(-5.0f, 5.0f)});
        // Every piercing shot starts above the hit point.
        EXPECT_GT(families::Pierce(pivot, p).start.y, pivot.y);
        const glm::vec3 f = families::DrawFallOffset();
        ExpectNear(f, {replay.Range(-1.0f, 1.0f), replay.Range(5.0f, 10.0f), replay.Range(-1.0f, 1.0f)});
    }
}

TEST(HeroVolleyFamilies, RingShotsLeaveHorizontallyTenUnitsFromTheHerosAxis) {
    const glm::vec3 hero{2.0f, 0.0f, -1.0f};
    const glm::vec3 shot{2.7f, 0.2f, -1.0f};
    // The direction ignores height: (0.7, 0, 0) becomes +x, giving 2 + 10 = 12, while y stays at
    // the shot's own 0.2.
    ExpectNear(families::RingRelease(hero, shot), {12.0f, 0.2f, -1.0f});
    const glm::vec3 raised{2.0f, 1.5f, -0.3f};
    ExpectNear(families::RingRelease(hero, raised), {2.0f, 1.5f, 9.0f});
}

}  // namespace
