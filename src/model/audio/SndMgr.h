#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <optional>

// The persistent holder of the gold and gem effect clips; on its first frame it becomes the
// World's instance and survives scene loads.
class SndMgr : public engine::Component {
public:
    SndMgr() = default;
    SndMgr(const SndMgr&) = default;

    static SndMgr* Instance();
    static SndMgr* Instance(engine::World& world);

    std::optional<engine::audio::AudioClip> GoldEffect, GemEffect;

    void Start() override;
};
