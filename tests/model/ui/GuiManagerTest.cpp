/*
 * Tests the shared GUI object: message boxes, toasts, card pictures, rarity frames and the current
 * page. The fixture writes small resource files, creates the GUI from them and gives it a canvas
 * as parent for what it opens. Boxes call back by method name into an entity, so a receiver
 * component counts the calls. Destruction and timers take effect when the world steps, which is
 * why many checks come after a Step. One test uses a world without the fixture's files and checks
 * the shipped values.
 */
#include "model/state/ClientStateFixture.h"

#include "model/state/GuiMessages.h"
#include "model/state/ReplyScreens.h"
#include "model/stores/SaveData.h"
#include "model/ui/GuiManager.h"
#include "model/ui/GuiSetup.h"
#include "model/ui/msgFly.h"
#include "model/ui/msgbox.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelSlide.h"

#include <optional>

namespace {

using engine::Entity;
using engine::Handle;

// A screen that message boxes call back by name.
struct Receiver : engine::Component {
    int oks = 0;
    int countdowns = 0;
    void OnOk() { ++oks; }
    void OnCountdown() { ++countdowns; }
    // A box finds its callback by text in this table, so a method that is not added here cannot be
    // reached by name. The table is static and built once for all receivers.
    const engine::CallTable* Callables() const override {
        static const auto table =
            engine::CallTable::Of<Receiver>().Add("OnOk", &Receiver::OnOk).Add("OnCountdown", &Receiver::OnCountdown);
        return &table;
    }
};

// A menu hub on a given swipe page.
struct PageHub final : engine::Component, screens::MenuHub {
    // Read at each CurScreen call, so a test may set it after the hub has registered itself.
    int Page = 0;
    void Awake() override { ReplyScreens::Of(GetWorld()).MenuHub = *this; }
    int CurScreen() const override { return Page; }
    void UpdateChest(int, int, const std::string&) override {}
    void OpenChestTower(int) override {}
    void UpdateChestTower() override {}
    void GoldGetShow(float, const glm::vec3&, int) override {}
    void GemsGetEnable(float, const glm::vec3&, int) override {}
    glm::vec3 posGoldInit() const override { return {}; }
    glm::vec3 posGemInit() const override { return {}; }
    void LoadListConquest() override {}
    void ShowEffectUp() override {}
    void ShowFriendlyIcon() override {}
};

// A client state, the shared UI made from small values of its own, and a scene UI root.
class GuiTest : public ClientStateTest {
protected:
    // The files are written before CreateGuiManager, which builds the GUI from them. ParentUI is
    // set by hand because the canvas is made here and not by a scene.
    GuiTest() {
        WriteResource("Config/localization9.txt",
                      "ContentOutofGold\tYou do not have enough gold.\tx\n"
                      "ContentOutofGem\tYou do not have enough gems.\tx\n");
        // Only the sprites listed here exist for the tests; card 7 has a normal picture and an "a"
        // picture, and card 999 has none.
        WriteResource("sprites.json",
                      R"({"sprites": ["cards/7", "cards/7a", "UI/gold", "UI/gem", "UI/common", "UI/rare",
                          "UI/epic", "UI/legendary", "UI/mono", "UI/hp"]})");
        // The attribute rows hold a repeat of 1 and an unknown 99 on purpose. Of the four rows
        // three are kept in the list, and two different attributes end up in the dictionary.
        WriteResource("Config/gui.json", R"({
            "templates": {"MsgFly": {"TimeLife": 2.0}, "MsgError": {"TimeLife": 1.0},
                          "msgbox": {"GoldIcon": "UI/gold", "GemsIcon": "UI/gem"}},
            "GuiManager": {"RarityCommon": "UI/common", "RarityRare": "UI/rare", "RarityEpic": "UI/epic",
                           "RarityLegendary": "UI/legendary", "RarityMono": "UI/mono",
                           "msgErrorPrefab": "MsgError",
                           "ListAtribCard": [{"atrrib": 1, "Icon": "UI/hp", "Name": "Hitpoints"},
                                             {"atrrib": 4, "Name": "Damage"},
                                             {"atrrib": 1, "Name": "again"},
                                             {"atrrib": 99, "Name": "unknown"}]}})");
        data_ = &MakeDataManager();
        gui_ = &GuiSetup::CreateGuiManager(*world_);
        canvas_ = &world_->CreateEntity("Canvas");
        gui_->ParentUI = &canvas_->GetTransform();
        receiverEntity_ = &world_->CreateEntity("Screen");
        receiver_ = &receiverEntity_->AddComponent<Receiver>();
        world_->Step(0.02f);
    }

    msgbox& Box(Entity* e) {
        EXPECT_NE(e, nullptr);
        return *e->GetComponent<msgbox>();
    }
    // Looks only at the entity's own flag, not at its parents, and counts an unset or destroyed
    // entity as not shown.
    static bool Shown(const Handle<Entity>& e) { return e && e->ActiveSelf(); }
    // Goes through the Button, so the test covers the wiring between button and box as well as the
    // box's own method.
    static void Press(const Handle<Entity>& button) { button->GetComponent<engine::ui::Button>()->Press(); }
    std::vector<msgbox*> Boxes() const {
        std::vector<msgbox*> out;
        for (auto* b : world_->FindComponents<msgbox>()) out.push_back(b);
        return out;
    }

    DataManager* data_ = nullptr;
    GuiManager* gui_ = nullptr;
    Entity* canvas_ = nullptr;
    Entity* receiverEntity_ = nullptr;
    Receiver* receiver_ = nullptr;
};

TEST_F(GuiTest, CreationBuildsTheAttributeTableSetsPanelsAndSurvivesSceneLoads) {
    EXPECT_EQ(GuiManager::Instance(), gui_);
    // The repeated row stays in the list, but the dictionary keeps the first of the two and logs a
    // warning.
    ASSERT_EQ(gui_->ListAtribCard.size(), 3u);  // the row of an unknown attribute is left out
    ASSERT_EQ(gui_->DictCardAtrib.size(), 2u);
    EXPECT_EQ(gui_->DictCardAtrib.at(eCardAtrib::eHitPoint).Name, "Hitpoints");  // first of a repeat
    EXPECT_EQ(gui_->DictCardAtrib.at(eCardAtrib::eHitPoint).Icon->path, "UI/hp");
    EXPECT_TRUE(Logged("listed twice", engine::LogLevel::Warning));
    auto& slides = engine::ui::PanelSlide::Settings(*world_);
    EXPECT_EQ(slides.Speed, 4.0f);
    EXPECT_FALSE(slides.AutoAnimate);
    ASSERT_TRUE(gui_->TestAnimator);
    EXPECT_EQ(gui_->TestAnimator->CurrentStateName(), "emotion4");
    EXPECT_TRUE(Logged("TestMove at"));

    world_->GetScenes().RegisterScene("menu", [](engine::World& w) { w.CreateEntity("MenuRoot"); });
    // A handle turns empty when its object is destroyed, so it tells a surviving GUI object from a
    // new one that merely took over Instance.
    Handle<GuiManager> kept(gui_);
    world_->GetScenes().LoadScene("menu");
    world_->Step(0.02f);
    EXPECT_TRUE(kept);
    EXPECT_EQ(GuiManager::Instance(), gui_);
}

TEST_F(GuiTest, OkCallsTheNamedMethodOnceAndDestroysTheBox) {
    Entity* made = gui_->LoadMsgBox("Leave the clan?", "Clan", receiverEntity_, "OnOk", true, true);
    auto& box = Box(made);
    Handle<Entity> handle(made);
    EXPECT_EQ(made->GetTransform().Parent(), &canvas_->GetTransform());
    EXPECT_EQ(box.TextMsg->Text(), "Leave the clan?");
    EXPECT_EQ(box.Tittle->Text(), "Clan");
    EXPECT_TRUE(Shown(box.OkBtn));
    EXPECT_TRUE(Shown(box.CloseBtn));
    EXPECT_FALSE(Shown(box.OkPrice));
    EXPECT_FALSE(box.CDText->GetEntity().ActiveSelf());

    Press(box.OkBtn);
    // The box is destroyed only at the next Step, so the second press still reaches a living box
    // and must not call the receiver again.
    Press(box.OkBtn);  // a double tap before the box goes
    EXPECT_EQ(receiver_->oks, 1);
    world_->Step(0.02f);
    EXPECT_FALSE(handle);
}

TEST_F(GuiTest, OkSkipsAMissingOrDestroyedTargetAndReportsAnUnknownMethod) {
    Handle<Entity> noTarget(gui_->LoadMsgBox("a", "t", nullptr, "OnOk", true, false));
    auto& doomed = world_->CreateEntity("Gone");
    doomed.AddComponent<Receiver>();
    Handle<Entity> goneTarget(gui_->LoadMsgBox("b", "t", &doomed, "OnOk", true, false));
    Handle<Entity> unknown(gui_->LoadMsgBox("c", "t", receiverEntity_, "NoSuchMethod", true, false));
    // Destroyed at once, after the box was made and before OK is pressed, so the box is left with
    // a target that no longer exists.
    world_->DestroyImmediate(doomed);

    Press(noTarget->GetComponent<msgbox>()->OkBtn);
    Press(goneTarget->GetComponent<msgbox>()->OkBtn);
    // Checked before the third box is pressed: opening a box with an unknown method name logs
    // nothing about it, and the warning comes only from the press.
    EXPECT_FALSE(Logged("NoSuchMethod"));
    Press(unknown->GetComponent<msgbox>()->OkBtn);
    EXPECT_TRUE(Logged("NoSuchMethod", engine::LogLevel::Warning));
    // In all three cases the box still closes; a callback that cannot be made must not leave it
    // open.
    world_->Step(0.02f);
    EXPECT_FALSE(noTarget);
    EXPECT_FALSE(goneTarget);
    EXPECT_FALSE(unknown);
    EXPECT_EQ(receiver_->oks, 0);
}

TEST_F(GuiTest, ABoxWithoutButtonsShowsNeitherAndCloseOnlyHidesIt) {
    Entity* made = gui_->LoadMsgBox("Waiting", "Friendly", nullptr, "", false, false);
    auto& box = Box(made);
    EXPECT_FALSE(Shown(box.OkBtn));
    EXPECT_FALSE(Shown(box.CloseBtn));
    // Close hides the box and leaves it in the world, unlike OK, which destroys it. That is why
    // the raw pointer may still be used after the Step.
    box.Close_btn();
    world_->Step(0.02f);
    ASSERT_FALSE(made->IsDestroyed());
    EXPECT_FALSE(made->ActiveSelf());
}

TEST_F(GuiTest, PricedOkChargesTheClientCopyOrOpensTheNotEnoughBox) {
    struct Case {
        const char* type;
        std::int64_t gold, gems;
        std::int64_t goldAfter, gemsAfter;
        bool paid;
        const char* refusalTitle;
        const char* icon;
    };
    // The price is 500 in every row, so 500 is just enough and 499 is one short. In the second row
    // 900 gems do not make up for the missing unit of gold, and a refusal leaves both amounts as
    // they were.
    const Case cases[] = {
        {"Gold", 500, 0, 0, 0, true, nullptr, "gold"},
        {"Gold", 499, 900, 499, 900, false, "Not enought Gold", "gold"},
        {"gold", 500, 500, 500, 0, true, nullptr, "gem"},  // only "Gold" exactly is gold
        {"Gems", 0, 499, 0, 499, false, "Not enought gems", "gem"},
    };
    // The fixture's client may be absent, in which case both counts are 0.
    const std::size_t sentBefore = client_ ? client_->Sent.size() : 0u;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.gold) + "/" + std::to_string(c.gems));
        data_->User->Base.Gold = c.gold;
        data_->User->Base.Gems = c.gems;
        receiver_->oks = 0;
        Handle<Entity> made(gui_->LoadMsgBox("Buy?", "Shop", receiverEntity_, "OnOk", true, true));
        auto& box = Box(made.Get());
        // Setting a price swaps the plain OK button for the priced one; only one of them is shown.
        box.SetPrice(500, c.type, "Buy");
        EXPECT_TRUE(Shown(box.OkPrice));
        EXPECT_FALSE(Shown(box.OkBtn));
        EXPECT_EQ(box.ValueOk->Text(), "500");
        EXPECT_EQ(box.TittlePrice->Text(), "Buy");
        EXPECT_EQ(box.IconPrice->SpriteName(), c.icon);

        Press(box.OkPrice);
        world_->Step(0.02f);
        EXPECT_FALSE(made);
        EXPECT_EQ(data_->User->Base.Gold, c.goldAfter);
        EXPECT_EQ(data_->User->Base.Gems, c.gemsAfter);
        // The callback runs only for a purchase that could be paid.
        EXPECT_EQ(receiver_->oks, c.paid ? 1 : 0);
        auto open = Boxes();
        if (c.paid) {
            EXPECT_TRUE(open.empty());
            continue;
        }
        // The box that was pressed is gone, so the one left open is the refusal box.
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0]->Tittle->Text(), c.refusalTitle);
        // 499 gold appears only in the refused gold row, so it serves to tell that row from the
        // refused gems row.
        EXPECT_EQ(open[0]->TextMsg->Text(), c.gold == 499 ? "You do not have enough gold." : "You do not have enough gems.");
        EXPECT_EQ(open[0]->FuncName, "GotoPageShop");
        Press(open[0]->OkBtn);  // no object to call: it only closes
        world_->Step(0.02f);
        EXPECT_TRUE(Boxes().empty());
    }
    // The charge changes only the client's own copy of the amounts; no message may be sent for it.
    EXPECT_EQ(client_ ? client_->Sent.size() : 0u, sentBefore);  // the server is told nothing
}

TEST_F(GuiTest, CountdownShowsTheSecondsLeftAndFiresOnceOnTheWallClock) {
    Entity* made = gui_->LoadMsgBox("Waiting for your friend", "Friendly", nullptr, "", false, false);
    auto& box = Box(made);
    box.SetCountDown(9, receiverEntity_, "OnCountdown");
    EXPECT_TRUE(box.CDText->GetEntity().ActiveSelf());
    // The countdown must not depend on scaled time: with a scale of 0 the steps below still move
    // it on.
    world_->GetTime().SetTimeScale(0.0f);  // pausing the game does not stop it
    world_->Step(0.5f);
    // The seconds are rounded up: 0.5 s into a countdown of 9 it still shows 9, and at 4.5 s it
    // shows 5.
    EXPECT_EQ(box.CDText->Text(), "00 : 09");
    world_->Step(4.0f);
    EXPECT_EQ(box.CDText->Text(), "00 : 05");
    EXPECT_TRUE(Logged("seconds 5"));
    while (receiver_->countdowns == 0 && world_->FrameCount() < 100) world_->Step(0.5f);
    // The loop above ends at frame 100 at the latest, so a countdown that never fires fails the
    // checks here instead of hanging the test.
    EXPECT_EQ(box.CDText->Text(), "00 : 00");
    EXPECT_FALSE(box.EnableCD);
    // Ten more seconds give a repeated callback time to show itself.
    for (int i = 0; i < 10; ++i) world_->Step(1.0f);
    EXPECT_EQ(receiver_->countdowns, 1);
    EXPECT_TRUE(made->ActiveSelf());  // the box itself stays
}

TEST_F(GuiTest, CountdownClosingItsOwnBoxAndAFrameThatJumpsPastTheEnd) {
    Entity* wait = gui_->LoadMsgBox("Waiting", "Friendly", nullptr, "", false, false);
    // The box is its own target, so running out hides it through Close_btn without destroying it.
    Box(wait).SetCountDown(9, wait, "Close_btn");
    Entity* jumped = gui_->LoadMsgBox("Slow", "t", nullptr, "", false, false);
    Box(jumped).SetCountDown(3, receiverEntity_, "OnCountdown");
    // The single step of 4.5 s passes the end of the 3 s countdown by 1.5 s. The text must stop at
    // zero and the callback must still run, once.
    world_->Step(4.5f);  // past the end second of the short one in a single frame
    EXPECT_EQ(Box(jumped).CDText->Text(), "00 : 00");
    EXPECT_FALSE(Box(jumped).EnableCD);
    EXPECT_EQ(receiver_->countdowns, 1);
    // Adds 5 s for 9.5 s in all, enough for the 9 s countdown to end.
    for (int i = 0; i < 10; ++i) world_->Step(0.5f);
    EXPECT_FALSE(wait->ActiveSelf());
    EXPECT_FALSE(wait->IsDestroyed());
    EXPECT_EQ(receiver_->countdowns, 1);
}

TEST_F(GuiTest, ToastsShowTheirTextUnderTheSceneUiAndGoAfterTheirLife) {
    Handle<Entity> toast(gui_->LoadMsg("Saved"));
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->GetTransform().Parent(), &canvas_->GetTransform());
    EXPECT_EQ(toast->GetComponent<msgFly>()->TextMsg->Text(), "Saved");
    ASSERT_TRUE(gui_->msgErrorPrefab);
    Handle<Entity> error(gui_->LoadMsgError("Not enough elixir", gui_->msgErrorPrefab.Get()));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetComponent<msgFly>()->TextMsg->Text(), "Not enough elixir");
    EXPECT_EQ(canvas_->GetTransform().ChildCount(), 2);  // stacked in creation order
    // The later toast is the later child of the canvas.
    EXPECT_EQ(canvas_->GetTransform().GetChild(1), &error->GetTransform());

    // A toast's life counts from its first frame, not from its creation. After 2.05 s in all the 2
    // s toast is still there, because only 1.95 s have passed since that frame, and it goes at
    // 2.15 s.
    world_->Step(0.1f);  // their first frame
    world_->Step(1.0f);
    EXPECT_TRUE(toast);
    world_->Step(0.1f);
    EXPECT_FALSE(error);  // life 1 s
    world_->Step(0.85f);
    EXPECT_TRUE(toast);
    world_->Step(0.1f);
    EXPECT_FALSE(toast);  // life 2 s

    // Without a template nothing is made: the call returns null and logs a warning.
    EXPECT_EQ(gui_->LoadMsgError("x", nullptr), nullptr);
    EXPECT_TRUE(Logged("no toast template", engine::LogLevel::Warning));
}

TEST_F(GuiTest, CardPicturesAreCachedPerIdAndAMissingOneIsNone) {
    auto picture = gui_->GetCardSpriteByID(7);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->path, "cards/7");
    auto mono = gui_->GetCardSpriteMonoByID(7);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->path, "cards/7a");
    // Normal and mono pictures are kept in separate maps under the same id, so one cannot be
    // returned for the other.
    EXPECT_EQ(gui_->ListCardSprite.at(7)->path, "cards/7");
    EXPECT_EQ(gui_->ListCardMonoSprite.at(7)->path, "cards/7a");
    EXPECT_EQ(gui_->GetCardSpriteByID(7), picture);

    // Asked twice so that a miss is also tested on a repeated lookup; it must still give no
    // picture.
    EXPECT_FALSE(gui_->GetCardSpriteByID(999));
    EXPECT_FALSE(gui_->GetCardSpriteByID(999));
    EXPECT_FALSE(gui_->GetCardSpriteMonoByID(-1));
    EXPECT_FALSE(gui_->GetCardSpriteJoinByID(7));
}

TEST_F(GuiTest, RarityFramesByExactTextAndByCardId) {
    // Matching is by exact letters, and the known texts are not uniform: "common" is lower case
    // while "Rare" has a capital. "Common", "rare", an empty text and an absent one give no frame.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"common", "UI/common"}, {"Rare", "UI/rare"},   {"Epic", "UI/epic"}, {"Legendary", "UI/legendary"},
        {"Mono", "UI/mono"},     {"Common", nullptr},   {"rare", nullptr},   {"", nullptr},
        {std::nullopt, nullptr},
    };
    for (const auto& [text, path] : cases) {
        SCOPED_TRACE(text.value_or("<none>"));
        auto frame = gui_->GetSpriteRarity(text);
        if (path == nullptr) {
            EXPECT_FALSE(frame);
        } else {
            ASSERT_TRUE(frame);
            EXPECT_EQ(frame->path, path);
        }
    }

    auto cards = std::make_shared<ActorBaseContainer>();
    auto card = std::make_shared<CardBase>();
    card->id = 7;
    card->RarityDesc = "Epic";
    cards->actors.push_back(card);
    // The data manager was made before this container was put in place, yet it finds the card
    // below, so it reads the holder at lookup time and keeps no copy from its creation.
    SaveData::actorBaseContainer() = cards;
    auto known = data_->GetCardBase(7);
    ASSERT_TRUE(known);
    EXPECT_EQ(gui_->GetSpriteRarity(known->RarityDesc)->path, "UI/epic");
    EXPECT_FALSE(data_->GetCardBase(999));  // an unknown card has no frame to look up
}

TEST_F(GuiTest, TheCurrentScreenIsTheMenuHubsPageAndNoneWithoutTheHub) {
    // No hub gives an empty value and not 0, so callers can tell "no menu" from a page number.
    EXPECT_EQ(gui_->GetCurScreen(), std::nullopt);
    auto& hubObject = world_->CreateEntity("menu");
    hubObject.AddComponent<PageHub>().Page = 3;
    EXPECT_EQ(gui_->GetCurScreen(), 3);
    world_->Destroy(hubObject);
    // The hub goes away only with this Step; after it the GUI must see that its registered hub is
    // gone.
    world_->Step(0.02f);
    EXPECT_EQ(gui_->GetCurScreen(), std::nullopt);
}

TEST_F(GuiTest, TestHooksSwitchTheTimeScaleAndSlideTheTestObjectOut) {
    // The first call stops game time and the second restores it, so the two calls leave the scale
    // at 1 again.
    gui_->MoveTest();
    EXPECT_EQ(world_->GetTime().TimeScale(), 0.0f);
    gui_->MoveTest();
    EXPECT_EQ(world_->GetTime().TimeScale(), 1.0f);
    auto* slide = gui_->TestMove->GetComponent<engine::ui::PanelSlide>();
    gui_->MoveOutTest();
    EXPECT_FALSE(slide->IsIn());
}

// The shipped values: every sprite they name is in the manifest, and every card has its pictures.
TEST(GuiSetup, ShippedValuesNameKnownSpritesAndEveryCardHasPictures) {
    // A world of its own, without the client state or the small files of the fixture, so the GUI
    // is built from the shipped resources.
    engine::World world;
    engine::World::Scope scope(world);
    std::vector<std::string> warnings;
    // Added before the GUI is created so that every warning or error from reading the values is
    // caught; only Info lines are left out.
    world.GetLog().AddSink([&](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Info) warnings.emplace_back(text);
    });
    auto& gui = GuiSetup::CreateGuiManager(world);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(gui.DictCardAtrib.size(), 14u);
    EXPECT_TRUE(gui.RarityCommon && gui.RarityRare && gui.RarityEpic && gui.RarityLegendary && gui.RarityMono);
    EXPECT_TRUE(gui.GoldSprite && gui.GemSprite);
    EXPECT_FALSE(gui.STT.empty());
    EXPECT_TRUE(gui.msgErrorPrefab);
    // Tests ten ids for both pictures, and a failure prints the id.
    for (int id : {1, 19, 21, 26, 40, 48, 50, 61, 1001, 1008}) {
        EXPECT_TRUE(gui.GetCardSpriteByID(id)) << id;
        EXPECT_TRUE(gui.GetCardSpriteMonoByID(id)) << id;
    }
    EXPECT_TRUE(engine::Resources::HasSprite("Say/18"));
    EXPECT_TRUE(engine::Resources::HasSprite("Say/7"));
    // Making a box from the template shows that its icons were resolved as well, not only those of
    // the GUI object.
    auto* box = world.Instantiate(GuiManager::MsgBoxTemplate);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->GetComponent<msgbox>()->GoldIcon);
}

}  // namespace

// The calls go through GuiMessages instead of the GUI object, and must have the same effect on
// boxes and toasts. It can use the fixture here because names in an unnamed namespace remain
// visible in the rest of the same source file.
TEST_F(GuiTest, RepliesReachTheBoxesAndToastsThroughTheSharedMessages) {
    GuiMessages* messages = GuiMessages::Of(*world_);
    ASSERT_NE(messages, nullptr);
    Entity* box = messages->LoadMsgBox("Your friend accepted", "Friendly", nullptr, "", true, false);
    ASSERT_NE(box, nullptr);
    messages->SetCountDown(*box, 9, box, "Close_btn");
    EXPECT_TRUE(Box(box).EnableCD);
    messages->LoadMsg("hello");
    EXPECT_FALSE(world_->FindComponents<msgFly>().empty());
    // The canvas has no box component, so the call must log and return without touching it.
    messages->SetCountDown(*canvas_, 9, box, "Close_btn");  // not a box: refused, logged
    EXPECT_TRUE(Logged("not a message box"));
}
