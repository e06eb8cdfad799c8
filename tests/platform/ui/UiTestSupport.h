#pragma once

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace uitest {

// An object with a screen rectangle centred at `position` (relative to its parent).
inline engine::Entity& Element(engine::World& world, std::string name, engine::Transform* parent = nullptr,
                               glm::vec2 position = {0, 0}, glm::vec2 size = {100, 40}) {
    engine::Entity& e = world.CreateEntity(std::move(name), parent);
    auto& rect = e.AddComponent<engine::ui::RectTransform>(size);
    rect.SetAnchoredPosition(position);
    return e;
}

struct LogCapture {
    explicit LogCapture(engine::World& world) {
        world.GetLog().AddSink([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    bool Contains(std::string_view part) const {
        for (auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace uitest
