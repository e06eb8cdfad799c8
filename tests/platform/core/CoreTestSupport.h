#pragma once

#include "platform/core/World.h"

#include <string>
#include <vector>

namespace coretest {

// Writes every lifecycle call as "<label>.<call>" into a shared journal.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnSceneLoaded(int index) override { Note("SceneLoaded" + std::to_string(index)); }

    void Note(const std::string& what) {
        if (journal_ != nullptr) journal_->push_back(label_ + "." + what);
    }
    std::vector<std::string>* journal_;
    std::string label_;
};

// Collects the World's log lines.
struct LogCapture {
    explicit LogCapture(engine::World& world) {
        world.GetLog().AddSink([this](engine::LogLevel level, std::string_view text) {
            lines.push_back(engine::FormatLogLine(level, text));
        });
    }
    bool Contains(std::string_view part) const {
        for (auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

// The journal entries with a given suffix filter removed, for readable expectations.
inline std::vector<std::string> Without(const std::vector<std::string>& journal, const std::string& call) {
    std::vector<std::string> out;
    for (auto& entry : journal) {
        if (entry.size() < call.size() || entry.compare(entry.size() - call.size(), call.size(), call) != 0) {
            out.push_back(entry);
        }
    }
    return out;
}

}  // namespace coretest
