#pragma once

namespace engine {

// The clocks of a World, advanced by World::Step. Values stay the same for the whole frame; during
// a fixed step DeltaTime() is the fixed step.
class Time {
public:
    static constexpr double DefaultFixedDeltaTime = 0.02;

    // Game clock: seconds since start, scaled by the time scale.
    float Seconds() const { return static_cast<float>(time_); }
    double SecondsAsDouble() const { return time_; }
    float DeltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
    // Real clock: seconds since start, whatever the time scale.
    float UnscaledSeconds() const { return static_cast<float>(unscaledTime_); }
    double UnscaledSecondsAsDouble() const { return unscaledTime_; }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    float RealtimeSinceStartup() const { return static_cast<float>(unscaledTime_); }
    // Game-clock seconds since the last scene load.
    float TimeSinceSceneLoad() const { return static_cast<float>(time_ - sceneLoadTime_); }

    float TimeScale() const { return static_cast<float>(timeScale_); }
    // Negative scales count as 0.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0; }

    float FixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0.0001f ? seconds : 0.0001; }
    // Game-clock time of the current (or last) fixed step.
    float FixedSeconds() const { return static_cast<float>(fixedTime_); }
    bool InFixedStep() const { return inFixedStep_; }

    long FrameCount() const { return frameCount_; }

    // Frames per second the runner paces to; -1 for its default.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    friend class World;

    double time_ = 0.0;
    double deltaTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double timeScale_ = 1.0;
    double fixedDeltaTime_ = DefaultFixedDeltaTime;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    double sceneLoadTime_ = 0.0;
    bool inFixedStep_ = false;
    long frameCount_ = 0;
    int targetFrameRate_ = -1;
};

}  // namespace engine
