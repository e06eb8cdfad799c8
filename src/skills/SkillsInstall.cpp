#include "skills/SkillsInstall.h"

#include "battle/units/UnitComponents.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "skills/effects/ActionEffectManager.h"
#include "skills/effects/AttackedController.h"
#include "skills/objects/SkillTemplates.h"
#include "skills/projectiles/ShotTemplates.h"

namespace {

template <typename T>
void Adds(UnitComponents& components, const char* name) {
    components.Register(name, [](engine::Entity& object) { object.AddComponent<T>(); });
}

}  // namespace

void InstallSkills(engine::World& world) {
    UnitComponents& components = UnitComponents::Of(world);
    Adds<ActionEffectManager1>(components, "ActionEffectManager1");
    Adds<ActionEffectManager4>(components, "ActionEffectManager4");
    Adds<AttackedController>(components, "AttackedController");
    Adds<AttackedController1>(components, "AttackedController1");
    ShotTemplates::Register(world);
    SkillTemplates::Register(world);
}
