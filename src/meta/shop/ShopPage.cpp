#include "meta/shop/ShopPage.h"

#include "locale/TranslateMenuScene.h"
#include "meta/hub/gerenciar_menu1.h"
#include "meta/shop/BuyHeroSHop.h"
#include "meta/shop/LuckyWheel.h"
#include "meta/shop/ShopMgr.h"
#include "model/ui/CardInfo.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <string>

namespace shop_page {
namespace {

using engine::Entity;
namespace ui = engine::ui;

using MenuHubBuilder::Object;

ui::Label& LabelAt(engine::World& world, Entity& parent, std::string name) {
    return Object(world, parent, std::move(name)).AddComponent<ui::Label>();
}

// A fixed label of the menu's translation step, plain or rich as that step has it.
ui::Label& FixedLabel(engine::World& world, Entity& parent, std::string name) {
    auto& label = LabelAt(world, parent, name);
    for (const auto& entry : TranslateMenuScene::Labels()) {
        if (entry.name == name) label.SetRichText(entry.rich);
    }
    return label;
}

ui::Image& ImageAt(engine::World& world, Entity& parent, std::string name) {
    return Object(world, parent, std::move(name)).AddComponent<ui::Image>();
}

ui::Button& ButtonAt(engine::World& world, Entity& parent, std::string name, engine::Component& target,
                     std::string method) {
    auto& button = Object(world, parent, std::move(name)).AddComponent<ui::Button>();
    button.OnClick().AddCall(target, std::move(method));
    return button;
}

std::string N(std::size_t i) { return std::to_string(i + 1); }

void BuildShop(engine::World& world, Entity& content, gerenciar_menu1& hub, ShopMgr& shop) {
    for (const char* heading : {"LblCardTittle_Shop", "LblChest_Shop", "LblGold_Shop"}) FixedLabel(world, content, heading);
    hub.TimeCardAppear = LabelAt(world, content, "TimeCardAppear");
    for (std::size_t i = 0; i < 3; ++i) {
        Entity& pack = Object(world, content, i == 0 ? "posGodPlack1" : "posGoldPack" + N(i));
        pack.GetTransform().SetLocalPosition({-200.0f + 200.0f * static_cast<float>(i), -600.0f, 0.0f});
        shop.posGoldPack[i] = pack;
        pack.AddComponent<ui::Button>().OnClick().AddCall(shop, "BuyGoldPack" + N(i));
        FixedLabel(world, pack, "LblGoldPack" + N(i) + "_Shop");
        shop.PriceGold[i] = LabelAt(world, pack, "PriceGold" + N(i));
        shop.ValueGold[i] = LabelAt(world, pack, "ValueGold" + N(i));
    }
    const char* chests[] = {"OpenChestGreen", "OpenChestPure", "OpenChestGold"};
    engine::Handle<ui::Label>* arenas[] = {&shop.ArenaChestGreen, &shop.ArenaChestPure, &shop.ArenaChestGold};
    const char* arenaNames[] = {"ArenaChestGreen", "ArenaChestPure", "ArenaChestGold"};
    for (std::size_t i = 0; i < 3; ++i) {
        Entity& chest = Object(world, content, "ChestShop" + N(i));
        chest.AddComponent<ui::Button>().OnClick().AddCall(shop, chests[i]);
        FixedLabel(world, chest, "LblChest" + N(i) + "_Shop");
        shop.PriceGemShop[i] = LabelAt(world, chest, "PriceGemShop" + N(i));
        *arenas[i] = LabelAt(world, chest, arenaNames[i]);
    }
    // The day's cards: the layout's tiles become card tiles; the fourth card has a button of its own.
    for (std::size_t i = 0; i < hub.CardAppear_Shop.size(); ++i) {
        Entity* tile = hub.CardAppear_Shop[i].Get();
        if (tile == nullptr) continue;
        auto& info = tile->AddComponent<CardInfo>();
        info.Icon = tile->GetComponent<ui::Image>();
        info.Rarity = ImageAt(world, *tile, "Rarity");
        info.PriceTxt = LabelAt(world, *tile, "PriceTxt");
        info.LvlTxt = LabelAt(world, *tile, "LvlTxt");
        info.Slider = ImageAt(world, *tile, "Slider");
        const int index = static_cast<int>(i) + 1;
        tile->AddComponent<ui::Button>().OnClick().AddListener([target = engine::Handle<ShopMgr>(shop), index] {
            if (auto* s = target.Get()) s->BuyCard(index);
        });
    }
    ButtonAt(world, content, "BuyCard4Btn", shop, "BuyCard4");
}

void BuildPurchasePanel(engine::World& world, Entity& top, gerenciar_menu1& hub, const MenuHubBuilder::Built& built) {
    world.GetTemplates().Register(std::string(HeroIconTemplate), [](Entity& root) {
        ui::RectOf(root);
        root.AddComponent<ui::Image>();
        auto& rarity = root.GetWorld().CreateEntity("Rarity", &root.GetTransform());
        ui::RectOf(rarity);
        rarity.AddComponent<ui::Image>();
    });
    Entity& panel = Object(world, top, "HeroBuyPanel");
    auto& buy = panel.AddComponent<BuyHeroSHop>();
    buy.HeroIconTemplate = std::string(HeroIconTemplate);
    buy.NameCard = LabelAt(world, panel, "NameCard");
    buy.IconCard = ImageAt(world, panel, "IconCard");
    buy.RarityCard = ImageAt(world, panel, "RarityCard");
    auto& fill = ImageAt(world, panel, "ExpFill");
    fill.SetType(ui::ImageType::Filled);
    fill.SetFillAmount(0.0f);
    buy.ExpFill = fill;
    buy.ExpTxt = LabelAt(world, panel, "ExpTxt");
    FixedLabel(world, panel, "LblCardLeft_BuyCard");
    buy.CardLeft = LabelAt(world, panel, "CardLeft");
    auto& one = ButtonAt(world, panel, "Buyx1Btn", buy, "Buyx1");
    buy.Price1xTxt = LabelAt(world, one.GetEntity(), "Price1xTxt");
    auto& all = ButtonAt(world, panel, "BuyAllBtn", buy, "BuyAll");
    FixedLabel(world, all.GetEntity(), "LblBuyAll_BuyCard");
    buy.PriceAllTxt = LabelAt(world, all.GetEntity(), "PriceAllTxt");
    ButtonAt(world, panel, "CloseBtn", buy, "Close");
    buy.ParentCard = Object(world, panel, "ParentCard");
    Entity& camera = Object(world, panel, "Camera3d");
    camera.SetActive(false);
    buy.Camera3d = camera;
    if (Entity* pageButtons = built.Find("PageButtons")) buy.ListHide.emplace_back(pageButtons);
    panel.SetActive(false);
    hub.HeroBuyPanel = panel;
}

void BuildWheel(engine::World& world, Entity& top, Entity& shopContent) {
    Entity& panel = Object(world, top, "LuckyWheelPanel");
    auto& wheel = panel.AddComponent<LuckyWheel>();
    wheel._cuver = engine::ui::AnimationCurve({{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    Entity& disc = Object(world, panel, "Wheel");
    wheel.mainWheel = disc;
    Entity& sectors = Object(world, disc, "contentRewards");
    wheel.contentRewards = sectors;
    for (int i = 0; i < LuckyWheel::totalPart; ++i) {
        Entity& sector = Object(world, sectors, "Reward" + std::to_string(i));
        sector.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -static_cast<float>(i * LuckyWheel::anglePart + 15)});
        ImageAt(world, sector, "Picture");
        LabelAt(world, sector, "Total");
    }
    Entity& lights = Object(world, panel, "Leds");
    lights.AddComponent<engine::Animator>().SetEnabled(false);
    wheel.Led_gameobject = lights;
    wheel.spin_sound = panel.AddComponent<engine::audio::AudioSource>();
    wheel.freeAdsTx = LabelAt(world, panel, "freeAdsTx");
    wheel.NewRewardSpinTx = LabelAt(world, panel, "NewRewardSpinTx");
    wheel.start_spin = ButtonAt(world, panel, "StartSpinBtn", wheel, "ClickStartSpin");
    wheel.bt_watchvideo = ButtonAt(world, panel, "WatchVideoBtn", wheel, "startWatch");
    wheel.bt_spin_gold = ButtonAt(world, panel, "GoldSpinBtn", wheel, "SpinUsingGold");
    wheel.bt_freespin = ButtonAt(world, panel, "FreeSpinBtn", wheel, "FreeSpin");
    auto& back = Object(world, panel, "BackBtn").AddComponent<ui::Button>();
    back.OnClick().AddListener([target = engine::Handle<Entity>(panel)] {
        if (auto* p = target.Get()) p->SetActive(false);
    });
    wheel.backtoMain = back;

    // The reward display: picture (child 3) and amount (child 4); its clip ends by returning the
    // wheel to idle.
    Entity& display = Object(world, panel, "reward");
    for (const char* part : {"Glow", "Rays", "Title"}) Object(world, display, part);
    ImageAt(world, display, "Icon");
    LabelAt(world, display, "Amount");
    display.AddComponent<EvenTrigger>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->Name = "RewardShow";
    clip->Length = 2.0f;
    clip->Events.push_back({2.0f, "EnableAllButtonLuckyWheel", {}});
    auto& animation = display.AddComponent<engine::Animation>();
    animation.AddClip(clip);
    animation.DefaultClip = clip->Name;
    display.SetActive(false);
    wheel.reward = display;
    panel.SetActive(false);

    auto& open = Object(world, shopContent, "LuckyWheelBtn").AddComponent<ui::Button>();
    open.OnClick().AddListener([target = engine::Handle<Entity>(panel)] {
        if (auto* p = target.Get()) p->SetActive(true);
    });
}

}  // namespace

void Build(engine::World& world, const MenuHubBuilder::Built& built) {
    if (built.Hub == nullptr) return;
    gerenciar_menu1& hub = *built.Hub;
    Entity* content = built.Find("contentShop");
    Entity* top = built.Top();
    if (content == nullptr || top == nullptr) {
        world.GetLog().Error("menu layout: no contentShop; the shop page is left empty");
        return;
    }
    auto& shop = Object(world, *content, "ShopMgr").AddComponent<ShopMgr>();
    BuildShop(world, *content, hub, shop);
    BuildPurchasePanel(world, *top, hub, built);
    BuildWheel(world, *top, *content);
}

}  // namespace shop_page
