#include "platform/core/Random.h"

#include "platform/core/Format.h"
#include "platform/core/World.h"

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;  // the all-zero state is stuck
}

std::uint32_t RandomGenerator::NextUInt32() {
    const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

std::uint32_t RandomGenerator::Below(std::uint32_t bound) {
    // Lemire's multiply-and-reject.
    std::uint64_t m = std::uint64_t{NextUInt32()} * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = std::uint64_t{NextUInt32()} * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    if (minInclusive < maxExclusive) {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) - Below(span));
}

float RandomGenerator::Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    const float value = minInclusive + (maxInclusive - minInclusive) * t;
    // Keep rounding from stepping past an end.
    const float low = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float high = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return value < low ? low : (value > high ? high : value);
}

glm::vec3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

int RandomGenerator::Next(int maxExclusive) { return maxExclusive <= 0 ? 0 : Range(0, maxExclusive); }

int RandomGenerator::Next(int minInclusive, int maxExclusive) {
    return maxExclusive <= minInclusive ? minInclusive : Range(minInclusive, maxExclusive);
}

double RandomGenerator::NextDouble() {
    const std::uint64_t bits = (std::uint64_t{NextUInt32()} << 21) ^ (NextUInt32() >> 11);  // 53 bits
    return static_cast<double>(bits) * (1.0 / 9007199254740992.0);
}

namespace {

struct GeneratorSlot {
    RandomGenerator generator;
    bool initialised = false;
};

std::uint64_t SeedSetting(World& world) {
    std::uint64_t seed = RandomGenerator::DefaultSeed;
    if (auto text = world.GetSettings().Find(setting::Seed); text && !text->empty()) {
        if (auto parsed = TryParseInt64(*text)) {
            seed = static_cast<std::uint64_t>(*parsed);
        } else {
            world.GetLog().Warning("setting Seed \"{}\" is not an integer; using the default seed", *text);
        }
    }
    return seed;
}

}  // namespace

RandomGenerator& Random::Of(World& world) {
    // A World's slot starts unseeded; its seed setting is read on first use.
    auto& slot = world.Slot<GeneratorSlot>();
    if (!slot.initialised) {
        slot.initialised = true;
        slot.generator.Seed(SeedSetting(world));
    }
    return slot.generator;
}

void Random::Restart(World& world) {
    auto& slot = world.Slot<GeneratorSlot>();
    slot.initialised = true;
    slot.generator.Seed(SeedSetting(world));
}

RandomGenerator& Random::Generator() { return Of(World::Current()); }

}  // namespace engine
