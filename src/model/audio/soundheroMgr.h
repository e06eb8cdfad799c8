/*
 * Component that holds two optional audio clips, both empty until set, with no behaviour of its
 * own.
 */
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <optional>

class soundheroMgr : public engine::Component {
public:
    soundheroMgr() = default;
    soundheroMgr(const soundheroMgr&) = default;
    std::optional<engine::audio::AudioClip> Run, Attack;
};
