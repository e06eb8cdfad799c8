#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class checarnet;

// The first scene's step onwards: once its connectivity check has passed, loads the login scene.
// While the warning is shown it waits for the player's retry.
class InitialSceneLoader : public engine::Component {
public:
    InitialSceneLoader() = default;
    InitialSceneLoader(const InitialSceneLoader&) = default;

    engine::Handle<checarnet> Check;

    void Update() override;

private:
    bool loading_ = false;
};
