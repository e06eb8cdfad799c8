/*
 * Fetches a World's policy from its slot, tests template paths against the policy's folder list,
 * and turns the send rate setting into a usable number.
 */
#include "platform/realtime/RoomPolicy.h"

#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::realtime {

namespace {
constexpr float kDefaultSendRate = 10.0f;
}  // namespace

RoomPolicy& RoomPolicy::Of(World& world) { return world.Slot<RoomPolicy>(); }

void RoomPolicy::AddMasterOnlyFolder(std::string folder) {
    if (std::find(MasterOnlyFolders.begin(), MasterOnlyFolders.end(), folder) == MasterOnlyFolders.end()) {
        MasterOnlyFolders.push_back(std::move(folder));
    }
}

// A plain prefix test, so the closing slash matters: "Heroes/" covers "Heroes/Knight" but not
// "HeroesOld/Knight", which "Heroes" would.
bool RoomPolicy::MasterOnly(std::string_view path) const {
    return std::any_of(MasterOnlyFolders.begin(), MasterOnlyFolders.end(),
                       [&](const std::string& folder) { return path.starts_with(folder); });
}

bool ParseSendRate(std::string_view text, float& rate) {
    float parsed = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be the number: "20" passes, "20fps" and "inf" fail. A failure leaves
    // rate alone, which is how ConfiguredSendRate keeps its default of 10.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed) || parsed <= 0.0f) return false;
    rate = parsed;
    return true;
}

float ConfiguredSendRate(World& world) {
    float rate = kDefaultSendRate;
    const std::string text = world.GetSettings().Get(setting::RoomSendRate);
    if (!text.empty()) ParseSendRate(text, rate);
    return rate;
}

}  // namespace engine::realtime
