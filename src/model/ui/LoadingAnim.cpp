/*
 * Runs a sprite animation and a rotation as two independent timers. Start schedules Animate and
 * RotateSprite, and each schedules its own next call, so changed fields take effect on a later
 * tick.
 */
#include "model/ui/LoadingAnim.h"

#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"

LoadingAnim* LoadingAnim::Instance(engine::World& world) { return engine::WorldInstance<LoadingAnim>::Of(world); }
LoadingAnim* LoadingAnim::Instance() { return engine::WorldInstance<LoadingAnim>::TryCurrent(); }

const engine::CallTable* LoadingAnim::Callables() const {
    // Start and the methods themselves pass two of these names to Invoke, so the strings must stay
    // in step.
    static const auto table = engine::CallTable::Of<LoadingAnim>()
                                  .Add("Show", &LoadingAnim::Show)
                                  .Add("Animate", &LoadingAnim::Animate)
                                  .Add("RotateSprite", &LoadingAnim::RotateSprite);
    return &table;
}

void LoadingAnim::Awake() { engine::WorldInstance<LoadingAnim>::Set(*this); }

void LoadingAnim::Start() {
    // A higher animationSpeed means a shorter wait: 0.9 gives about 0.1 s between frames.
    Invoke("Animate", 1.0f - animationSpeed);
    Invoke("RotateSprite", rotationTick);
}

void LoadingAnim::Show() { GetEntity().SetActive(true); }

void LoadingAnim::Animate() {
    const int frames = static_cast<int>(sprites.size());
    if (frames > 0 && animationSpeed != 0.0f) {
        // The direction flips at both ends. With four sprites, counter 0 and pong false, the
        // frames run 0, 3, 2, 1, 0, 1, 2, 3 and repeat.
        if (pingpong && (animateVariationsCounter == frames || animateVariationsCounter == 0)) {
            pong = !pong;
            reverse = pong;
        }
        if (reverse) {
            countAdd = -1;
            // Counting down from 0 wraps to the sprite count, which still shows frame 0 and then
            // continues with the last sprite.
            if (animateVariationsCounter == 0) animateVariationsCounter = frames;
        } else {
            countAdd = 1;
        }
        // A counter set from outside may be negative; the shown frame stays in range.
        int frame = ((animateVariationsCounter % frames) + frames) % frames;
        if (auto* image = cacheRenderer.Get()) image->SetSprite(sprites[static_cast<std::size_t>(frame)]);
        animateVariationsCounter += countAdd;
    }
    // Rescheduled even when nothing was drawn, so sprites added later start to animate.
    Invoke("Animate", 1.0f - animationSpeed);
}

void LoadingAnim::RotateSprite() {
    if (rotate && rotation != 0.0f) GetTransform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f), rotation);
    Invoke("RotateSprite", rotationTick);
}
