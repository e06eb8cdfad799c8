#include "skills/BuffDebuff.h"

#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "platform/core/Entity.h"

void ApplyBuffDebuff(const BuffDebuff& b, engine::Entity* objtarget, float ad) {
    if (objtarget == nullptr || objtarget->IsDestroyed() || objtarget->GetComponent<CharacterStats>() == nullptr) return;
    auto* control = objtarget->GetComponent<CharacterControl>();
    if (control == nullptr) return;
    if (b.isBuff) control->SetBuff_Effect(b.BuffPrefab.Get(), b.BuffTime, b.BuffValue, ad);
    if (b.isStun) control->SetStun_Effect(b.StunPrefab.Get(), b.StunTime, 0.0f);
    if (b.isSlow) control->SetSlow_Effect(b.SlowPrefab.Get(), b.SlowTime, b.SlowValue);
    if (b.isDot) control->SetDot_Effect(b.DotPrefab.Get(), b.DotTime, b.DotValue);
}
