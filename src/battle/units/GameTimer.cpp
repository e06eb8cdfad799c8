/*
 * Runs two clocks that turn the same hand. Start repeats SpawnStep, which lowers AngleDelta, grows
 * the fill and schedules nothing else, while the entity's destruction is already booked.
 * startTimer repeats CountdownStep instead, and determineAngle turns the time left into a hand
 * angle. Both paths meet in moveHands, whose finished tween calls EndTest, and that goes on only
 * when timeLeft is exactly 0.
 */
#include "battle/units/GameTimer.h"

#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"

#include <algorithm>

namespace {

struct TimeIsUpList {
    std::vector<std::function<void()>> Subscribers;
};

}  // namespace

std::vector<std::function<void()>>& GameTimer::TimeIsUp(engine::World& world) {
    return world.Slot<TimeIsUpList>().Subscribers;
}

// InvokeRepeating and CancelInvoke name their methods by string, so the names in this table must
// match the strings used in Start, startTimer and the stopTimer overloads.
const engine::CallTable* GameTimer::Callables() const {
    static const auto table = engine::CallTable::Of<GameTimer>()
                                  .Add("SpawnStep", &GameTimer::SpawnStep)
                                  .Add("CountdownStep", &GameTimer::CountdownStep)
                                  .Add("DestroyTime", &GameTimer::DestroyTime);
    return &table;
}

// The defaulted copy constructor takes the handles over as they are, so each one has to go through
// the map here. A handle added to the class needs its own line.
void GameTimer::OnCopied(const engine::CopyMap& map) {
    imagebg = map.Map(imagebg);
    bgPlayer = map.Map(bgPlayer);
    bgEnemy = map.Map(bgEnemy);
    hand = map.Map(hand);
    sendMessageObject = map.Map(sendMessageObject);
}

void GameTimer::BuildTemplate(engine::Entity& root) {
    engine::World& world = root.GetWorld();
    root.AddComponent<engine::ui::RectTransform>();
    auto& timer = root.AddComponent<GameTimer>();
    engine::Entity& fill = world.CreateEntity("imagebg", &root.GetTransform());
    auto& fillImage = fill.AddComponent<engine::ui::Image>();
    fillImage.SetType(engine::ui::ImageType::Filled);
    fillImage.SetFillAmount(0.0f);
    timer.imagebg = &fillImage;
    for (const char* name : {"bgPlayer", "bgEnemy"}) {
        engine::Entity& bg = world.CreateEntity(name, &root.GetTransform());
        bg.AddComponent<engine::ui::Image>().SetType(engine::ui::ImageType::Filled);
        (std::string_view(name) == "bgPlayer" ? timer.bgPlayer : timer.bgEnemy) = &bg;
    }
    engine::Entity& hand = world.CreateEntity("hand", &root.GetTransform());
    hand.AddComponent<engine::ui::RectTransform>();
    timer.hand = &hand;
    root.AddComponent<engine::ui::PanelSlide>();
}

void GameTimer::SetBg(bool bBlue) {
    if (bgPlayer) bgPlayer->SetActive(bBlue);
    if (bgEnemy) bgEnemy->SetActive(!bBlue);
}

// The zero delay asks for the first step at once, so the fill does not wait one DeltaTime before
// it starts to grow.
void GameTimer::Start() {
    InvokeRepeating("SpawnStep", 0.0f, DeltaTime);
    GetWorld().Destroy(GetEntity(), TimeLife);
}

void GameTimer::SpawnStep() {
    // With the defaults a step turns 0.1 * 360 / 16 = 2.25 degrees, so AngleDelta goes 0, -2.25,
    // -4.5 and the fill 0.00625, 0.0125. A full turn takes 160 steps.
    ++Steps;
    // A clock of no length is full at its first step.
    AngleDelta -= secondsRemaining > 0.0f ? DeltaTime * 360.0f / secondsRemaining : 360.0f;
    // AngleDelta keeps falling past -360, so the fill is capped at 1 here while the hand gets the
    // uncapped angle.
    if (imagebg) imagebg->SetFillAmount(std::min(-AngleDelta / 360.0f, 1.0f));
    for (const auto& bg : {bgPlayer, bgEnemy}) {
        if (auto* image = bg ? bg->GetComponent<engine::ui::Image>() : nullptr) image->SetFillAmount(1.0f);
    }
    // A done share of 0 stays below the default bouncePerc, so the spawn clock turns its hand
    // without the punch.
    moveHands(0.0f, AngleDelta);
}

void GameTimer::moveHands(float percDone, float angle) {
    auto& tweens = engine::ui::Tweens::Of(GetWorld());
    if (hand) {
        engine::ui::TweenOptions options;
        options.Rotation = engine::ui::RotateMode::Beyond360;
        // The tween can finish after the clock has been destroyed, so the callback holds a handle
        // and looks the timer up again instead of keeping a raw pointer.
        engine::Handle<GameTimer> self(this);
        options.OnComplete = [self]() {
            if (GameTimer* timer = self.Get()) timer->EndTest();
        };
        tweens.RotateTo(*hand, glm::vec3(0.0f, 0.0f, angle), 0.5f, std::move(options));
    }
    if (percDone >= bouncePerc) tweens.PunchScale(GetEntity(), glm::vec3(0.1f, 0.1f, 0.0f), 0.7f);
}

void GameTimer::startTimer(float timerSeconds) {
    GetWorld().GetTime().SetTimeScale(1.0f);
    // The times are set first, then stopTimer reads the flag of the previous run: on a restart it
    // kills the old tweens and cancels the old CountdownStep before a new one is scheduled.
    // Raising the flag earlier would make a first start look like a restart.
    maxTime = timeLeft = timerSeconds;
    stopTimer();
    timerIsRunning = true;
    InvokeRepeating("CountdownStep", 1.0f, 1.0f);
}

void GameTimer::CountdownStep() {
    timeLeft -= 1.0f;
    determineAngle();
}

void GameTimer::determineAngle() {
    // With maxTime 10 and timeLeft 9, p is 0.1 and the hand goes to -36 degrees. A maxTime of 0
    // gives p = 0 instead of a division by zero, and p = 0 rests the hand at 359, the angle
    // ResetHand also uses.
    float p = maxTime != 0.0f ? 1.0f - timeLeft / maxTime : 0.0f;
    moveHands(p, p <= 0.0f ? 359.0f : p * -360.0f);
}

void GameTimer::addSeconds(int timeToAdd) {
    if (!timerIsRunning) return;
    // Added time never lifts timeLeft above the length the countdown started with: 8 of 10 seconds
    // plus 5 gives 10.
    timeLeft = std::min(timeLeft + static_cast<float>(timeToAdd), maxTime);
    determineAngle();
}

void GameTimer::pauseTimer() {
    // This sets the time scale of the whole World, not of this clock alone, and resumeTimer puts
    // it back to 1 whatever it was before.
    if (timerIsRunning) GetWorld().GetTime().SetTimeScale(0.0f);
}

void GameTimer::resumeTimer() { GetWorld().GetTime().SetTimeScale(1.0f); }

void GameTimer::ResetHand() {
    if (hand) hand->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 359.0f));
}

void GameTimer::stopTimer() {
    if (timerIsRunning) {
        engine::ui::Tweens::Of(GetWorld()).Kill(GetEntity());
        if (hand) engine::ui::Tweens::Of(GetWorld()).Kill(*hand);
        CancelInvoke("CountdownStep");
    }
    ResetHand();
}

// Unlike the overload without an argument, this one does nothing when no countdown runs, and a
// finished countdown leaves the hand where it ended.
void GameTimer::stopTimer(bool isFinished) {
    if (!timerIsRunning) return;
    engine::ui::Tweens::Of(GetWorld()).Kill(GetEntity());
    if (hand) engine::ui::Tweens::Of(GetWorld()).Kill(*hand);
    CancelInvoke("CountdownStep");
    if (!isFinished) ResetHand();
}

void GameTimer::EndTest() {
    // Each finished hand tween comes here, so most calls during a countdown end at this test. The
    // tween lasts half a second and the ticks are a second apart, so timeLeft still holds the
    // value the tween was started for.
    if (timeLeft != 0.0f) return;
    // The flag is cleared after this call because stopTimer returns early once it is false, which
    // would leave CountdownStep repeating.
    stopTimer(true);
    timerIsRunning = false;
    if (sendMessageObject && !sendMessage.empty()) sendMessageObject->SendMessage(sendMessage, engine::CallArg{}, false);
    // Copy the list first: a subscriber may change it.
    auto subscribers = TimeIsUp(GetWorld());
    for (auto& call : subscribers) {
        if (call) call();
    }
}

void GameTimer::DestroyTime() {
    GetWorld().GetLog().Info("delete time spawn");
    GetWorld().Destroy(GetEntity());
}

engine::Sequence GameTimer::CallCloseTime(float timewait) {
    co_await engine::Seconds{timewait};
    if (auto* slide = GetComponent<engine::ui::PanelSlide>()) slide->MoveOut();
}
