/*
 * Shows a building's details: title, level, description, and up to three value bars picked by its
 * type. _Show stores the building, Reset fills the widgets from it, and the base class then plays
 * the opening. FillBuildingBars and MapBars work on a plain list of bars, so they do not depend on
 * this dialog.
 */
#include "town/ui/UIDialogInfo.h"

#include "model/state/TextTable.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "town/Building.h"
#include "town/HDDatabase.h"
#include "town/TownContext.h"
#include "town/ui/UIDialogMessage.h"

#include <array>

namespace HX {

namespace {

using K = BDInfo;

// The bars of a building type; None leaves a bar hidden.
std::array<BDInfo, 3> BarsOf(int type) {
    // The position in the array is the position of the bar in the dialog. Type 5, for example,
    // puts storage in the first bar, hit points in the second and hides the third.
    switch (type) {
    case 0: return {K::CapacityGold, K::CapacityElixir, K::HitPoint};
    case 1:
    case 2: return {K::HitPoint, K::None, K::None};
    case 3:
    case 4:
    case 11: return {K::Capacity, K::ProductionRate, K::HitPoint};
    case 5:
    case 6: return {K::StorageCapacity, K::HitPoint, K::None};
    case 7: return {K::HitPoint, K::TimeSpawn, K::HeroesCapacity};
    case 9:
    case 10:
    case 12: return {K::HitPoint, K::DamgePerShoot, K::AtkSpeed};
    case 13: return {K::DamgePerShoot, K::None, K::None};
    default: return {K::None, K::None, K::None};
    }
}

bool HasRange(int type) { return type == 9 || type == 10 || type == 12; }

// Accepts null, so callers can pass the content of an empty handle directly.
void Active(engine::Component* c, bool on) {
    if (c != nullptr) c->GetEntity().SetActive(on);
}

std::string TargetText(TargetMove kind) {
    switch (kind) {
    case TargetMove::Ground: return text_table::Text("Ground");
    case TargetMove::Air: return text_table::Text("Air");
    case TargetMove::GroundnAir: return text_table::Text("Ground/Air");
    default: return {};
    }
}

}  // namespace

// Fills the bars from the building's type, with the next level's values as well when withNext is
// set. It hides bars but does not switch them on itself, so the caller shows them beforehand. Type
// 8 returns at once and leaves the bars untouched.
void FillBuildingBars(const Building& building, std::vector<ProgressInfo>& bars, bool withNext, int hideFrom,
                      engine::ui::Label* range, engine::ui::Label* target) {
    const int type = building.Type;
    if (type == 8) return;
    auto kinds = BarsOf(type);
    // Stops at the shorter of the two lists, so a dialog with fewer than three bars just shows the
    // first ones.
    for (std::size_t i = 0; i < kinds.size() && i < bars.size(); ++i) {
        if (kinds[i] == K::None) {
            if (auto* o = bars[i].gameObject.Get()) o->SetActive(false);
        } else if (withNext) {
            building.UIFillProgressWithNext(bars[i], kinds[i]);
        } else {
            building.UIFillProgress(bars[i], kinds[i]);
        }
    }
    // The range and target labels are only switched on here. The caller hides them first, or they
    // would remain from a building shown earlier.
    if (HasRange(type) && building.def != nullptr) {
        Active(range, true);
        Active(target, true);
        if (range != nullptr) range->SetText(text_table::Text("Range") + engine::FormatNumber(building.def->Range));
        if (target != nullptr) target->SetText(text_table::Text("Target") + TargetText(building.def->eTagetType));
    }
    // Hides the bars from hideFrom on, even if they were just filled: with three bars, 1 leaves
    // only the first and 3 hides none.
    for (std::size_t i = static_cast<std::size_t>(hideFrom); i < bars.size(); ++i) {
        if (auto* o = bars[i].gameObject.Get()) o->SetActive(false);
    }
}

namespace {

// Undoes the hiding done for the previous building, whose type may have used fewer bars.
void ShowAll(std::vector<ProgressInfo>& bars) {
    for (auto& bar : bars) {
        if (auto* o = bar.gameObject.Get()) o->SetActive(true);
    }
}

}  // namespace

// Points each bar's handles at the copied objects, so a copied dialog does not write into the
// original's bars.
void MapBars(std::vector<ProgressInfo>& bars, const engine::CopyMap& map) {
    for (auto& bar : bars) {
        bar.gameObject = map.Map(bar.gameObject);
        bar.imageIcon = map.Map(bar.imageIcon);
        bar.textInfo = map.Map(bar.textInfo);
        bar.imageMiddle = map.Map(bar.imageMiddle);
        bar.imageFront = map.Map(bar.imageFront);
    }
}

UIDialogInfo* UIDialogInfo::instance(engine::World& world) { return engine::WorldInstance<UIDialogInfo>::Of(world); }
UIDialogInfo* UIDialogInfo::instance() { return engine::WorldInstance<UIDialogInfo>::TryCurrent(); }

void UIDialogInfo::Show(Building& b) {
    if (auto* dialog = instance()) dialog->_Show(b);
}

void UIDialogInfo::Hide() {
    if (auto* dialog = instance()) dialog->_Hide();
}

void UIDialogInfo::OnCopied(const engine::CopyMap& map) {
    UIDialogBase::OnCopied(map);
    textTitle = map.Map(textTitle);
    textLevel = map.Map(textLevel);
    textInfo = map.Map(textInfo);
    Range = map.Map(Range);
    TargetType = map.Map(TargetType);
    imgIcon = map.Map(imgIcon);
    MapBars(progresses, map);
}

// Registers before switching itself off, so the static Show can find the dialog while it is
// closed.
void UIDialogInfo::Awake() {
    engine::WorldInstance<UIDialogInfo>::Set(*this);
    GetEntity().SetActive(false);
}

void UIDialogInfo::Update() {
    // Escape is left alone while a message box is showing, so one key press does not also close
    // the dialog beneath it.
    if (GetWorld().GetInput().KeyPressedThisFrame("Escape") && !UIDialogMessage::IsShow()) _Hide();
}

void UIDialogInfo::_Show(Building& b) {
    building = &b;
    // The content is replaced before ShowProcess switches the object on and starts the animation.
    Reset();
    ShowProcess();
}

void UIDialogInfo::Reset() {
    Building* b = building.Get();
    if (b == nullptr || b->bt == nullptr) return;
    bt = b->bt;
    if (auto* t = textTitle.Get()) t->SetText(text_table::Text(bt->Name));
    if (auto* t = textLevel.Get()) t->SetText("Level " + std::to_string(b->Level));
    if (auto* icon = imgIcon.Get()) icon->SetSprite("Icons/Building/" + bt->Name);
    // The bars are shown and the two labels hidden before FillBuildingBars, which then hides or
    // shows what this type needs. Calling it earlier would undo its choices.
    ShowAll(progresses);
    Active(Range.Get(), false);
    Active(TargetType.Get(), false);
    if (auto* t = textInfo.Get()) t->SetText(text_table::Text("InfoBuilding" + std::to_string(b->Type)));
    FillBuildingBars(*b, progresses, false, 3, Range.Get(), TargetType.Get());
}

void UIDialogInfo::OnButtonOk() { _Hide(); }

const engine::CallTable* UIDialogInfo::Callables() const {
    static const engine::CallTable table = engine::CallTable::Of<UIDialogInfo>().Add("OnButtonOk", &UIDialogInfo::OnButtonOk);
    return &table;
}

}  // namespace HX
