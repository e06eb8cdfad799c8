#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace engine {
class Entity;
}

// The older offline flow's hero reward watcher: once a reward is pending ("receptor" 2) and the
// player has 100 victory points, it grants it once and leads to "hero".
class liberar_hero : public engine::Component {
public:
    liberar_hero() = default;
    liberar_hero(const liberar_hero&) = default;

    engine::Handle<engine::Entity> estrela1;

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Sequence ShowStar();
    engine::Sequence Reward();
};
