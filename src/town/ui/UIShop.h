#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "town/SceneTown.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Entity;
namespace ui {
class Image;
class Label;
class RectTransform;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace HX {

class BuildingDef;
class BuildingType;
struct InAppItem;

// One card of the building shop: a building type with its level-1 price, build time and count
// against the limit, or a gem pack that exchanges gems for elixir or gold.
class UIShopItem : public engine::Component {
public:
    UIShopItem() = default;
    UIShopItem(const UIShopItem&) = default;

    std::shared_ptr<BuildingType> bt;
    std::shared_ptr<BuildingDef> bd;
    std::shared_ptr<const InAppItem> ia;  // a copy: the card never points into the database
    bool CountAvailable = true;
    bool PriceAvailable = true;
    engine::Handle<engine::ui::Image> Border, Icon, PriceIcon;
    engine::Handle<engine::ui::Label> Name, Info, DisabledInfo, Price, BuildTimeInfo, BuildTime, BuildCountInfo,
        BuildCount, DescText;
    engine::Handle<engine::Entity> goDisabled, Behind, Front;
    bool ShowDesc = false;

    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;

    void Init(std::shared_ptr<BuildingType> type);
    void Init(const InAppItem& pack);
    void Clicked();
    void ItemRotateSide();
    void CBShowDesc();
    void Reset();
    const engine::CallTable* Callables() const override;
};

// The town's shop: new buildings by tab, and the gem exchanges for elixir or gold.
class UIShop : public engine::Component {
public:
    static constexpr float CardWidth = 320.0f;

    UIShop() = default;
    UIShop(const UIShop&) = default;

    static UIShop* instance();
    static UIShop* instance(engine::World& world);
    static void Show(ShopType type);
    static void Hide();

    engine::Handle<engine::Entity> prefBuilding, prefElixir, prefGold;
    engine::Handle<engine::ui::RectTransform> rtDialog;
    std::vector<engine::Handle<engine::ui::Toggle>> toggleButtons;
    std::vector<engine::Handle<engine::Entity>> contents;
    ShopType eType = ShopType::Normal;
    engine::Handle<engine::Entity> TransferPanel;
    engine::Handle<engine::ui::Label> EconomyLabel, DefenseLabel, DecorationsLabel;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;

    void _Show(ShopType type);
    void _Hide();
    void CategorySelected(int value);
    void OpenTransferResource();
    void Transfer_Click() {}
    const engine::CallTable* Callables() const override;

private:
    void FillContents(int id, const std::string& label, const std::vector<int>& types);
    void FillPacks(int id, const std::string& label, bool gold);
    UIShopItem* AddShopItem(engine::Entity& pref, int id, int i);
    void SetLabel(int id, const std::string& label);
};

}  // namespace HX
