#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace engine::ui {
class Label;
}

// The fixed labels of the login scene in the current language: one second after the scene object
// starts, and one second after each language change, every label gets the text table's text for
// its id. A missing id stops the labelling at that label. LblBackReg keeps the scene's text.
class TranslateLoginScene : public engine::Component {
public:
    TranslateLoginScene() = default;
    TranslateLoginScene(const TranslateLoginScene&) = delete;

    // The loaded login scene's component, or null.
    static TranslateLoginScene* Instance();
    static TranslateLoginScene* Instance(engine::World& world);

    engine::Handle<engine::ui::Label> LblUserNameSignin, LblPassSignin, LblSigninBtn, LblCreateAccBtn, LblUserNameReg,
        LblPassReg, LblRePassReg, LblNickReg, LblMailReg, LblRegisterBtn, LblBackReg, LblSocialLogin, LblLanguage;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeLanguage();
    engine::Sequence TranslateText();
};
