/*
 * Turns a press and release on a hero's skill icon into a cast. The press shows the hero's
 * indicator, which then updates the aimed point and rotation by itself; the release checks mana,
 * settles the target by the skill's target kind, and only then spends mana and sends the cast.
 * Both handlers reach the hero through Stats, so nothing happens until SetRole has been called.
 * While an enemy skill is aimed, Update runs the same nearest-enemy search as the release, so the
 * highlighted enemy is chosen by the rule the cast uses.
 */
#include "skills/ui/SkillClick.h"

#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "model/state/DataManager.h"
#include "model/state/Helper.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "skills/ui/controlindector.h"

namespace {

void SetActive(const engine::Handle<engine::Entity>& object, bool on) {
    if (object) object->SetActive(on);
}

// The rotation that looks from `from` to `to`, pitch taken out.
glm::vec3 FlatLook(const glm::vec3& from, const glm::vec3& to) {
    // Only pitch is cleared, so a target on higher or lower ground does not tilt the result.
    glm::vec3 euler = engine::rotation::ToEuler(engine::rotation::LookRotation(to - from));
    euler.x = 0.0f;
    return euler;
}

}  // namespace

void SkillClick::SetRole(CharacterStats& statsRole) { Stats = &statsRole; }

void SkillClick::ActiveSkill() { GetWorld().GetLog().Info("click skill"); }

const engine::CallTable* SkillClick::Callables() const {
    static const auto table = engine::CallTable::Of<SkillClick>().Add("ActiveSkill", &SkillClick::ActiveSkill);
    return &table;
}

CharacterControl* SkillClick::Control() const {
    return Stats ? Stats->GetComponent<CharacterControl>() : nullptr;
}

// The hero holds its aim under a more general type, so the cast gives null for another kind of aim
// as well as for a missing hero or aim. Callers must check for null.
controlindector* SkillClick::Indicator() const {
    CharacterControl* control = Control();
    return control != nullptr && control->skillControl ? dynamic_cast<controlindector*>(control->skillControl.Get())
                                                       : nullptr;
}

void SkillClick::OnPointerDown(const engine::ui::PointerEventData&) {
    CharacterControl* control = Control();
    // A stunned hero ignores the press, so the indicator stays off.
    if (control == nullptr || control->IsStun()) return;
    controlindector* indicator = Indicator();
    if (indicator == nullptr) return;
    indicator->GetEntity().SetActive(true);
    indicator->Show();
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
    if (match == nullptr) return;
    // A running king selection is cancelled here, so its effects do not stay on screen during
    // skill aiming.
    if (match->bIsKingSelect) {
        SetActive(match->EffectSelKing, false);
        SetActive(match->todaarea, false);
        SetActive(match->EffectMovePoint, false);
    }
    match->bIsKingSelect = false;
}

void SkillClick::OnPointerUp(const engine::ui::PointerEventData&) {
    CharacterControl* control = Control();
    if (control == nullptr || control->IsStun()) return;
    controlindector* indicator = Indicator();
    // Stats is set here because Control returned a hero through it. Too little mana ends the
    // release before any target search or cast.
    if (!Stats->CheckMana()) {
        if (indicator != nullptr) indicator->GetEntity().SetActive(false);
        return;
    }
    switch (Stats->Targetdes2) {
        case targetDes::_MySelf:
        case targetDes::Floor:
        case targetDes::Front: {
            // SetFillMana takes a change, so spending 3 mana passes -3.
            if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld())) match->SetFillMana(-Stats->manaRequire);
            // For a cone on the floor the rotation is worked out again from the hero to the aimed
            // point, keeping yaw only. It must be stored before the cast is sent below; other
            // indicators keep the rotation from their last physics step.
            if (indicator != nullptr && indicator->TypeIndector == eTypeIndector::cone &&
                Stats->Targetdes2 == targetDes::Floor) {
                const glm::vec3 yaw = FlatLook(control->GetTransform().Position(), indicator->posTarget);
                indicator->RotTarget = glm::vec3(0.0f, yaw.y, 0.0f);
            }
            control->SendReadyTuyetKy();
            break;
        }
        // Ally skills spend no mana and send no cast from here; the release only hides the aiming
        // aids.
        case targetDes::_Ally: break;
        case targetDes::_Enemy:
            // An enemy is looked for around the indicator's marker or the icon; without an
            // indicator there is nothing to aim with, and the release ends here.
            if (indicator == nullptr) return;
            // Without a marker the search is centred on the icon and uses the skill's range; with
            // one it is centred on the marker and uses kMarkerRadius.
            if (!indicator->SkillTarget) {
                SearchWithoutMarker(*control, *indicator);
            } else {
                SearchAtMarker(*control, *indicator);
            }
            break;
    }
    Hide();
}

std::vector<engine::Collider*> SkillClick::Enemies(const std::vector<engine::Collider*>& colliders) const {
    DataManager* data = DataManager::Instance(GetWorld());
    const std::string mine = data != nullptr && data->MyTeam ? *data->MyTeam : std::string();
    std::vector<engine::Collider*> out;
    for (engine::Collider* collider : colliders) {
        // Colliders whose own object carries no CharacterStats, such as scenery, are dropped.
        auto* stats = collider->GetEntity().GetComponent<CharacterStats>();
        if (stats != nullptr && stats->MyTeam != mine) out.push_back(collider);
    }
    return out;
}

// SkillTarget must be set; both callers check it first. Returns null when no enemy collider lies
// within the marker's radius.
engine::Collider* SkillClick::NearestEnemyToMarker(const controlindector& indicator) const {
    const engine::Transform& marker = indicator.SkillTarget->GetTransform();
    auto& physics = GetWorld().Service<engine::PhysicsScene>();
    const std::vector<engine::Collider*> enemies = Enemies(physics.OverlapSphere(marker.Position(), kMarkerRadius));
    engine::Transform* nearest = Helper::NearRest(enemies, marker);
    if (nearest == nullptr) return nullptr;
    // The helper answers with a transform, so it is matched back to the collider it belongs to.
    for (engine::Collider* enemy : enemies) {
        if (&enemy->GetTransform() == nearest) return enemy;
    }
    return nullptr;
}

void SkillClick::SearchWithoutMarker(CharacterControl& control, controlindector& indicator) {
    auto& physics = GetWorld().Service<engine::PhysicsScene>();
    const std::vector<engine::Collider*> enemies =
        Enemies(physics.OverlapSphere(GetTransform().Position(), Stats->RangerSkill));
    // No enemy near the icon means no mana is spent and nothing is cast.
    if (enemies.empty()) {
        GetWorld().GetLog().Info("Need enemy ");
        return;
    }
    // Whoever stood near the icon, the hero aims at the nearest foe it can reach, or as it last did.
    AICard* ai = Stats->GetComponent<AICard>();
    engine::Entity* foe = ai != nullptr ? ai->FindEnemy(Stats->RangerSkill) : nullptr;
    // When the hero finds no foe, the indicator's point and rotation stay unchanged and the cast
    // still goes ahead.
    if (foe != nullptr) {
        indicator.posTarget = foe->GetTransform().Position();
        indicator.RotTarget = FlatLook(control.GetTransform().Position(), foe->GetTransform().Position());
    }
    SpendAndCast(control);
}

void SkillClick::SearchAtMarker(CharacterControl& control, controlindector& indicator) {
    engine::Collider* enemy = NearestEnemyToMarker(indicator);
    // An empty marker area ends the attempt before mana is spent.
    if (enemy == nullptr) return;
    const glm::vec3 at = enemy->GetTransform().Position();
    // The marker snaps to the enemy, and the target and rotation are stored, all before the cast
    // is sent. With the marker 1 unit away from an enemy, the cast therefore faces the enemy and
    // not the touched point.
    indicator.SkillTarget->GetTransform().SetPosition(at);
    control.TargetObj = &enemy->GetEntity();
    indicator.RotTarget = FlatLook(control.GetTransform().Position(), at);
    SpendAndCast(control);
}

void SkillClick::SpendAndCast(CharacterControl& control) {
    if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld())) match->SetFillMana(-Stats->manaRequire);
    control.SendReadyTuyetKy();
}

// Looks the indicator up again, since a hero may have none; the selection effect goes off whether
// or not there is one.
void SkillClick::Hide() {
    if (controlindector* indicator = Indicator()) indicator->GetEntity().SetActive(false);
    if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld())) SetActive(match->EffectSel, false);
}

// Runs only for enemy skills with an active indicator and a marker, so a released icon leaves the
// effect alone after Hide has turned it off.
void SkillClick::Update() {
    if (!Stats || Stats->Targetdes2 != targetDes::_Enemy) return;
    controlindector* indicator = Indicator();
    if (indicator == nullptr || !indicator->GetEntity().ActiveInHierarchy() || !indicator->SkillTarget) return;
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
    if (match == nullptr || !match->EffectSel) return;
    engine::Collider* enemy = NearestEnemyToMarker(*indicator);
    // Switched off before the result is tested, so the effect disappears as soon as no enemy is in
    // reach.
    match->EffectSel->SetActive(false);
    if (enemy == nullptr) return;
    engine::Transform& effect = match->EffectSel->GetTransform();
    // As the enemy's child the effect moves along with it between updates; the position is set
    // after the parent so that it lands on the enemy.
    effect.SetParent(&enemy->GetTransform());
    match->EffectSel->SetActive(true);
    effect.SetPosition(enemy->GetTransform().Position());
}
