/*
 * Fills the card information panel from one card record and starts that card's upgrade. ShowInfo
 * keeps a copy in RoleUp, works out the price and the copies needed, writes the labels, then runs
 * NextState and BuildRows, which lists the attributes that apply and hands them to ShowRows.
 * evoluir1 judges a press by the values ShowInfo stored, so ShowInfo must have run for the card
 * first. The upgrade button's active state is shared too: ShowInfo sets it and ShowRows reads it
 * to decide on highlights.
 */
#include "meta/cards/dados_hero.h"

#include "meta/cards/DeckHub.h"
#include "meta/cards/PanelParts.h"
#include "meta/cards/evolucaook.h"
#include "model/records/RoleConfig.h"
#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "model/ui/CardView.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using panel_parts::RowOf;
using engine::ui::SetActive;
using engine::ui::SetText;

using engine::ui::Label;

void SlideIn(engine::Entity& object) {
    if (auto* slide = object.GetComponent<engine::ui::PanelSlide>()) slide->MoveIn();
}

// The highlight is a child named "flash" under the row's icon, found by name; a slot without an
// icon or such a child gives null and is skipped by ShowRows.
engine::Entity* FlashOf(const dados_hero::ItemAtrib& slot) {
    auto* icon = slot.Icon.Get();
    return icon != nullptr ? icon->GetEntity().Find("flash") : nullptr;
}

// The colour of the rarity word, red, green, blue of 255.
std::optional<glm::vec4> RarityColour(std::string_view rarity) {
    // Channels are scaled to 0..1, so 235 becomes about 0.92. The words below match by exact case:
    // "common" is lower case, the others are capitalised.
    auto rgb = [](int r, int g, int b) { return glm::vec4{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; };
    if (rarity == "common") return rgb(235, 238, 18);
    if (rarity == "Rare") return rgb(68, 179, 255);
    if (rarity == "Epic") return rgb(235, 136, 255);
    if (rarity == "Legendary") return rgb(246, 43, 98);
    return std::nullopt;
}

// Which row a growth rule highlights; none for the rules that highlight nothing.
std::optional<eCardAtrib> HighlightedRow(std::string_view rule) {
    // A rule name outside this list gives no value, which equals no row kind in ShowRows, so that
    // rule lights nothing.
    if (rule == "hitPoint") return eCardAtrib::eHitPoint;
    if (rule == "damage") return eCardAtrib::eDamage;
    if (rule == "range") return eCardAtrib::eRange;
    if (rule == "hitSpeed") return eCardAtrib::eHitSpeed;
    if (rule == "count") return eCardAtrib::eTotalSpawn;
    return std::nullopt;
}

}  // namespace

// The definition is looked up before anything is touched, so a card without one leaves the earlier
// card's data and labels whole.
void dados_hero::ShowInfo(const UserRoleKV& role) {
    auto definition = card_view::Definition(role.Base.RoleId);
    if (!definition) {
        GetWorld().GetLog().Error("card information: card {} has no definition; panel unchanged", role.Base.RoleId);
        return;
    }
    const CardBase& def = *definition;
    // NextState returns early at 2, the value left by the previous card, so the state has to be
    // reset before it is called again below.
    stateInfo = 0;
    SetActive(ImgRender, true);
    SetActive(Camera3d, true);
    SetActive(TypeCardGo, false);
    SetActive(CardUpperGroup, false);
    if (auto* anim = CharMoveAnim.Get()) anim->Play("idle", 0, 0.0f);

    RoleUp = role;
    if (auto* data = DataManager::Instance(GetWorld())) data->idRoleTest = data->CardViewInfo = role.Base.RoleId;

    auto need = card_view::ExpNeed(role);
    // A card with no copies requirement stores maxp 0; hasNeed tells that apart from a real need
    // and makes evoluir1 refuse the upgrade.
    hasNeed = need.has_value();
    maxp = need.value_or(0);
    std::int32_t goldPerLevel = 0;
    if (auto* data = DataManager::Instance(GetWorld()); data != nullptr && data->GameBaseManager) {
        goldPerLevel = data->GameBaseManager->Base.GoldUpHero;
    }
    // The price is the gold per level times the card's level, so 50 gold at level 4 costs 200. The
    // product is taken in 64 bits and clamped, since it could overflow 32 bits. Without game data
    // the price is 0.
    improve = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{goldPerLevel} * role.Base.Level,
                                                                  std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    // The enabled look whenever the copies suffice: its press answers short gold itself.
    bool upgradable = card_view::Upgradable(role);
    // Exactly one of the two buttons is active. This must be settled before BuildRows, because
    // ShowRows highlights growth only while the enabled one is active.
    SetActive(BtnUpdateEnable, upgradable);
    SetActive(BtnUpgradeDisable, !upgradable);

    if (auto* picture = card.Get()) picture->SetSprite(card_view::Picture(role.Base.RoleId));
    if (auto* frame = Rarity.Get()) frame->SetSprite(card_view::RarityFrame(def.RarityDesc));

    const auto& a = role.Attrib;
    hitpoint = a.MaxHP;
    SetText(hitpoint_tx, engine::FormatNumber(hitpoint));
    damage = a.Damage;
    SetText(damage_tx, engine::FormatNumber(damage));
    range = a.Range;
    SetText(range_tx, engine::FormatNumber(range));
    SetText(target_tx, def.targetDesc.value_or(""));
    // Converting a float outside the int32 range is undefined, so the value is first held within
    // 2.0e9 either way, which int32 can store. The fraction is dropped toward zero: 2.9 gives 2
    // and -2.9 gives -2.
    regeneration = static_cast<std::int32_t>(std::trunc(std::clamp(a.HPRegen, -2.0e9f, 2.0e9f)));
    count = static_cast<std::int32_t>(std::trunc(std::clamp(a.Count, -2.0e9f, 2.0e9f)));
    SetText(count_tx, engine::FormatNumber(count));

    xp1 = role.Base.Exp;
    SetText(xp1tx, card_view::CopiesText(role));
    nivel = role.Base.Level;
    SetText(PriceDisable, engine::FormatNumber(improve));
    SetText(preco1, engine::FormatNumber(improve));
    if (auto* bar = barra.Get()) {
        // With a need of 20 and 7 copies the bar stands at 7 of 20. With no need it is full, and
        // the minimum of 1 keeps its range from being zero when there are no copies.
        bar->SetMaxValue(hasNeed ? static_cast<float>(maxp) : static_cast<float>(std::max(1, xp1)));
        bar->SetValue(hasNeed ? static_cast<float>(xp1) : bar->MaxValue());
    }
    SetText(nivelhero, text_table::Text(def.name.value_or("")) + " Level " + std::to_string(nivel));

    SetText(LblRarity, text_table::Text("IDRarity"));
    SetText(LblType, text_table::Text("IDType"));
    SetText(LblUpDisable, text_table::Text("Upgrade"));
    SetText(LblUp, text_table::Text("Upgrade"));
    const std::string rarityWord = def.RarityDesc.value_or("");
    SetText(LblRarityValue, text_table::Text(rarityWord));
    if (auto* label = LblRarityValue.Get()) {
        // A rarity word without a colour of its own leaves the label in the colour it already had.
        if (auto colour = RarityColour(rarityWord)) label->SetColor(*colour);
    }
    SetText(type_tx, text_table::Text(def.Type.value_or("")));
    SetText(LblTargetValue, text_table::Text(def.targetDesc.value_or("")));
    SetText(LblSpecialSkill, text_table::Text("LblSpecialSkill"));
    SetText(LblLearnSkill, text_table::Text("LblLearnSkill"));
    // This overwrites the number written to hitpoint_tx above, so it has to come later. BuildRows
    // draws its limit at the same place: 99999 is still shown as a number, 100000 is not.
    if (hitpoint >= 100000) {
        SetText(hitpoint_tx, "N/A");
        SetText(speed_tx, "N/A");
    }
    for (auto* label : {&ShieldHP_tx, &DamagePerSecondHP_tx, &AreaDmg_tx, &DeathDmg_tx, &CrownTowerDmg_tx}) SetText(*label, "0");
    SetText(hitspeed_tx, engine::FormatNumber(a.HitSpeed));
    SetText(AttackTime_tx, engine::FormatNumber(a.DelayAttack));
    SetText(RequestTime, engine::FormatNumber(a.TimeRequest));
    SetText(SpawnTime_tx, engine::FormatNumber(a.SpawnTime));

    SetText(DescCardTxt, "");
    // The text table holds line breaks as the two characters backslash and n. Splitting on that
    // pair and joining with a real newline turns one\ntwo into two lines.
    TextDesc = engine::text::Join("\n", engine::text::Split(text_table::Text("DescCard" + std::to_string(role.Base.RoleId)), std::string_view("\\n")));
    SetText(DescCardMeshTxt, TextDesc);

    // NextState moves the state straight on to 2, so the camera and render image switched on above
    // are off again when this method returns, and a later call from the intro model changes
    // nothing.
    stateInfo = 1;
    NextState();
    BuildRows();

    engine::Entity* descObject = nullptr;
    if (auto* desc = DescCardMeshTxt.Get()) {
        auto* parent = desc->GetTransform().Parent();
        descObject = parent != nullptr ? &parent->GetEntity() : nullptr;
    }
    if (auto* icon = IconSkill.Get()) icon->GetEntity().SetActive(false);
    if (descObject != nullptr) descObject->SetActive(false);
    // The skill picture decides whether the description shows: without a sprite for this card,
    // both the icon and the description's parent object stay hidden.
    auto skillIcon = engine::Resources::LoadSprite("Skills/Icon/card" + std::to_string(role.Base.RoleId));
    if (skillIcon) {
        if (auto* icon = IconSkill.Get()) {
            icon->SetSprite(skillIcon);
            icon->GetEntity().SetActive(true);
        }
        if (descObject != nullptr) descObject->SetActive(true);
    }
    StartSequence("ShowType", ShowTypeLater());
}

engine::Sequence dados_hero::ShowTypeLater() {
    // ShowInfo hides the type object at its start; it comes back only after this delay.
    co_await engine::Seconds{kTypeShowDelay};
    SetActive(TypeCardGo, true);
}

// Ends the intro view and slides in the card details. The state check makes repeated calls
// harmless, which matters because ShowInfo and the intro model's events both lead here.
void dados_hero::NextState() {
    if (stateInfo == 2) return;
    stateInfo = 2;
    SetActive(Camera3d, false);
    SetActive(ImgRender, false);
    if (auto* group = CardUpperGroup.Get()) {
        group->SetActive(true);
        SlideIn(*group);
    }
}

// Rebuilds the rows from RoleUp. Attributes that don't apply are left out instead of shown empty,
// so the rest move up and fill the slots from the first one, in the order they are added here.
// There are at most 11 rows, as many as kInfoRows.
void dados_hero::BuildRows() {
    listAtrib.clear();
    // ShowRows only switches on the slots it fills, so rows left from a card with more attributes
    // must be hidden first.
    for (auto& slot : ListAtribGo) {
        if (auto* row = RowOf(slot.Icon)) row->SetActive(false);
    }
    auto definition = card_view::Definition(RoleUp.Base.RoleId);
    if (!definition) return;
    const CardBase& def = *definition;
    auto own = card_view::OwnRecord(RoleUp.Base.RoleId);
    auto rules = AttribUpRole::BuildList(def);
    if (!rules) {
        GetWorld().GetLog().Error("card information: card {} has fewer growth limits or values than growth names", def.id);
        // An empty rule list still lets the rows show, only without highlights.
        rules.emplace();
    }

    // A numeric row leaves ValueString empty and a text row leaves Value1 at 0; ShowRows tells
    // them apart by that.
    auto number = [&](eCardAtrib kind, float value) { listAtrib.push_back(cardAtrib{kind, std::nullopt, {}, value, 0.0f, {}}); };
    auto text = [&](eCardAtrib kind, std::string value) { listAtrib.push_back(cardAtrib{kind, std::nullopt, {}, 0.0f, 0.0f, std::move(value)}); };
    // The player's own record supplies the damage at its current level; a card not owned falls
    // back to the definition's base value.
    const float ownDamage = own ? static_cast<float>(own->Attrib.Damage) : static_cast<float>(def.damage);
    if (def.hitPoint <= 99999) number(eCardAtrib::eHitPoint, own ? static_cast<float>(own->Attrib.MaxHP) : static_cast<float>(def.hitPoint));
    if (def.ShieldHitPoint >= 1) number(eCardAtrib::eShieldHitPoint, static_cast<float>(def.ShieldHitPoint));
    if (def.damage >= 1) number(eCardAtrib::eDamage, ownDamage);
    if (def.hitPoint <= 99999) number(eCardAtrib::eDamagePerSecond, ownDamage / def.delayAttack);
    if (def.AreaDamage >= 1) number(eCardAtrib::eAreaDamage, static_cast<float>(def.AreaDamage));
    if (def.range > 0.0f) number(eCardAtrib::eRange, def.range);
    if (def.hitSpeed > 0.0f) number(eCardAtrib::eHitSpeed, own ? own->Attrib.HitSpeed : def.hitSpeed);
    if (def.moveSpeed > 0.0f) text(eCardAtrib::eSpeed, text_table::Text(def.speedDesc.value_or("")));
    if (def.spawnTime > 0.0f) number(eCardAtrib::eDeployTime, def.spawnTime);
    if (def.targetDesc && !def.targetDesc->empty()) text(eCardAtrib::eTarget, text_table::Text(*def.targetDesc));
    if (def.count >= 2) {
        float shown = static_cast<float>(def.count);
        // For card 26 the count follows the owned card's level; when it isn't owned, the
        // definition's count is shown.
        if (def.id == 26 && own) shown = static_cast<float>(DataManager::CheckLimitMinion(own->Base.Level));
        number(eCardAtrib::eTotalSpawn, shown);
    }
    ShowRows(*rules);
    SlideIn(GetEntity());
}

void dados_hero::ShowRows(const std::vector<AttribUpRole>& rules) {
    auto* gui = GuiManager::Instance(GetWorld());
    if (listAtrib.size() > ListAtribGo.size()) {
        GetWorld().GetLog().Error("card information: {} rows for {} row slots", listAtrib.size(), ListAtribGo.size());
    }
    const bool highlight = BtnUpdateEnable && BtnUpdateEnable->ActiveSelf();
    // Rows beyond the slots are logged and dropped: 12 rows for 11 slots would show the first 11.
    const std::size_t rows = std::min(listAtrib.size(), ListAtribGo.size());
    for (std::size_t k = 0; k < rows; ++k) {
        const cardAtrib& row = listAtrib[k];
        const ItemAtrib& slot = ListAtribGo[k];
        if (auto* object = RowOf(slot.Icon)) object->SetActive(true);
        if (gui != nullptr) {
            auto kind = gui->DictCardAtrib.find(row.atrrib);
            if (kind != gui->DictCardAtrib.end()) {
                if (auto* icon = slot.Icon.Get()) icon->SetSprite(kind->second.Icon);
                SetText(slot.Labeltx, text_table::Text(kind->second.Name));
            }
        }
        // Slots are reused from card to card, so an earlier highlight is cleared before the rules
        // are checked.
        if (auto* flash = FlashOf(slot)) flash->SetActive(false);
        if (row.Value1 > 0.0f) SetText(slot.Valuetx, engine::FormatNumber(row.Value1));
        else if (!engine::text::Trim(row.ValueString).empty()) SetText(slot.Valuetx, row.ValueString);
        if (!highlight) continue;
        for (const AttribUpRole& rule : rules) {
            if (HighlightedRow(rule.AttribName) == row.atrrib) {
                if (auto* flash = FlashOf(slot)) flash->SetActive(true);
            }
        }
    }
}

// Checks run in a fixed order: level cap, player level, copies, then gold. The first that fails
// ends the press, and only missing copies do so without a message.
void dados_hero::evoluir1() {
    using Zentrik::Common::Config::RoleConfig;
    auto* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    auto* gui = GuiManager::Instance(GetWorld());
    auto toast = [&](std::string_view id) {
        if (gui != nullptr) gui->LoadMsg(text_table::Text(id));
    };
    if (RoleUp.Base.Level >= RoleConfig::Instance().LEVEL_MAX) {
        toast("maxLvl");
        return;
    }
    // A card may be upgraded while it is at most 3 levels above the player: at player level 5, a
    // level 8 card passes and a level 9 card is refused.
    if (RoleUp.Base.Level > data->User->Base.Level + 3) {
        toast("limitLvlCard");
        return;
    }
    if (!hasNeed || xp1 < maxp) return;
    // Gold equal to the price is enough. No gold is taken here; the level-up panel carries on from
    // its Show.
    if (data->User->Base.Gold >= improve) {
        // One upgrade a press: a press during the delay would open the level-up panel, and send
        // its request, a second time.
        if (GetWorld().GetSequences().IsRunning(upgrade_)) return;
        upgrade_ = StartSequence("OpenLevelUp", OpenLevelUp());
        return;
    }
    CLose();
    if (gui != nullptr) gui->LoadMsgBox(text_table::Text("ContentOutofGold"), "Not enought gems", nullptr, "", true, true);
}

engine::Sequence dados_hero::OpenLevelUp() {
    // The hub is looked up after the wait, so one that went away meanwhile is not used. This panel
    // closes even when no level-up panel is found.
    co_await engine::Seconds{kUpgradeDelay};
    if (auto* hub = DeckHubRef::Current()) {
        if (auto* panel = hub->LevelUpPanel()) panel->Show();
    }
    CLose();
}

void dados_hero::WarningShow() {
    if (auto* gui = GuiManager::Instance(GetWorld())) gui->LoadMsg(text_table::Text("NeedMoreCards"));
}

// The camera goes off at once while the panel slides out. The object itself stays active until
// Hide is called.
void dados_hero::CLose() {
    SetActive(Camera3d, false);
    if (auto* slide = GetComponent<engine::ui::PanelSlide>()) slide->MoveOut();
}

void dados_hero::Hide() { GetEntity().SetActive(false); }

const engine::CallTable* dados_hero::Callables() const {
    // The table is built on the first call and shared by all instances. The strings are what
    // callers by name use, so renaming a method must leave its string as it is.
    static const auto table = engine::CallTable::Of<dados_hero>()
                                  .Add("NextState", &dados_hero::NextState)
                                  .Add("evoluir1", &dados_hero::evoluir1)
                                  .Add("WarningShow", &dados_hero::WarningShow)
                                  .Add("CLose", &dados_hero::CLose)
                                  .Add("Hide", &dados_hero::Hide)
                                  .Add("ShowDesc", &dados_hero::ShowDesc)
                                  .Add("CloseDesc", &dados_hero::CloseDesc);
    return &table;
}
