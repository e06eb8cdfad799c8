#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"

#include <string>

// A toast: a short message that destroys its object TimeLife game-clock seconds after its first
// frame.
class msgFly : public engine::Component {
public:
    msgFly() = default;
    msgFly(const msgFly&) = default;

    engine::Handle<engine::ui::Label> TextMsg;
    float TimeLife = 2.0f;

    void SetMsg(std::string msg);

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;
};
