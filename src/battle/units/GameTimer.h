#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Entity;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

// The clock over a unit during its spawn delay: a radial fill that grows from empty to full and a
// hand that turns once, on a blue (own) or red background; it removes itself after TimeLife. It
// also keeps a general countdown (start, add seconds, pause, resume, stop) that the battle does not
// use.
class GameTimer : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Battle/TimeSpawn";

    GameTimer() = default;
    GameTimer(const GameTimer&) = default;

    float secondsRemaining = 16.0f;
    float TimeLife = 2.0f;
    float DeltaTime = 0.1f;
    float AngleDelta = 0.0f;
    engine::Handle<engine::ui::Image> imagebg;
    engine::Handle<engine::Entity> bgPlayer, bgEnemy;
    engine::Handle<engine::Entity> hand;
    float bouncePerc = 0.8f;
    float maxTime = 0.0f, timeLeft = 0.0f;
    bool timerIsRunning = false;
    engine::Handle<engine::Entity> sendMessageObject;
    std::string sendMessage;
    // Raised when a general countdown ends; one list shared by every clock of the World.
    static std::vector<std::function<void()>>& TimeIsUp(engine::World& world);
    // Steps of the spawn clock so far.
    int Steps = 0;

    void SetBg(bool bBlue);
    void startTimer(float timerSeconds);
    void addSeconds(int timeToAdd);
    void pauseTimer();
    void resumeTimer();
    void stopTimer();
    void stopTimer(bool isFinished);
    void determineAngle();
    void DestroyTime();
    engine::Sequence CallCloseTime(float timewait);

    void Start() override;
    const engine::CallTable* Callables() const override;
    void OnCopied(const engine::CopyMap& map) override;

    // The clock's template: the fill, the two backgrounds with their radial images and the hand.
    static void BuildTemplate(engine::Entity& root);

private:
    void SpawnStep();
    void CountdownStep();
    void moveHands(float percDone, float angle);
    void EndTest();
    void ResetHand();
};
