#include "meta/shop/ShopPage.h"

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
#include "platform/ui/Build.h"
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

using MenuHubBuilder::FixedLabel;
using MenuHubBuilder::Object;

std::string N(std::size_t i) { return std::to_string(i + 1); }

void BuildShop(engine::World& world, Entity& content, gerenciar_menu1& hub, ShopMgr& shop) {
    for (const char* heading : {"LblCardTittle_Shop", "LblChest_Shop", "LblGold_Shop"}) FixedLabel(world, content, heading);
    hub.TimeCardAppear = ui::Widget<ui::Label>(content, "TimeCardAppear");
    for (std::size_t i = 0; i < 3; ++i) {
        Entity& pack = Object(world, content, i == 0 ? "posGodPlack1" : "posGoldPack" + N(i));
        pack.GetTransform().SetLocalPosition({-200.0f + 200.0f * static_cast<float>(i), -600.0f, 0.0f});
        shop.posGoldPack[i] = pack;
        pack.AddComponent<ui::Button>().OnClick().AddCall(shop, "BuyGoldPack" + N(i));
        FixedLabel(world, pack, "LblGoldPack" + N(i) + "_Shop");
        shop.PriceGold[i] = ui::Widget<ui::Label>(pack, "PriceGold" + N(i));
        shop.ValueGold[i] = ui::Widget<ui::Label>(pack, "ValueGold" + N(i));
    }
    const char* chests[] = {"OpenChestGreen", "OpenChestPure", "OpenChestGold"};
    engine::Handle<ui::Label>* arenas[] = {&shop.ArenaChestGreen, &shop.ArenaChestPure, &shop.ArenaChestGold};
    const char* arenaNames[] = {"ArenaChestGreen", "ArenaChestPure", "ArenaChestGold"};
    for (std::size_t i = 0; i < 3; ++i) {
        Entity& chest = Object(world, content, "ChestShop" + N(i));
        chest.AddComponent<ui::Button>().OnClick().AddCall(shop, chests[i]);
        FixedLabel(world, chest, "LblChest" + N(i) + "_Shop");
        shop.PriceGemShop[i] = ui::Widget<ui::Label>(chest, "PriceGemShop" + N(i));
        *arenas[i] = ui::Widget<ui::Label>(chest, arenaNames[i]);
    }
    // The day's cards: the layout's tiles become card tiles; the fourth card has a button of its own.
    for (std::size_t i = 0; i < hub.CardAppear_Shop.size(); ++i) {
        Entity* tile = hub.CardAppear_Shop[i].Get();
        if (tile == nullptr) continue;
        auto& info = tile->AddComponent<CardInfo>();
        info.Icon = tile->GetComponent<ui::Image>();
        info.Rarity = ui::Widget<ui::Image>(*tile, "Rarity");
        info.PriceTxt = ui::Widget<ui::Label>(*tile, "PriceTxt");
        info.LvlTxt = ui::Widget<ui::Label>(*tile, "LvlTxt");
        info.Slider = ui::Widget<ui::Image>(*tile, "Slider");
        const int index = static_cast<int>(i) + 1;
        tile->AddComponent<ui::Button>().OnClick().AddListener([target = engine::Handle<ShopMgr>(shop), index] {
            if (auto* s = target.Get()) s->BuyCard(index);
        });
    }
    ui::WidgetButton(content, "BuyCard4Btn", shop, "BuyCard4");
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
    buy.NameCard = ui::Widget<ui::Label>(panel, "NameCard");
    buy.IconCard = ui::Widget<ui::Image>(panel, "IconCard");
    buy.RarityCard = ui::Widget<ui::Image>(panel, "RarityCard");
    auto& fill = ui::Widget<ui::Image>(panel, "ExpFill");
    fill.SetType(ui::ImageType::Filled);
    fill.SetFillAmount(0.0f);
    buy.ExpFill = fill;
    buy.ExpTxt = ui::Widget<ui::Label>(panel, "ExpTxt");
    FixedLabel(world, panel, "LblCardLeft_BuyCard");
    buy.CardLeft = ui::Widget<ui::Label>(panel, "CardLeft");
    auto& one = ui::WidgetButton(panel, "Buyx1Btn", buy, "Buyx1");
    buy.Price1xTxt = ui::Widget<ui::Label>(one.GetEntity(), "Price1xTxt");
    auto& all = ui::WidgetButton(panel, "BuyAllBtn", buy, "BuyAll");
    FixedLabel(world, all.GetEntity(), "LblBuyAll_BuyCard");
    buy.PriceAllTxt = ui::Widget<ui::Label>(all.GetEntity(), "PriceAllTxt");
    ui::WidgetButton(panel, "CloseBtn", buy, "Close");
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
        ui::Widget<ui::Image>(sector, "Picture");
        ui::Widget<ui::Label>(sector, "Total");
    }
    Entity& lights = Object(world, panel, "Leds");
    lights.AddComponent<engine::Animator>().SetEnabled(false);
    wheel.Led_gameobject = lights;
    wheel.spin_sound = panel.AddComponent<engine::audio::AudioSource>();
    wheel.freeAdsTx = ui::Widget<ui::Label>(panel, "freeAdsTx");
    wheel.NewRewardSpinTx = ui::Widget<ui::Label>(panel, "NewRewardSpinTx");
    wheel.start_spin = ui::WidgetButton(panel, "StartSpinBtn", wheel, "ClickStartSpin");
    wheel.bt_watchvideo = ui::WidgetButton(panel, "WatchVideoBtn", wheel, "startWatch");
    wheel.bt_spin_gold = ui::WidgetButton(panel, "GoldSpinBtn", wheel, "SpinUsingGold");
    wheel.bt_freespin = ui::WidgetButton(panel, "FreeSpinBtn", wheel, "FreeSpin");
    auto& back = Object(world, panel, "BackBtn").AddComponent<ui::Button>();
    back.OnClick().AddListener([target = engine::Handle<Entity>(panel)] {
        if (auto* p = target.Get()) p->SetActive(false);
    });
    wheel.backtoMain = back;

    // The reward display: picture (child 3) and amount (child 4); its clip ends by returning the
    // wheel to idle.
    Entity& display = Object(world, panel, "reward");
    for (const char* part : {"Glow", "Rays", "Title"}) Object(world, display, part);
    ui::Widget<ui::Image>(display, "Icon");
    ui::Widget<ui::Label>(display, "Amount");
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
