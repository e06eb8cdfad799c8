// The hub's currency fly-ins: the counter drops by a gain at once and climbs back as the coins or
// gems of the effect land.
#include "meta/hub/gerenciar_menu1.h"
#include "meta/shop/GoldGemEffect.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

#include <glm/gtc/quaternion.hpp>

void gerenciar_menu1::PlayCoinEffect(const std::string& templatePath,
                                     const engine::Handle<engine::ui::RectTransform>& target, const glm::vec3& posInit,
                                     int gold, int gems) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    engine::World& world = GetWorld();
    engine::Entity* object = world.Instantiate(templatePath, posInit, glm::quat(1, 0, 0, 0));
    auto* effect = object != nullptr ? object->GetComponent<GoldGemEffect>() : nullptr;
    if (effect == nullptr) {
        // Without the effect nothing would give the gain back: the counter keeps it.
        world.GetLog().Error("menu: no currency effect at '{}'", templatePath);
        if (object != nullptr) world.Destroy(*object);
        return;
    }
    effect->destination = target;
    effect->totalGoldAdded = gold;
    effect->totalGemAdded = gems;
    effect->record = data->User;
    effect->RunEffect();
    data->User->Base.Gold -= gold;
    data->User->Base.Gems -= gems;
}

void gerenciar_menu1::GoldGetShow(float /*wait*/, const glm::vec3& posInit, int iTotal) {
    PlayCoinEffect(CoinEffectTemplate, CoinTargetRect, posInit, iTotal, 0);
}

void gerenciar_menu1::GemsGetEnable(float /*wait*/, const glm::vec3& posInit, int iTotal) {
    PlayCoinEffect(GemEffectTemplate, GemTargetRect, posInit, 0, iTotal);
}

engine::Sequence gerenciar_menu1::GoldGetEnable(float wait, glm::vec3 posInit, int iTotal) {
    co_await engine::Seconds{wait};
    GoldGetShow(wait, posInit, iTotal);
}

void gerenciar_menu1::SetGoldGemUI(int igoldAdd, int iGemAdd) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    if (igoldAdd > 0) {
        data->User->Base.Gold += igoldAdd;
        if (auto* anim = AnimGoldGet.Get()) anim->Play("show", -1, 0.0f);
    }
    if (iGemAdd > 0) {
        data->User->Base.Gems += iGemAdd;
        if (auto* anim = AnimGemGet.Get()) anim->Play("show", -1, 0.0f);
    }
}
