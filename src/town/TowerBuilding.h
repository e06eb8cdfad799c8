#pragma once

#include "platform/core/Component.h"
#include "platform/anim/Animation.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <string>

namespace HX {

// The turning body of a tower model: its animation player, where its projectiles leave, and the
// resource name of its projectile template. Values only; the building aims and fires.
class TowerBuilding : public engine::Component {
public:
    TowerBuilding() = default;
    TowerBuilding(const TowerBuilding&) = default;

    engine::Handle<engine::Animation> Anim;
    engine::Handle<engine::Transform> BeginPoint;
    std::string Bullet;

    void OnCopied(const engine::CopyMap& map) override {
        Anim = map.Map(Anim);
        BeginPoint = map.Map(BeginPoint);
    }
};

}  // namespace HX
