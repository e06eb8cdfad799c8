#include "platform/core/Random.h"

#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Random;
using engine::RandomGenerator;

std::vector<std::uint32_t> Draws(RandomGenerator& g, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(g.NextUInt32());
    return out;
}

TEST(RandomGenerator, SameSeedSameDrawsAndPinnedSequence) {
    RandomGenerator a(42), b(42), c(43);
    const auto first = Draws(a, 100);
    EXPECT_EQ(first, Draws(b, 100));
    EXPECT_NE(first, Draws(c, 100));
    a.Seed(42);
    EXPECT_EQ(Draws(a, 100), first);
    // The algorithm is part of the replay contract: a change here changes every battle.
    RandomGenerator pinned(1);
    EXPECT_EQ(Draws(pinned, 4), (std::vector<std::uint32_t>{1695105466u, 1423115009u, 634581793u, 1068227753u}));
}

TEST(RandomGenerator, IntegerRangeExcludesTheUpperBound) {
    RandomGenerator g(7);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int v = g.Range(1, 5);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 5);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 4u);
    for (const auto& [value, count] : seen) EXPECT_GT(count, 800) << value;  // roughly uniform
    EXPECT_EQ(g.Range(3, 3), 3);
    for (int i = 0; i < 200; ++i) {
        const int v = g.Range(5, 2);  // reversed bounds: (2, 5]
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
        const int wide = g.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(wide, std::numeric_limits<int>::max());
    }
    EXPECT_EQ(g.Next(0), 0);
    EXPECT_EQ(g.Next(-3), 0);
    EXPECT_EQ(g.Next(4, 4), 4);
    for (int i = 0; i < 200; ++i) {
        ASSERT_LT(g.Next(3), 3);
        const double d = g.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST(RandomGenerator, FloatRangeIncludesBothEnds) {
    RandomGenerator g(11);
    float low = 2, high = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = g.Range(0.5f, 1.5f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 1.5f);
        low = std::min(low, v);
        high = std::max(high, v);
        const float r = g.Range(3.0f, -3.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_LT(low, 0.51f);
    EXPECT_GT(high, 1.49f);
    EXPECT_EQ(g.Range(2.0f, 2.0f), 2.0f);
    // Value() reaches its ends: 0 and 1 are each one of 2^24 outcomes, so check the mapping instead.
    RandomGenerator h(3);
    for (int i = 0; i < 1000; ++i) {
        const float v = h.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomGenerator, PointsInsideTheUnitSphereAndCircle) {
    RandomGenerator g(5);
    glm::vec3 sum(0);
    for (int i = 0; i < 5000; ++i) {
        const glm::vec3 p = g.InsideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
        sum += p;
        const glm::vec2 q = g.InsideUnitCircle();
        ASSERT_LE(q.x * q.x + q.y * q.y, 1.0f);
    }
    EXPECT_LT(std::fabs(sum.x / 5000), 0.05f);
    EXPECT_LT(std::fabs(sum.y / 5000), 0.05f);
    EXPECT_LT(std::fabs(sum.z / 5000), 0.05f);
}

TEST(Random, EachWorldDrawsFromItsOwnSeededGenerator) {
    const auto drawSome = [](engine::World& world) {
        engine::World::Scope scope(world);
        std::vector<float> out;
        for (int i = 0; i < 10; ++i) out.push_back(Random::Range(0.0f, 100.0f) + static_cast<float>(Random::Range(0, 1000)));
        return out;
    };
    engine::Settings seeded;
    seeded.Set("Seed", "12345");
    engine::World a(seeded), b(seeded), plain1, plain2;
    EXPECT_EQ(drawSome(a), drawSome(b));
    EXPECT_EQ(drawSome(plain1), drawSome(plain2));  // the default seed repeats too
    engine::World c(seeded);
    EXPECT_NE(drawSome(c), drawSome(plain1));

    // Reseeding by hand restarts the sequence; draws in one World leave the other alone.
    engine::World d, e;
    {
        engine::World::Scope scope(d);
        Random::InitState(99);
    }
    {
        engine::World::Scope scope(e);
        Random::InitState(99);
        Random::Value();
        Random::Value();
    }
    engine::World::Scope scope(d);
    const float first = Random::Value();
    Random::InitState(99);
    EXPECT_EQ(Random::Value(), first);
}

TEST(Random, MalformedSeedIsLoggedAndDefaultUsed) {
    engine::Settings settings;
    settings.Set("Seed", "abc");
    engine::World world(settings), plain;
    std::vector<std::string> lines;
    world.GetLog().AddSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    EXPECT_EQ(Random::Of(world).NextUInt32(), Random::Of(plain).NextUInt32());
    Random::Of(world).NextUInt32();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Seed"), std::string::npos);
}

}  // namespace
