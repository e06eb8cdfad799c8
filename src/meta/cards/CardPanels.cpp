/*
 * Builds the widget trees of the card info panel, the level-up panel and the card tiles, and
 * stores handles to their parts in the component that drives each one. The code only creates and
 * connects: texts, pictures and values are left to those components. Parts are grouped under named
 * objects, so the same name, such as "Icon", can occur under several parents. Effects and rows
 * start hidden, as do both panels and the collection tiles, and whoever uses them must activate
 * them. Slot tiles differ in that they are attached to a picture whose own active state is left
 * alone.
 */
#include "meta/cards/CardPanels.h"

#include "meta/cards/JoinSlot.h"
#include "meta/cards/dados_hero.h"
#include "meta/cards/evolucaook.h"
#include "meta/cards/gerenciarcarta.h"
#include "meta/hub/MenuHubBuilder.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace card_panels {
namespace {

using MenuHubBuilder::Object;
using engine::ui::Widget;

// Shared by both panels and the info panel's upper group, so a change of direction or duration
// here affects all three.
void SlidesIn(engine::Entity& e) {
    auto& slide = e.AddComponent<engine::ui::PanelSlide>();
    slide.SetFrom(engine::ui::SlideFrom::Bottom);
    slide.SetDuration(1.0f);
}

}  // namespace

// Returns a reference to the component on the new entity, which the world created, so the caller
// does not own it. The panel comes back inactive.
dados_hero& BuildInfoPanel(engine::World& world, engine::Transform* parent) {
    auto& root = world.CreateEntity("telaequip", parent);
    root.AddComponent<engine::ui::RectTransform>();
    SlidesIn(root);
    auto& panel = root.AddComponent<dados_hero>();
    panel.Rarity = Widget<engine::ui::Image>(root, "Rarity");
    panel.card = Widget<engine::ui::Image>(root, "card");
    using Labels = std::initializer_list<std::pair<engine::Handle<engine::ui::Label>*, const char*>>;
    // Each pair ties a handle in the panel to the name of its label. The names are not always the
    // field names (xp1tx uses "xp", hitpoint_tx uses "hitpoint"), so a new label needs both parts
    // of its pair.
    for (auto [label, name] : Labels{{&panel.hitpoint_tx, "hitpoint"}, {&panel.damage_tx, "damage"},
                               {&panel.target_tx, "target"}, {&panel.speed_tx, "speed"}, {&panel.range_tx, "range"},
                               {&panel.hitspeed_tx, "hitspeed"}, {&panel.count_tx, "count"},
                               {&panel.AttackTime_tx, "AttackTime"}, {&panel.SpawnTime_tx, "SpawnTime"},
                               {&panel.ShieldHP_tx, "ShieldHP"}, {&panel.DamagePerSecondHP_tx, "DamagePerSecond"},
                               {&panel.AreaDmg_tx, "AreaDmg"}, {&panel.DeathDmg_tx, "DeathDmg"},
                               {&panel.CrownTowerDmg_tx, "CrownTowerDmg"}, {&panel.RequestTime, "RequestTime"},
                               {&panel.type_tx, "type"}, {&panel.xp1tx, "xp"}, {&panel.nivelhero, "nivelhero"},
                               {&panel.DescCardTxt, "DescCard"}, {&panel.LblRarity, "LblRarity"},
                               {&panel.LblRarityValue, "LblRarityValue"}, {&panel.LblType, "LblType"},
                               {&panel.LblTargetValue, "LblTargetValue"}, {&panel.LblSpecialSkill, "LblSpecialSkill"},
                               {&panel.LblLearnSkill, "LblLearnSkill"}}) {
        *label = Widget<engine::ui::Label>(root, name);
    }
    panel.barra = Widget<engine::ui::Slider>(root, "barra");
    // The upgrade button exists as two objects, each with its own price and caption labels.
    // Neither is hidden here, so the choice between them is left to the code that fills the panel.
    auto& enable = Object(world, root, "BtnUpdateEnable");
    panel.BtnUpdateEnable = enable;
    panel.preco1 = Widget<engine::ui::Label>(enable, "preco1");
    panel.LblUp = Widget<engine::ui::Label>(enable, "LblUp");
    auto& disable = Object(world, root, "BtnUpgradeDisable");
    panel.BtnUpgradeDisable = disable;
    panel.PriceDisable = Widget<engine::ui::Label>(disable, "PriceDisable");
    panel.LblUpDisable = Widget<engine::ui::Label>(disable, "LblUpDisable");
    panel.Camera3d = Object(world, root, "Camera3d");
    panel.ImgRender = Object(world, root, "ImgRender");
    auto& upper = Object(world, root, "CardUpperGroup");
    // The upper group gets a slide of its own besides the one on the root; the skill and attribute
    // rows are built under this group and belong to it.
    SlidesIn(upper);
    panel.CardUpperGroup = upper;
    panel.TypeCardGo = Object(world, root, "TypeCardGo");
    panel.CharMoveAnim = Object(world, root, "CharMove").AddComponent<engine::Animator>();
    auto& skill = Object(world, upper, "Skill");
    panel.IconSkill = Widget<engine::ui::Image>(skill, "IconSkill");
    auto& desc = Object(world, skill, "Desc");
    panel.DescCardMeshTxt = Widget<engine::ui::Label>(desc, "DescCardMesh");
    auto& rows = Object(world, upper, "Rows");
    // Row names count from 1 while the slots are pushed in loop order: k = 0 builds "Row1" and
    // adds the first slot, k = 1 builds "Row2" and adds the next.
    for (std::size_t k = 0; k < kInfoRows; ++k) {
        auto& row = Object(world, rows, "Row" + std::to_string(k + 1));
        dados_hero::ItemAtrib slot;
        // Created as an object first, not directly as a widget, because the entity itself is
        // needed as the parent of "flash".
        auto& icon = Object(world, row, "Icon");
        slot.Icon = icon.AddComponent<engine::ui::Image>();
        // No handle to this object is kept, so later code has to find it by its name under the
        // icon.
        Object(world, icon, "flash").SetActive(false);
        slot.Labeltx = Widget<engine::ui::Label>(row, "Label");
        slot.Valuetx = Widget<engine::ui::Label>(row, "Value");
        // Hidden until there is an attribute to show. The slot stores the row's icon and labels
        // but not the row, so showing it means reaching it through one of them.
        row.SetActive(false);
        panel.ListAtribGo.push_back(slot);
    }
    // Switched off last, once the tree and its handles are complete.
    root.SetActive(false);
    return panel;
}

// Follows the same pattern as BuildInfoPanel, with animators added on the root, on "LvlUpAnim" and
// on "DetailUp". The panel is returned inactive.
evolucaook& BuildLevelUpPanel(engine::World& world, engine::Transform* parent) {
    auto& root = world.CreateEntity("LvlUpPanel", parent);
    root.AddComponent<engine::ui::RectTransform>();
    SlidesIn(root);
    auto& panel = root.AddComponent<evolucaook>();
    panel.animator = root.AddComponent<engine::Animator>();
    panel.hitpoint_tx = Widget<engine::ui::Label>(root, "hitpoint");
    panel.damage_tx = Widget<engine::ui::Label>(root, "damage");
    panel.hitspeed_tx = Widget<engine::ui::Label>(root, "hitspeed");
    panel.namehero = Widget<engine::ui::Label>(root, "namehero");
    panel.xp_tx = Widget<engine::ui::Label>(root, "xp");
    panel.niveltx = Widget<engine::ui::Label>(root, "nivel");
    panel.card = Widget<engine::ui::Image>(root, "card");
    panel.Rarity = Widget<engine::ui::Image>(root, "Rarity");
    panel.FillExp = Widget<engine::ui::Image>(root, "FillExp");
    using Objects = std::initializer_list<std::pair<engine::Handle<engine::Entity>*, const char*>>;
    // These four objects start hidden, so an effect or the close button appears only once
    // something activates it through its handle.
    for (auto [object, name] : Objects{{&panel.ButtonClose, "ButtonClose"}, {&panel.LightEffect, "LightEffect"},
                                {&panel.CardLightEffect, "CardLightEffect"}, {&panel.EffectLvlStart, "EffectLvlStart"}}) {
        auto& e = Object(world, root, name);
        e.SetActive(false);
        *object = e;
    }
    auto& lvlUp = Object(world, root, "LvlUpAnim");
    // The handle points at the animator, not the entity, and that entity is switched off on the
    // next step; it has to be activated before the animation can be seen.
    panel.LvlUpAnim = lvlUp.AddComponent<engine::Animator>();
    lvlUp.SetActive(false);
    auto& detail = Object(world, root, "DetailUp");
    detail.AddComponent<engine::Animator>();
    // The entity is stored, not its animator, so code that wants to play the animation must get
    // the component from it.
    panel.DetailUp = detail;
    for (std::size_t k = 0; k < kLevelUpRows; ++k) {
        auto& row = Object(world, detail, "Row" + std::to_string(k + 1));
        // Unlike a row of the info panel, this slot has a fourth part, AddTx, next to icon, label
        // and value.
        evolucaook::ItemAtrib slot;
        slot.Icon = Widget<engine::ui::Image>(row, "Icon");
        slot.Labeltx = Widget<engine::ui::Label>(row, "Label");
        slot.Valuetx = Widget<engine::ui::Label>(row, "Value");
        slot.AddTx = Widget<engine::ui::Label>(row, "Add");
        row.SetActive(false);
        panel.ListAtribGo.push_back(slot);
    }
    // Both this group and its single rows are inactive, so a row becomes visible only after the
    // root, the group and the row have been activated.
    detail.SetActive(false);
    root.SetActive(false);
    return panel;
}

// Turns an existing entity into a collection tile. A RectTransform already present is kept, but
// the tile component and the children are added without a check, so call this once per entity. The
// entity is inactive on return, even if it was active before.
gerenciarcarta& AttachCollectionTile(engine::World& world, engine::Entity& root) {
    if (root.GetComponent<engine::ui::RectTransform>() == nullptr) root.AddComponent<engine::ui::RectTransform>();
    auto& tile = root.AddComponent<gerenciarcarta>();
    // The tile has three groups, EnableGo, JoinGo and Disable, each with its own icon and time
    // label; Disable has no rarity image. None is hidden here, so the tile component has to pick
    // which one shows.
    auto& enable = Object(world, root, "EnableGo");
    tile.EnableGo = enable;
    tile.IconNormal = Widget<engine::ui::Image>(enable, "Icon");
    tile.RarityType = Widget<engine::ui::Image>(enable, "Rarity");
    tile.TimeRequest = Widget<engine::ui::Label>(enable, "TimeRequest");
    auto& join = Object(world, root, "JoinGo");
    tile.JoinGo = join;
    tile.IconJoin = Widget<engine::ui::Image>(join, "Icon");
    tile.RarityTypeJoin = Widget<engine::ui::Image>(join, "Rarity");
    tile.TimeRequestInBattle = Widget<engine::ui::Label>(join, "TimeRequest");
    auto& disable = Object(world, root, "Disable");
    tile.Disable = disable;
    tile.IconMono = Widget<engine::ui::Image>(disable, "Icon");
    tile.TimeRequestMono = Widget<engine::ui::Label>(disable, "TimeRequest");
    auto& light = Object(world, root, "luz");
    light.SetActive(false);
    tile.luz = light;
    auto& buttons = Object(world, root, "BtnGroup");
    tile.BtnGroup = buttons;
    tile.InfoTxt = Widget<engine::ui::Label>(buttons, "InfoTxt");
    tile.LabelUse = Widget<engine::ui::Label>(buttons, "LabelUse");
    tile.btn = root.AddComponent<engine::Animation>();
    // One object is kept through two handles: barra for the entity, to show or hide the bar, and
    // barraxp for the slider on it, to set its value.
    auto& bar = Object(world, root, "barra");
    tile.barra = bar;
    tile.barraxp = bar.AddComponent<engine::ui::Slider>();
    tile.barra1 = Widget<engine::ui::Image>(bar, "Fill");
    tile.valorxp = Widget<engine::ui::Label>(bar, "valorxp");
    tile.valornivel = Widget<engine::ui::Label>(bar, "valornivel");
    auto& glow = Object(world, root, "LightRun");
    glow.SetActive(false);
    tile.LightRun = glow;
    root.SetActive(false);
    return tile;
}

// Creates a fresh entity and leaves the rest to AttachCollectionTile, so built and attached tiles
// have the same structure.
gerenciarcarta& BuildCollectionTile(engine::World& world, engine::Transform* parent) {
    return AttachCollectionTile(world, world.CreateEntity("0", parent));
}

// Works on a picture that may already be laid out: an existing RectTransform or Image is kept, and
// a missing one is added. As with the collection tile, JoinSlot is added without a check, so one
// call per picture.
JoinSlot& AttachSlotTile(engine::World& world, engine::Entity& picture, engine::Entity* copiesBar) {
    if (picture.GetComponent<engine::ui::RectTransform>() == nullptr) picture.AddComponent<engine::ui::RectTransform>();
    if (picture.GetComponent<engine::ui::Image>() == nullptr) picture.AddComponent<engine::ui::Image>();
    auto& tile = picture.AddComponent<JoinSlot>();
    // With a null copiesBar a bar named "barraevolu" is built under the picture. A bar that is
    // passed in may sit elsewhere in the tree, and its slider, if it has one, is reused.
    engine::Entity& bar = copiesBar != nullptr ? *copiesBar : Object(world, picture, "barraevolu");
    auto* slider = bar.GetComponent<engine::ui::Slider>();
    tile.barraxp = slider != nullptr ? *slider : bar.AddComponent<engine::ui::Slider>();
    tile.barra = Widget<engine::ui::Image>(bar, "Fill");
    tile.valorxp = Widget<engine::ui::Label>(bar, "valorxp");
    // The level label hangs on the picture, not on the bar as in the collection tile, so it does
    // not depend on where a passed-in bar sits.
    tile.valornivel = Widget<engine::ui::Label>(picture, "valornivel");
    tile.TimeRequest = Widget<engine::ui::Label>(picture, "TimeRequest");
    tile.InfoLabel = Widget<engine::ui::Label>(picture, "InfoLabel");
    tile.ImgRarityType = Widget<engine::ui::Image>(picture, "Rarity");
    auto& glow = Object(world, picture, "LightLvlUp");
    // Only the glow is hidden; the picture keeps the active state it had when it was passed in.
    glow.SetActive(false);
    tile.LightLvlUp = glow;
    return tile;
}

}  // namespace card_panels
