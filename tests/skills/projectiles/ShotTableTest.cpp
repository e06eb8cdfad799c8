/*
 * Registers the shipped shot templates in one world and checks that the loaded paths carry their
 * components, child objects and settings, with nothing but Info logged on the way. The log sink
 * goes in before Register, or warnings given during registration would be missed. The checks read
 * the templates themselves, except for the flash, which is also instantiated to see a value that
 * its copies change.
 */
#include "platform/anim/LineRenderer.h"
#include "platform/core/World.h"
#include "skills/effects/EffectTiming.h"
#include "skills/projectiles/BulletRotation.h"
#include "skills/projectiles/CurvelBullet.h"
#include "skills/projectiles/EffectNWayMotion1.h"
#include "skills/projectiles/LightBullet.h"
#include "skills/projectiles/NormalBullet.h"
#include "skills/projectiles/RotateBullet.h"
#include "skills/projectiles/ShotTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A null entity gives false, so a path that does not load fails its own check instead of crashing
// the test.
template <typename T>
bool Has(engine::Entity* e) {
    return e != nullptr && e->GetComponent<T>() != nullptr;
}

TEST(ShotTable, TheShippedKindsBuildWithTheirParts) {
    engine::World world;
    engine::World::Scope scope(world);
    std::vector<std::string> warnings;
    world.GetLog().AddSink([&](engine::LogLevel level, std::string_view text) {
        // The text is copied into a string, because a string_view need not outlive the call.
        if (level != engine::LogLevel::Info) warnings.emplace_back(text);
    });
    std::vector<std::string> paths = ShotTemplates::Register(world);
    auto load = [&](const char* path) { return world.GetTemplates().Load(path); };
    EXPECT_TRUE(Has<CurvelBullet>(load("Bullet/curve")));
    EXPECT_TRUE(Has<CurvelBullet2>(load("Bullet/wide_curve")));
    EXPECT_TRUE(Has<CurvelBullet1>(load("Bullet/sky_curve")));
    EXPECT_TRUE(Has<RotateBullet>(load("Bullet/orbit")));
    EXPECT_TRUE(Has<xuanzhuanBullet>(load("Bullet/screw")));
    // A template of both kinds: networked a homing shot, a volley's local copy a corkscrew.
    EXPECT_TRUE(Has<NormalBullet>(load("Bullet/screw")));
    EXPECT_TRUE(Has<xuanzhuanBullet1>(load("Bullet/corkscrew")));
    EXPECT_EQ(load("Bullet/orbit")->GetComponent<RotateBullet>()->r, 1.5f);

    engine::Entity* lightning = load("Bullet/lightning");
    ASSERT_TRUE(Has<LightBullet1>(lightning));
    EXPECT_EQ(lightning->GetComponentsInChildren<engine::LineRenderer>(true).size(), 1u);
    EXPECT_EQ(load("Bullet/bolt")->GetComponentsInChildren<engine::LineRenderer>(true).size(), 2u);

    // The fan's copies hang under the shot.
    auto* fan = load("Bullet/fan_curve")->GetComponent<EffectNWayMotion1>();
    // ASSERT rather than EXPECT, as the next lines go through the pointer.
    ASSERT_NE(fan, nullptr);
    EXPECT_TRUE(fan->UseSpreadDirection);
    ASSERT_TRUE(fan->WayChild);
    EXPECT_TRUE(fan->WayChild->IsChildOf(fan->GetTransform()));

    engine::Entity* flash = load("Effects/bolt_flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(Has<FadeOutAlpha>(flash->Find("glow")));
    EXPECT_TRUE(Has<FixQueue>(flash->Find("glow")));
    EXPECT_TRUE(Has<Delay>(flash->Find("ring")));
    // Each copy shifts its own queue once, from the template's.
    for (int copies = 0; copies < 2; ++copies) {
        // Two copies are needed to see whether the shift leaks into the template. If it did, the
        // first copy would still read 3010, but the second would start from the shifted value and
        // end up elsewhere.
        engine::Entity* copy = world.Instantiate("Effects/bolt_flash");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Find("glow")->GetComponent<engine::Renderer>()->Materials.front().renderQueue, 3010);
    }
    EXPECT_TRUE(Has<ChangeScale>(load("Effects/orb_burst")->Find("shell")));
    EXPECT_TRUE(Has<BulletRotation>(load("Bullet/screw")->Find("spark")));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Bullet/corkscrew"), paths.end());
}

}  // namespace
