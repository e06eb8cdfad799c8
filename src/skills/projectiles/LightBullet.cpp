/*
 * Draws fading lines from shooter to target and times the hits around them. After bulleting()
 * collects the line renderers, Launch waits a frame, enables update() and calls the shot's own
 * complete() for the strike. Each update() then redraws and fades the lines, and the end of the
 * fade runs the root's complete() followed by Ended().
 */
#include "skills/projectiles/LightBullet.h"

#include "battle/units/CharacterStats.h"
#include "platform/core/World.h"
#include "skills/MissingObject.h"
#include "skills/projectiles/MathUtil.h"

template <typename Root>
glm::vec3 LightLine<Root>::ShooterPivot() const {
    engine::Transform& shooter = Require(this->player.Get(), "the shot has no shooter");
    return Require(MathUtil1::findChild(shooter, ShooterPivotName()), "the shooter has no line pivot").Position();
}

template <typename Root>
void LightLine<Root>::bulleting() {
    Root::bulleting();
    this->GetTransform().SetPosition(ShooterPivot());
    this->stopParticle();
    addLineRender();
    this->StartSequence(Launch());
}

template <typename Root>
void LightLine<Root>::addLineRender() {
    // Cleared first so that another launch does not list the same lines twice. Two points per line
    // match the two indices updateLineRender writes.
    lineRenderArr.clear();
    for (auto* line : this->GetEntity().template GetComponentsInChildren<engine::LineRenderer>(true)) {
        line->SetPositionCount(2);
        lineRenderArr.emplace_back(line);
    }
    color = kStartAlpha;
}

template <typename Root>
engine::Sequence LightLine<Root>::Launch() {
    co_await engine::NextFrame{};
    this->bulletState = decltype(this->bulletState)::line;
    this->startParticle();
    this->complete();
}

template <typename Root>
void LightLine<Root>::update() {
    if (this->bulletState == decltype(this->bulletState)::none) return;
    // Must come before the redraw, because ShooterPivot requires a shooter.
    if (!this->player) {
        this->GetWorld().Destroy(this->GetEntity());
        return;
    }
    updateLineRender();
}

template <typename Root>
void LightLine<Root>::updateLineRender() {
    if (color > 0.0f) color -= kFadePerSecond * this->GetWorld().GetTime().DeltaTime();
    glm::vec3 from = ShooterPivot();
    glm::vec3 to = Require(this->TargetPivot(), "the shot's target has no attackedPivot").Position();
    for (auto& line : lineRenderArr) {
        if (!line) continue;
        line->SetPosition(0, from);
        line->SetPosition(1, to);
        line->startColor = line->endColor = glm::vec4(1.0f, 1.0f, 1.0f, color);
    }
    // Falling from 2 to 1.2 at 1.2 per second takes about 0.67 s. The qualified call bypasses the
    // derived complete(), so the strike is not repeated; a second hit belongs in Ended().
    if (color <= kEndAlpha) {
        Root::complete();
        Ended();
    }
}

template class LightLine<Bullet>;
template class LightLine<Bullet1>;

namespace {

// LightBullet1 asks for damage only on targets with CharacterStats, whereas LightBullet leaves
// that choice to RequestDamage.
bool HasStats(const engine::Transform* aimed) {
    return aimed != nullptr && aimed->GetEntity().GetComponent<CharacterStats>() != nullptr;
}

}  // namespace

void LightBullet::init() { NetworkedInit(dmg); }

void LightBullet::_complete() {
    stopParticle();
    RequestDamage(dmg);
}

void LightBullet1::init() {
    if (NetworkedInit(dmg)) GetWorld().GetLog().Info("light init");
}

void LightBullet1::complete() {
    engine::Log& log = GetWorld().GetLog();
    log.Info("complete skill");
    stopParticle();
    if (HasStats(target.Get())) {
        log.Info("dmg light {}", dmg);
        RequestDamage(dmg);
    }
}

// Asks for the full damage again: with dmg = 50, the strike and the end request 50 each.
void LightBullet1::Ended() {
    if (HasStats(target.Get())) {
        GetWorld().GetLog().Info("dmg light stop {}", dmg);
        RequestDamage(dmg);
    }
}
