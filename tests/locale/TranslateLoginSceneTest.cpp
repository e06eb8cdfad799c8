/*
 * Checks when the login scene's labels get their texts and where that pass ends. LabelledScene
 * writes a text table into a private resources folder, offers it through a fake client state and
 * builds thirteen labels, seven of them under an inactive entity. A label starts out showing its
 * own field name, so an untouched one can be told from a labelled one. The tests step the world
 * past the one-second delay, then compare the labels and the log with the table.
 */
#include "LocaleTestWorld.h"

#include "locale/DictionaryText.h"
#include "locale/LocaleHooks.h"
#include "locale/TranslateLoginScene.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

using localetest::TestWorld;

namespace {

// The login labels under "CanvasTemplate", each showing its field's name until it is labelled.
struct LabelledScene {
    explicit LabelledScene(std::string_view table) {
        // Written first, so the file is in place before SetLanguage or a lookup can read it.
        test.WriteResource("Config/localization9.txt", table);
        engine::World::Scope scope(*test.world);
        texts.SetLanguage(DictionaryText::English);
        test.world->CreateEntity("ClientState").AddComponent<localetest::FakeClientState>().texts = &texts;
        engine::World::BuildScope build(*test.world);
        auto& canvas = test.world->CreateEntity("CanvasTemplate");
        auto& hidden = test.world->CreateEntity("Hidden", &canvas.GetTransform());
        hidden.SetActive(false);
        labels = &test.world->CreateEntity("Labels", &canvas.GetTransform()).AddComponent<TranslateLoginScene>();
        auto make = [&](engine::Handle<engine::ui::Label>& field, const char* name, engine::Entity& parent) {
            field = &test.world->CreateEntity(name, &parent.GetTransform()).AddComponent<engine::ui::Label>(name);
        };
        auto& l = *labels;
        make(l.LblUserNameSignin, "LblUserNameSignin", canvas);
        make(l.LblPassSignin, "LblPassSignin", canvas);
        make(l.LblSigninBtn, "LblSigninBtn", canvas);
        make(l.LblCreateAccBtn, "LblCreateAccBtn", canvas);
        make(l.LblUserNameReg, "LblUserNameReg", hidden);
        make(l.LblPassReg, "LblPassReg", hidden);
        make(l.LblRePassReg, "LblRePassReg", hidden);
        make(l.LblNickReg, "LblNickReg", hidden);
        make(l.LblMailReg, "LblMailReg", hidden);
        make(l.LblRegisterBtn, "LblRegisterBtn", hidden);
        make(l.LblBackReg, "LblBackReg", hidden);
        make(l.LblSocialLogin, "LblSocialLogin", canvas);
        make(l.LblLanguage, "LblLanguage", canvas);
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, where a plain cast could lose one if the float
        // product fell just short: 0.9 s gives 54 steps, 0.2 s gives 12.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) test.world->Step(1.0f / 60.0f);
    }

    // True gives the world its own resources folder, so the texts come from the table the
    // constructor writes and not from the project's.
    TestWorld test{true};
    DictionaryText texts;
    TranslateLoginScene* labels = nullptr;
};

// Tab-separated columns: id, English, Vietnam. Ids are matched as spelled, IDRegsster included.
// Nine rows serve twelve labels because some ids are shared: IDUsername fills both the sign-in and
// the registration label.
constexpr const char* kFullTable =
    "IDUsername\tUser\tTen\nIDPassword\tPass\tMat khau\nIDLogin\tLog in\tDang nhap\nIDRegsster\tSign up\tDang ky\n"
    "IDRepassword\tRepeat\tNhap lai\nIDNick\tNick\tBiet danh\nIDMail\tMail\tThu\nIDSocialLogin\tOr\tHoac\n"
    "IDLanguage\tLanguage\tNgon ngu\n";

}  // namespace

TEST(TranslateLoginScene, LabelsEverythingButTheBackButtonASecondAfterStart) {
    LabelledScene scene(kFullTable);
    auto& l = *scene.labels;
    // 54 frames, just short of the delay; the next 0.2 s bring the total to 66, just past it.
    scene.Run(0.9f);
    EXPECT_EQ(l.LblLanguage->Text(), "LblLanguage");
    scene.Run(0.2f);
    EXPECT_EQ(l.LblUserNameSignin->Text(), "User");
    EXPECT_EQ(l.LblUserNameReg->Text(), "User");
    EXPECT_EQ(l.LblCreateAccBtn->Text(), "Sign up");
    EXPECT_EQ(l.LblRegisterBtn->Text(), "Sign up");
    EXPECT_EQ(l.LblRePassReg->Text(), "Repeat");
    EXPECT_EQ(l.LblLanguage->Text(), "Language");
    EXPECT_EQ(l.LblBackReg->Text(), "LblBackReg");
    EXPECT_TRUE(scene.test.Logged("count 13"));  // inactive labels counted too

    engine::World::Scope scope(*scene.test.world);
    scene.texts.SetLanguage(DictionaryText::Vietnam);
    // The new language shows after another labelling pass, so the wait again covers the full
    // delay.
    l.ChangeLanguage();
    scene.Run(1.1f);
    EXPECT_EQ(l.LblSigninBtn->Text(), "Dang nhap");
    EXPECT_EQ(l.LblBackReg->Text(), "LblBackReg");
}

// The table has no IDLogin, the text of the third label. IDRegsster is there, so LblCreateAccBtn
// still showing its field name proves that the pass ends at the gap and does not skip over it.
TEST(TranslateLoginScene, AMissingTextStopsTheLabellingThere) {
    LabelledScene scene("IDUsername\tUser\tTen\nIDPassword\tPass\tMat khau\nIDRegsster\tSign up\tDang ky\n");
    auto& l = *scene.labels;
    scene.Run(1.1f);
    EXPECT_EQ(l.LblUserNameSignin->Text(), "User");
    EXPECT_EQ(l.LblPassSignin->Text(), "Pass");
    EXPECT_EQ(l.LblSigninBtn->Text(), "LblSigninBtn");
    EXPECT_EQ(l.LblCreateAccBtn->Text(), "LblCreateAccBtn");
    EXPECT_TRUE(scene.test.Logged("no 'IDLogin'"));
}
