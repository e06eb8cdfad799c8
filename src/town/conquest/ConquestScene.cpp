/*
 * Builds the whole conquest interface under the town's canvas and fills the handles that
 * ConquestGP reads from them. The controller goes on its own entity first, and each panel is then
 * created and its views stored in the controller's fields. Counts, battle time, box indices and
 * the opening clip come from the "conquest" layout entry, while positions are fixed here. Presses
 * are bound by method name to one of four receivers: the controller, a hand card, a reward box or
 * the town scene.
 */
#include "town/conquest/ConquestScene.h"

#include "model/ui/CardInfo.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "skills/ui/SkillActive.h"
#include "town/HXGround.h"
#include "town/SceneTown.h"
#include "town/conquest/ConquestGP.h"
#include "town/conquest/ItemAward.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace conquest_scene {

namespace {

using engine::Entity;
using engine::Transform;
using engine::World;
namespace ui = engine::ui;
using ui::Object;
using ui::Widget;

// The press is bound through a name string, which the compiler cannot check. The name has to match
// one the target offers for calls, in the way ItemAward lists "Open" in its call table, so
// renaming a method means changing its string here too.
Entity& Button(World& world, std::string name, Transform* parent, engine::Component& target, std::string method) {
    return ui::AddImageButton(world, std::move(name), parent, target, std::move(method), true, ui::kDefaultRectSize)
        .GetEntity();
}

// Where an element stands on the screen (pixels from the bottom left of the portrait screen).
Entity& At(Entity& object, float x, float y) {
    // Returning the same object lets a creation call be wrapped in At and its result still be
    // stored or extended.
    ui::RectOf(object).SetAnchoredPosition({x, y});
    return object;
}

// The n-th place of a row of card-sized views.
constexpr float RowX(int n) { return 95.0f + 127.0f * static_cast<float>(n); }

// A card view of the hand (a tap selects it) or of the defeat summary.
CardInfo& CardView(World& world, std::string name, Transform* parent, bool hand) {
    // The tile starts hidden. Both kinds get the picture, rarity, count and level views; the tap,
    // the fill and the skill object exist only on hand cards, so code shared by both kinds must
    // expect Slider and skill to be unset on a summary card.
    Entity& tile = Object(world, std::move(name), parent, false);
    tile.AddComponent<ui::Image>();
    auto& card = tile.AddComponent<CardInfo>();
    card.Icon = &Widget<ui::Image>(tile, "Icon");
    card.Rarity = &Widget<ui::Image>(tile, "Rarity");
    card.TxtCount = &Widget<ui::Label>(tile, "TxtCount");
    card.LvlTxt = &Widget<ui::Label>(tile, "LvlTxt");
    if (hand) {
        tile.AddComponent<ui::Button>().OnClick().AddCall(card, "SpawnCard");
        auto& fill = Widget<ui::Image>(tile, "Slider");
        // SetFillAmount works on a Filled image, so the type is set along with it; 0 makes the
        // fill start out empty.
        fill.SetType(ui::ImageType::Filled);
        fill.SetFillAmount(0.0f);
        card.Slider = &fill;
        Entity& skill = Object(tile, "Skill", false);
        card.skill = &skill;
    }
    return card;
}

// Builds the state machine that the reward boxes share. It rests in "Idle", which has no clip, so
// nothing plays and no event fires until a box asks for the opening state. The clip's events name
// the ItemAward methods to call and their times, so the layout data decides when the face and the
// amount appear.
std::shared_ptr<const engine::AnimatorController> BoxController(const nlohmann::json& clipData) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->Name = clipData.at("state").get<std::string>();
    clip->Length = clipData.at("length").get<float>();
    for (const auto& e : clipData.at("events")) {
        clip->Events.push_back({e.at("time").get<float>(), e.at("function").get<std::string>(), {}});
    }
    // Events are sorted after loading, so the layout may list them in any order.
    clip->SortEvents();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Name = "RewardBox";
    controller->States.push_back({"Idle", nullptr, 1.0f});
    controller->States.push_back({clip->Name, clip, 1.0f});
    controller->DefaultState = "Idle";
    return controller;
}

// A count of views from the layout, held to what the controller uses.
int Views(World& world, const nlohmann::json& c, const char* key, int most) {
    // A missing key or a value that is not a number throws here, while a number outside the range
    // is logged and replaced by the maximum. With a most of 8, both 12 and -1 give 8, and 0 is
    // accepted and gives no views.
    const int n = c.at(key).get<int>();
    if (n >= 0 && n <= most) return n;
    world.GetLog().Error("the town scene resource: conquest '{}' is {}, not 0 to {}", key, n, most);
    return most;
}

}  // namespace

void Build(World& world, const nlohmann::json& layout, Transform* canvas, SceneTown& town) {
    // Read before anything is created, so a layout without the entry throws and leaves no
    // half-built panels behind.
    const auto& c = layout.at("conquest");
    auto& holder = world.CreateEntity("ConquestGP");
    auto& gp = holder.AddComponent<ConquestGP>();
    // A missing "timeLeft" gives the 220 seconds of kBattleSeconds; a value of the wrong type
    // still throws.
    gp.timeLeft = c.value("timeLeft", ConquestGP::kBattleSeconds);
    // The ground and the town's RootUI are copied at this moment, so the town must have set them
    // before calling Build; without a ground, BuildingRoot is left as it was.
    if (auto* ground = town.ground.Get()) gp.BuildingRoot = ground->trDecoRoot.Get();
    gp.RootUI = town.RootUI.Get();

    Entity& root = Object(world, "ConquestUI", canvas);
    Transform* r = &root.GetTransform();
    Entity& canvasRoot = Object(world, "CanvasRoot", r);
    gp.CanvasRoot = &canvasRoot;

    Entity& heroes = Object(world, "HeroesPanel", r);
    gp.HeroesPanel = &heroes;
    const int handViews = Views(world, c, "handViews", ConquestGP::kHandViews);
    for (int i = 0; i < handViews; ++i) {
        CardInfo& card = CardView(world, "Card" + std::to_string(i), &heroes.GetTransform(), true);
        // Eight cards fit the row: the first stands at x = 95 and the last at 95 + 127 * 7 = 984.
        At(card.GetEntity(), RowX(i), 80.0f);
        gp.Slots.emplace_back(&card);
    }
    Entity& select = Object(world, "Select", &heroes.GetTransform(), false);
    // The selection marker takes no raycasts, so it cannot swallow taps meant for the card beneath
    // it.
    select.AddComponent<ui::Image>().SetRaycastTarget(false);
    gp.Select = &select;
    Entity& skills = Object(world, "ListSkill", r);
    gp.ListSkill = &skills;
    // The battle's skill buttons: a deployed hero's icon, and a press casts its skill.
    for (int i = 0; i < handViews; ++i) {
        // There is one skill button per hand card, in the same column: card 2 stands at (349, 80)
        // and skill button 2 at (349, 210).
        Entity& button = At(Object(world, "SkillBtn" + std::to_string(i), &skills.GetTransform(), false), RowX(i), 210.0f);
        button.AddComponent<ui::Image>();
        SkillActive::Build(button);
    }

    Entity& time = Object(world, "TimePanel", r);
    gp.TimePanel = &time;
    Transform* t = &time.GetTransform();
    gp.timeBattle = &Widget<ui::Label>(world, "timeBattle", t);
    gp.PhanTram = &Widget<ui::Label>(world, "PhanTram", t);
    gp.PhanTram->SetText("0%");
    gp.EndIn = &Widget<ui::Label>(world, "EndIn", t);
    const int starViews = Views(world, c, "stars", 3);
    for (int i = 0; i < starViews; ++i) {
        // Three stars stand at x = 440, 540 and 640. They start hidden.
        Entity& star = At(Object(world, "Star" + std::to_string(i), t, false), 440.0f + 100.0f * static_cast<float>(i), 1800.0f);
        star.AddComponent<ui::Image>();
        gp.stars.emplace_back(&star);
    }

    Entity& result = Object(world, "ResultPanel", r);
    gp.ResultPanel = &result;
    At(Button(world, "QuitBtn", &result.GetTransform(), gp, "QuitBattle_Click"), 1000.0f, 1840.0f);

    Entity& start = Object(world, "ConquestStart", r, false);
    gp.ConquestStart = &start;
    Entity& startBtn = At(Button(world, "StartBtn", &start.GetTransform(), gp, "StartConquest"), 540.0f, 160.0f);
    gp.Conquestlabel = &Widget<ui::Label>(world, "Conquestlabel", &startBtn.GetTransform());
    // The label is made from the constant itself, so a change of kStartGems also changes the price
    // shown.
    Widget<ui::Label>(world, "Price", &startBtn.GetTransform()).SetText(std::to_string(ConquestGP::kStartGems));
    Widget<ui::Image>(world, "PriceIcon", &startBtn.GetTransform());
    Entity& quitView = Object(world, "QuitView", r, false);
    gp.QuitView = &quitView;
    At(Button(world, "BackBtn", &quitView.GetTransform(), gp, "BackView"), 80.0f, 1840.0f);

    Entity& award = Object(world, "Award", r, false);
    gp.Award = &award;
    Transform* a = &award.GetTransform();
    gp.BattleEndLabel = &Widget<ui::Label>(world, "BattleEndLabel", a);
    gp.DescAward = &Widget<ui::Label>(world, "DescAward", a);
    auto controller = BoxController(c.at("boxOpen"));
    // The same string names the controller's state and each box's NameOpenAnim. If the two
    // differed, Play would ask for a state the controller does not have.
    const std::string openState = c.at("boxOpen").at("state").get<std::string>();
    for (const auto& index : c.at("boxes")) {
        const int n = index.get<int>();
        // Boxes are placed by their index, not by their order in the array: 1, 2 and 3 stand at x
        // = 240, 540 and 840. Indices start at 1 because ItemAward::Open reads an
        // IndexRewardSelect of 0 as no box picked yet.
        Entity& boxObject = At(Object(world, "Box" + std::to_string(n), a), 240.0f + 300.0f * static_cast<float>(n - 1), 960.0f);
        boxObject.AddComponent<ui::Image>();
        auto& animator = boxObject.AddComponent<engine::Animator>();
        animator.SetController(controller);
        auto& box = boxObject.AddComponent<ItemAward>();
        box.Index = n;
        box.animator = &animator;
        box.NameOpenAnim = openState;
        box.image = &Widget<ui::Image>(boxObject, "Face");
        box.Value = &Widget<ui::Label>(boxObject, "Value");
        box.rarity = &Widget<ui::Image>(boxObject, "Rarity");
        boxObject.AddComponent<ui::Button>().OnClick().AddCall(box, "Open");
        gp.CardReward.emplace_back(&box);
    }
    // The buttons that leave the battle call the town scene, not the controller. The controller
    // keeps a handle to the town button only, here and on the defeat panel.
    gp.TownBtnWin = &At(Button(world, "TownBtn", a, town, "BackTown"), 340.0f, 400.0f);
    At(Button(world, "MenuBtn", a, town, "BackMainMenu"), 740.0f, 400.0f);

    Entity& defeat = Object(world, "Defeat", r, false);
    gp.Defeat = &defeat;
    Transform* d = &defeat.GetTransform();
    // The defeat summary has its own count, separate from the hand's but held to the same maximum
    // of 8.
    const int summaryViews = Views(world, c, "summaryViews", ConquestGP::kHandViews);
    for (int i = 0; i < summaryViews; ++i) {
        CardInfo& card = CardView(world, "Used" + std::to_string(i), d, false);
        At(card.GetEntity(), RowX(i), 1100.0f);
        gp.SlotsUsed.emplace_back(&card);
    }
    gp.TownBtnDefeat = &At(Button(world, "TownBtn", d, town, "BackTown"), 340.0f, 400.0f);
    At(Button(world, "MenuBtn", d, town, "BackMainMenu"), 740.0f, 400.0f);
}

}  // namespace conquest_scene
