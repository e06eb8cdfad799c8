#pragma once

#include "platform/core/World.h"

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The names of the hooks hung on one slot of the World's frame, in running order.
inline std::vector<std::string> HooksOn(const engine::World& world, std::string_view slot) {
    for (auto& [name, hooks] : world.FrameSlots()) {
        if (name == slot) return hooks;
    }
    return {};
}

}  // namespace testsupport
