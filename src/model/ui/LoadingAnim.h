#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Image.h"

#include <vector>

// The loading indicator: a flip-book of sprites shown in an image one frame every
// 1 - animationSpeed seconds (forwards, backwards or ping-pong), and optionally a turn of the
// object about its forward axis every rotationTick seconds. Both run as delayed calls by name that
// reschedule themselves.
class LoadingAnim : public engine::Component {
public:
    LoadingAnim() = default;
    LoadingAnim(const LoadingAnim&) = default;

    static LoadingAnim* Instance();
    static LoadingAnim* Instance(engine::World& world);

    std::vector<engine::Sprite> sprites;
    float animationSpeed = 0.9f;
    bool reverse = false;
    bool pingpong = false;
    bool pong = false;
    bool rotate = false;
    float rotation = 15.0f;
    float rotationTick = 0.1f;
    int animateVariationsCounter = 0;
    int countAdd = 1;
    engine::Handle<engine::ui::Image> cacheRenderer;

    void Show();
    void Animate();
    void RotateSprite();

    void Awake() override;
    void Start() override;
    void OnCopied(const engine::CopyMap& map) override { cacheRenderer = map.Map(cacheRenderer); }
    const engine::CallTable* Callables() const override;
};
