#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>

namespace engine {

class World;

// Name of the setting that seeds each World's generator (decimal, 64-bit). Without it every World
// starts from RandomGenerator::DefaultSeed, so runs repeat unless a seed is given.
namespace setting {
inline constexpr std::string_view Seed = "Seed";
}  // namespace setting

// A deterministic generator (xoshiro128**, seeded through splitmix64). The same seed gives the same
// draws on every machine: no draw depends on the platform's standard library.
class RandomGenerator {
public:
    static constexpr std::uint64_t DefaultSeed = 0x5EED'C0DE'2026'0001ULL;

    RandomGenerator() { Seed(DefaultSeed); }
    explicit RandomGenerator(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt32();

    // Integers in [minInclusive, maxExclusive); min when the bounds are equal; for max < min a value
    // in (max, min], mirroring the engine.
    int Range(int minInclusive, int maxExclusive);
    // Floats between the bounds, both included, in either order.
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included.
    float Value();
    // A uniform point inside (or on) the sphere, or circle, of radius 1.
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();

    // The language-library generator's forms: [0, maxExclusive) (0 when max <= 0), [min, max), and
    // a double in [0, 1).
    int Next(int maxExclusive);
    int Next(int minInclusive, int maxExclusive);
    double NextDouble();

private:
    // Uniform in [0, bound), bound > 0, without modulo bias.
    std::uint32_t Below(std::uint32_t bound);

    std::uint32_t state_[4] = {};
};

// The engine's static random functions, drawing from the current World's generator. Every random
// draw of the game goes through here, so a World with the same seed and inputs repeats exactly.
class Random {
public:
    // The current World's generator, seeded from its "Seed" setting on first use (a malformed seed
    // is logged once and the default is used).
    static RandomGenerator& Generator();
    static RandomGenerator& Of(World& world);
    // Starts the World's generator again from its seed setting, as on its first use.
    static void Restart(World& world);

    static int Range(int minInclusive, int maxExclusive) { return Generator().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Generator().Range(minInclusive, maxInclusive); }
    static float Value() { return Generator().Value(); }
    static glm::vec3 InsideUnitSphere() { return Generator().InsideUnitSphere(); }
    static glm::vec2 InsideUnitCircle() { return Generator().InsideUnitCircle(); }
    // Reseeds the current World's generator.
    static void InitState(std::int64_t seed) { Generator().Seed(static_cast<std::uint64_t>(seed)); }
};

}  // namespace engine
