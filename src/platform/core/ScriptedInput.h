#pragma once

#include "platform/core/Input.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// Plays a list of timed touches and drags into a World's input queue: each step goes to
// Input::Push once the World's game clock reaches its time, in list order.
class ScriptedInput {
public:
    struct Step {
        float At = 0.0f;  // game-clock seconds
        InputEventKind Kind = InputEventKind::PointerDown;
        glm::vec2 Position{0.0f};
    };

    ScriptedInput() = default;
    explicit ScriptedInput(std::vector<Step> steps);

    // A press at `from`, `moves` pointer moves along the way to `to` over `duration` seconds,
    // and a release at `to`.
    static std::vector<Step> Drag(float at, glm::vec2 from, glm::vec2 to, float duration, int moves = 8);
    // Lines "TIME down|move|up X Y" (blank lines and lines from '#' on are skipped). A line that
    // does not read so is reported in `error` with its number, and nothing is returned.
    static std::optional<std::vector<Step>> Parse(std::string_view text, std::string* error = nullptr);

    void Add(const std::vector<Step>& steps);
    // Pushes every step that is due by `world`'s game clock; returns how many.
    int Pump(World& world);
    bool Done() const { return next_ >= steps_.size(); }
    std::size_t Remaining() const { return steps_.size() - next_; }

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

}  // namespace engine
