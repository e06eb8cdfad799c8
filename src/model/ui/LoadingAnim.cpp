#include "model/ui/LoadingAnim.h"

#include "platform/core/World.h"

LoadingAnim* LoadingAnim::Instance() {
    auto* world = engine::World::TryCurrent();
    if (world == nullptr) return nullptr;
    return world->Slot<engine::Handle<LoadingAnim>>().Get();
}

const engine::CallTable* LoadingAnim::Callables() const {
    static const auto table = engine::CallTable::Of<LoadingAnim>()
                                  .Add("Show", &LoadingAnim::Show)
                                  .Add("Animate", &LoadingAnim::Animate)
                                  .Add("RotateSprite", &LoadingAnim::RotateSprite);
    return &table;
}

void LoadingAnim::Awake() { GetWorld().Slot<engine::Handle<LoadingAnim>>() = this; }

void LoadingAnim::Start() {
    Invoke("Animate", 1.0f - animationSpeed);
    Invoke("RotateSprite", rotationTick);
}

void LoadingAnim::Show() { GetEntity().SetActive(true); }

void LoadingAnim::Animate() {
    const int frames = static_cast<int>(sprites.size());
    if (frames > 0 && animationSpeed != 0.0f) {
        if (pingpong && (animateVariationsCounter == frames || animateVariationsCounter == 0)) {
            pong = !pong;
            reverse = pong;
        }
        if (reverse) {
            countAdd = -1;
            if (animateVariationsCounter == 0) animateVariationsCounter = frames;
        } else {
            countAdd = 1;
        }
        // A counter set from outside may be negative; the shown frame stays in range.
        int frame = ((animateVariationsCounter % frames) + frames) % frames;
        if (auto* image = cacheRenderer.Get()) image->SetSprite(sprites[static_cast<std::size_t>(frame)]);
        animateVariationsCounter += countAdd;
    }
    Invoke("Animate", 1.0f - animationSpeed);
}

void LoadingAnim::RotateSprite() {
    if (rotate && rotation != 0.0f) GetTransform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f), rotation);
    Invoke("RotateSprite", rotationTick);
}
