/*
 * Ties a battle button to one hero. Setting the hero fills in the icon and the check mark, and a
 * click asks that hero to cast and slides the check mark in. Build creates the child objects and
 * binds the click by name through the call table.
 */
#include "skills/ui/SkillActive.h"

#include "battle/units/AICard.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"

// The hero is kept for later clicks. A hero without an icon clears the picture, so a reused button
// does not show the previous hero's, and the check mark follows the hero's current bActiveTuyetKy.
void SkillActive::SetSkillForHero(engine::Entity& hero) {
    HeroGameObject = &hero;
    auto* stats = hero.GetComponent<CharacterStats>();
    if (IconSkill && stats != nullptr) {
        if (stats->IconSkill) {
            IconSkill->SetSprite(*stats->IconSkill);
        } else {
            IconSkill->SetSprite(std::nullopt);
        }
    }
    auto* control = hero.GetComponent<CharacterControl>();
    SlideCheck(control != nullptr && control->bActiveTuyetKy);
}

void SkillActive::ActiveSkill_click() {
    if (!HeroGameObject) return;
    auto* ai = HeroGameObject->GetComponent<AICard>();
    auto* control = HeroGameObject->GetComponent<CharacterControl>();
    // A hero whose AI has not started cannot cast, and the check mark then stays as it was.
    if (ai == nullptr || !ai->StartAI || control == nullptr) return;
    control->SendReadyTuyetKy();
    SlideCheck(true);
}

void SkillActive::SlideCheck(bool in) {
    auto* slide = Check ? Check->GetComponent<engine::ui::PanelSlide>() : nullptr;
    if (slide == nullptr) return;
    if (in) {
        slide->MoveIn();
    } else {
        slide->MoveOut();
    }
}

// The name must match the one Build gives to AddCall, since the click is bound by that string.
const engine::CallTable* SkillActive::Callables() const {
    static const auto table =
        engine::CallTable::Of<SkillActive>().Add("ActiveSkill_click", &SkillActive::ActiveSkill_click);
    return &table;
}

void SkillActive::OnCopied(const engine::CopyMap& map) {
    IconSkill = map.Map(IconSkill);
    HeroGameObject = map.Map(HeroGameObject);
    Check = map.Map(Check);
}

SkillActive& SkillActive::Build(engine::Entity& button) {
    engine::World& world = button.GetWorld();
    auto& skill = button.AddComponent<SkillActive>();
    // The button's own rectangle is requested before the children are laid out under it.
    engine::ui::RectOf(button);
    engine::Entity& icon = world.CreateEntity("IconSkill", &button.GetTransform());
    icon.AddComponent<engine::ui::RectTransform>();
    skill.IconSkill = &icon.AddComponent<engine::ui::Image>();
    engine::Entity& check = world.CreateEntity("Check", &button.GetTransform());
    check.AddComponent<engine::ui::RectTransform>(glm::vec2(40.0f, 40.0f));
    check.AddComponent<engine::ui::Image>();
    check.AddComponent<engine::ui::PanelSlide>().SetFrom(engine::ui::SlideFrom::Bottom);
    skill.Check = &check;
    auto& click = button.AddComponent<engine::ui::Button>();
    click.OnClick().AddCall(skill, "ActiveSkill_click");
    return skill;
}
