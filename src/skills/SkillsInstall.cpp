/*
 * Fills two registries of one world. The component registry pairs a name with a function that
 * equips the entity it is given; the template registry pairs a path with a function that fills a
 * root entity. Shots and skill objects add their own templates through their Register calls, and
 * the hero icon goes in last.
 */
#include "skills/SkillsInstall.h"

#include "battle/units/UnitComponents.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "skills/effects/ActionEffectManager.h"
#include "skills/effects/AttackedController.h"
#include "skills/objects/SkillTemplates.h"
#include "skills/projectiles/ShotTemplates.h"
#include "skills/ui/SkillActive.h"
#include "skills/ui/SkillClick.h"
#include "skills/ui/controlindector.h"

namespace {

// T appears in no parameter, so each call spells it out. The name is separate text: renaming the
// type leaves the registered key as it was.
template <typename T>
void Adds(UnitComponents& components, const char* name) {
    components.Register(name, [](engine::Entity& object) { object.AddComponent<T>(); });
}

// The icon over a hero: it floats in the scene, so the pointer finds it through the camera.
void BuildSkillIcon(engine::Entity& root) {
    root.AddComponent<engine::ui::RectTransform>().SetWorldSpace(true);
    engine::Entity& icon = root.GetWorld().CreateEntity("Icon", &root.GetTransform());
    icon.AddComponent<engine::ui::RectTransform>().SetWorldSpace(true);
    icon.AddComponent<engine::ui::Image>();
    icon.AddComponent<SkillClick>();
}

}  // namespace

void InstallSkills(engine::World& world) {
    UnitComponents& components = UnitComponents::Of(world);
    Adds<ActionEffectManager1>(components, "ActionEffectManager1");
    Adds<ActionEffectManager4>(components, "ActionEffectManager4");
    Adds<AttackedController>(components, "AttackedController");
    Adds<AttackedController1>(components, "AttackedController1");
    // A hero's aim indicator, by its kind.
    components.Register("controlindector", [](engine::Entity& unit) { controlindector::Build(unit, eTypeIndector::range); });
    // The suffix selects the eTypeIndector, and the bare name above means range. The keys are
    // exact text, including the spelling of projecttile.
    components.Register("controlindector.cone", [](engine::Entity& unit) { controlindector::Build(unit, eTypeIndector::cone); });
    components.Register("controlindector.line", [](engine::Entity& unit) { controlindector::Build(unit, eTypeIndector::line); });
    components.Register("controlindector.projecttile",
                        [](engine::Entity& unit) { controlindector::Build(unit, eTypeIndector::projecttile); });
    components.Register("SkillActive", [](engine::Entity& button) { SkillActive::Build(button); });
    ShotTemplates::Register(world);
    SkillTemplates::Register(world);
    auto& templates = world.GetTemplates();
    // A template already under this path is kept, even one added by the two Register calls above.
    if (!templates.Has("Battle/skillIconPrefab")) templates.Register("Battle/skillIconPrefab", &BuildSkillIcon);
}
