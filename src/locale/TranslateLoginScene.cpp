#include "locale/TranslateLoginScene.h"

#include "locale/DictionaryText.h"
#include "locale/LocaleHooks.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Label.h"

#include <utility>

TranslateLoginScene* TranslateLoginScene::Instance(engine::World& world) {
    return engine::WorldInstance<TranslateLoginScene>::Of(world);
}
TranslateLoginScene* TranslateLoginScene::Instance() {
    return engine::WorldInstance<TranslateLoginScene>::TryCurrent();
}

void TranslateLoginScene::Awake() { engine::WorldInstance<TranslateLoginScene>::Set(*this); }

void TranslateLoginScene::OnDestroy() {
    engine::WorldInstance<TranslateLoginScene>::Clear(*this);
}

void TranslateLoginScene::Start() { StartSequence(TranslateText()); }

void TranslateLoginScene::ChangeLanguage() { StartSequence(TranslateText()); }

engine::Sequence TranslateLoginScene::TranslateText() {
    co_await engine::Seconds{1.0f};
    auto& world = GetWorld();
    int count = 0;
    if (auto* canvas = world.Find("CanvasTemplate")) {
        count = static_cast<int>(canvas->GetComponentsInChildren<engine::ui::Label>(true).size());
    }
    world.GetLog().Info("count {}", count);

    auto& hooks = LocaleHooks::Of(world);
    const LocaleClientState* state = hooks.ClientState.Get();
    const DictionaryText* table = state != nullptr ? state->TextTable() : nullptr;
    if (table == nullptr) {
        world.GetLog().Error("TranslateLoginScene: there is no text table");
        co_return;
    }
    const std::pair<engine::Handle<engine::ui::Label>*, const char*> labels[] = {
        {&LblUserNameSignin, "IDUsername"}, {&LblPassSignin, "IDPassword"},   {&LblSigninBtn, "IDLogin"},
        {&LblCreateAccBtn, "IDRegsster"},   {&LblUserNameReg, "IDUsername"},  {&LblPassReg, "IDPassword"},
        {&LblRePassReg, "IDRepassword"},    {&LblNickReg, "IDNick"},          {&LblMailReg, "IDMail"},
        {&LblRegisterBtn, "IDRegsster"},    {&LblSocialLogin, "IDSocialLogin"}, {&LblLanguage, "IDLanguage"},
    };
    for (const auto& [label, id] : labels) {
        const std::string* text = table->Find(id);
        if (text == nullptr) {
            world.GetLog().Error("TranslateLoginScene: the text table has no '{}'; the labels after it keep their texts",
                                 id);
            co_return;
        }
        if (auto* widget = label->Get()) widget->SetText(*text);
    }
}
