/*
 * Keeps pointer steps sorted by time and hands them to a World's input as its clock passes them.
 * Parse and Drag only build lists of steps; Add or the constructor puts such a list into the
 * player. Add and Pump share the cursor next_: steps before it have been pushed and are not
 * touched again, while steps from it on stay sorted, which lets Pump stop at the first one that is
 * not due.
 */
#include "platform/core/ScriptedInput.h"

#include "platform/core/World.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

ScriptedInput::ScriptedInput(std::vector<Step> steps) { Add(steps); }

void ScriptedInput::Add(const std::vector<Step>& steps) {
    steps_.insert(steps_.end(), steps.begin(), steps.end());
    // Steps keep their list order among equal times.
    std::stable_sort(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end(),
                     [](const Step& a, const Step& b) { return a.At < b.At; });
}

std::vector<ScriptedInput::Step> ScriptedInput::Drag(float at, glm::vec2 from, glm::vec2 to, float duration,
                                                     int moves) {
    std::vector<Step> steps;
    moves = std::max(moves, 1);
    steps.push_back({at, InputEventKind::PointerDown, from});
    // Counts from 1 because the press already stands at `from`. With 4 moves over 1 second they
    // fall at 0.25, 0.5, 0.75 and 1.0; the last shares its time with the release, and the stable
    // sort keeps the release behind it.
    for (int i = 1; i <= moves; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(moves);
        steps.push_back({at + duration * f, InputEventKind::PointerMove, from + (to - from) * f});
    }
    steps.push_back({at + duration, InputEventKind::PointerUp, to});
    return steps;
}

namespace {

std::string_view NextWord(std::string_view& line) {
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const auto end = line.find_first_of(" \t\r");
    std::string_view word = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return word;
}

// The whole word must be a finite number: "1.5s" stops early, "nan" is not finite, and an empty
// word, as from a missing coordinate, does not parse.
bool ReadFloat(std::string_view word, float& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

}  // namespace

std::optional<std::vector<ScriptedInput::Step>> ScriptedInput::Parse(std::string_view text, std::string* error) {
    std::vector<Step> steps;
    int number = 0;
    while (!text.empty()) {
        const auto eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        // Blank and comment lines count too, so the number in an error matches the line in the
        // text.
        ++number;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::string_view time = NextWord(line);
        if (time.empty()) continue;
        std::string_view kind = NextWord(line), x = NextWord(line), y = NextWord(line);
        Step step;
        bool ok = ReadFloat(time, step.At) && step.At >= 0.0f && ReadFloat(x, step.Position.x) &&
                  ReadFloat(y, step.Position.y) && NextWord(line).empty();
        if (kind == "down") {
            step.Kind = InputEventKind::PointerDown;
        } else if (kind == "move") {
            step.Kind = InputEventKind::PointerMove;
        } else if (kind == "up") {
            step.Kind = InputEventKind::PointerUp;
        } else {
            ok = false;
        }
        if (!ok) {
            if (error != nullptr) *error = "line " + std::to_string(number) + " is not 'TIME down|move|up X Y'";
            return std::nullopt;
        }
        steps.push_back(step);
    }
    return steps;
}

int ScriptedInput::Pump(World& world) {
    const float now = world.GetTime().Seconds();
    int pushed = 0;
    // After a long frame several steps can be due, and all of them go out in this one call.
    while (next_ < steps_.size() && steps_[next_].At <= now) {
        const Step& step = steps_[next_++];
        world.GetInput().Push(InputEvent::Pointer(step.Kind, step.Position));
        ++pushed;
    }
    return pushed;
}

}  // namespace engine
