/*
 * Turns objects about their own axes frame by frame. The two BulletRotation kinds share Spin and
 * turn by frame time, BulletRotationOf also hiding its object at the end, while RotateAngle turns
 * by the time scale alone.
 */
#include "skills/projectiles/BulletRotation.h"

#include "platform/core/Entity.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {

void Spin(engine::Transform& self, bool isX, bool isY, bool isZ, float degrees) {
    glm::vec3 axis;
    if (isX) {
        axis = {1, 0, 0};
    } else if (isY) {
        axis = {0, 1, 0};
    } else if (isZ) {
        axis = {0, 0, 1};
    } else {
        // With no axis flag set there is no turn, but BulletRotationOf still counts towards hiding
        // its object.
        return;
    }
    self.Rotate(axis, degrees, engine::Space::Self);
}

}  // namespace

template <int Copy>
void BulletRotationOf<Copy>::Update() {
    float dt = this->GetWorld().GetTime().DeltaTime();
    Spin(this->GetTransform(), isX, isY, isZ, speed * dt);
    time += dt;
    if (time > allTime) this->GetEntity().SetActive(false);
}

template class BulletRotationOf<0>;
template class BulletRotationOf<2>;

void BulletRotation1::Update() {
    Spin(GetTransform(), isX, isY, isZ, speed * GetWorld().GetTime().DeltaTime());
}

void RotateAngle::Update() {
    GetTransform().Rotate(glm::vec3(0, 0, 1), delta_angle * GetWorld().GetTime().TimeScale(), engine::Space::Self);
}
