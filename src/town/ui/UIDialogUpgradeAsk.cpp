/*
 * Fills and runs the dialog that offers a building's next level. Show looks up the registered
 * instance; _Show then stores the building, lets Reset work out what can be offered, and opens the
 * dialog. Reset leaves its verdict in TownLevelOk and GemCount, while Update keeps Available
 * current as the town's resources change. The two button handlers act on those fields, so Reset
 * has to run whenever the building or its level changes.
 */
#include "town/ui/UIDialogUpgradeAsk.h"

#include "model/state/DataManager.h"
#include "model/state/PaidRequests.h"
#include "model/state/TextTable.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "town/Building.h"
#include "town/HDDatabase.h"
#include "town/HXGround.h"
#include "town/HXWorkerManager.h"
#include "town/SceneTown.h"
#include "town/TownContext.h"
#include "kit/HXNumber.h"
#include "town/ui/UIDialogInfo.h"
#include "town/ui/UIDialogMessage.h"

namespace HX {

UIDialogUpgradeAsk* UIDialogUpgradeAsk::instance(engine::World& world) {
    return engine::WorldInstance<UIDialogUpgradeAsk>::Of(world);
}
UIDialogUpgradeAsk* UIDialogUpgradeAsk::instance() { return engine::WorldInstance<UIDialogUpgradeAsk>::TryCurrent(); }

void UIDialogUpgradeAsk::Show(Building& b) {
    if (auto* dialog = instance()) dialog->_Show(b);
}

void UIDialogUpgradeAsk::Hide() {
    if (auto* dialog = instance()) dialog->_Hide();
}

// Points the copied handles at the copy's own widgets; without this a copied dialog would write
// into the labels of its source.
void UIDialogUpgradeAsk::OnCopied(const engine::CopyMap& map) {
    UIDialogBase::OnCopied(map);
    for (auto* h : {&textTitle, &textBuildTime, &NoteInfo, &Price, &PriceGem, &InstantLabel, &UpgradeLabel, &Range,
                    &TargetType}) {
        *h = map.Map(*h);
    }
    for (auto* h : {&imgIcon, &PriceIcon, &InstantIcon}) *h = map.Map(*h);
    goNote = map.Map(goNote);
    goNormal = map.Map(goNormal);
    MapBars(progresses, map);
}

void UIDialogUpgradeAsk::Awake() {
    // Registering comes before switching off, so that Show can still find the dialog while it is
    // hidden.
    engine::WorldInstance<UIDialogUpgradeAsk>::Set(*this);
    GetEntity().SetActive(false);
}

void UIDialogUpgradeAsk::_Show(Building& b) {
    building = &b;
    if (auto* t = InstantLabel.Get()) t->SetText(text_table::Text("Instant"));
    if (auto* t = UpgradeLabel.Get()) t->SetText(text_table::Text("IDUpgrade"));
    Reset();
    ShowProcess();
}

// Ends in one of three ways: no next level, a town hall that is too low, or an upgrade on offer.
// Just the last one sets TownLevelOk and refreshes GemCount; after the other two, GemCount may
// still hold an earlier building's price, and the TownLevelOk test in OnButtonInstant keeps it
// from being used.
void UIDialogUpgradeAsk::Reset() {
    Building* b = building.Get();
    if (b == nullptr || b->bt == nullptr) return;
    bt = b->bt;
    bdNext = bt->GetDefine(b->Level + 1);
    std::string name = text_table::Text(bt->Name);
    if (auto* t = textTitle.Get()) t->SetText(engine::FormatText(name, {name, b->Level + 1}));
    if (auto* icon = imgIcon.Get()) icon->SetSprite("Icons/Building/" + bt->Name);
    for (auto& bar : progresses) {
        if (auto* o = bar.gameObject.Get()) o->SetActive(true);
    }
    // Both labels start hidden, so text from a previously shown building does not linger;
    // FillBuildingBars receives them next.
    if (auto* t = Range.Get()) t->GetEntity().SetActive(false);
    if (auto* t = TargetType.Get()) t->GetEntity().SetActive(false);
    FillBuildingBars(*b, progresses, true, 3, Range.Get(), TargetType.Get());
    if (bdNext == nullptr) {
        // Nothing above this level: neither way of upgrading is offered.
        TownLevelOk = false;
        if (auto* o = goNormal.Get()) o->SetActive(false);
        return;
    }
    // Type 0 is the town hall, and the first one on the ground counts. With a hall at level 2 and
    // a required level of 3, the note replaces the normal panel. Without a ground or a hall the
    // check is skipped.
    Building* hall = nullptr;
    if (HXGround* g = b->ground.Get()) {
        const auto& halls = g->BuildingsOf(0);
        if (!halls.empty()) hall = halls.front().Get();
    }
    if (hall != nullptr && hall->Level < bdNext->TownHallLevelRequired) {
        if (auto* o = goNote.Get()) o->SetActive(true);
        if (auto* t = NoteInfo.Get()) {
            t->SetText("To upgrade this building, you first need\n Town Hall Level " +
                       std::to_string(bdNext->TownHallLevelRequired) + "!");
        }
        TownLevelOk = false;
        if (auto* o = goNormal.Get()) o->SetActive(false);
        return;
    }
    if (auto* o = goNote.Get()) o->SetActive(false);
    TownLevelOk = true;
    if (auto* o = goNormal.Get()) o->SetActive(true);
    bdNext->PriceInfoApply(PriceIcon.Get(), Price.Get());
    if (auto* t = textBuildTime.Get()) t->SetText(HXNumber::SecToString(bdNext->BuildTime));
    // 3600 seconds give (3600 + 1) / 60 = 60 gems and 59 seconds give 1. Anything shorter gives 0,
    // for which OnButtonInstant does nothing.
    GemCount = InstantGems(bdNext->BuildTime);
    if (auto* t = PriceGem.Get()) {
        t->SetText(engine::FormatNumber(GemCount, "#,##0"));
        bool short_ = SceneTown::Statics().Gem.Target() < GemCount;
        t->SetColor(short_ ? engine::ui::colors::Red : engine::ui::colors::White);
    }
}

void UIDialogUpgradeAsk::Update() {
    if (GetWorld().GetInput().KeyPressedThisFrame("Escape") && !UIDialogMessage::IsShow()) _Hide();
    // Checked each frame because the resources can change while the dialog is open.
    if (bdNext != nullptr) Available = bdNext->PriceInfoCheck(Price.Get());
}

void UIDialogUpgradeAsk::OnButtonOk() {
    Building* b = building.Get();
    if (b == nullptr) return;
    if (Available && TownLevelOk) {
        // A worker is assigned and the selection cleared only if the upgrade really started; the
        // dialog closes either way.
        if (b->Upgrade()) {
            if (auto* workers = HXWorkerManager::instance(GetWorld())) workers->SetWorker(*b);
            if (auto* scene = SceneTown::instance(GetWorld())) scene->BuildingSelect(nullptr);
        }
        _Hide();
        return;
    }
    UIDialogMessage::Show(text_table::Text("requireResource"), "Ok", std::string("Error"), nullptr, nullptr);
}

void UIDialogUpgradeAsk::OnButtonInstant() {
    Building* b = building.Get();
    if (b == nullptr || !TownLevelOk || GemCount == 0) return;
    auto& gem = SceneTown::Statics().Gem;
    if (gem.Target() < GemCount) {
        auto icon = engine::Resources::LoadSprite(GetWorld(), HDDatabase::GetPayTypeIcon(PayType::Gem));
        UIDialogMessage::Show(text_table::Text("NeedMoreGems"), "Ok", std::string("Error"), icon ? &*icon : nullptr, nullptr);
        return;
    }
    // One upgrade a press: the dialog takes no second press while it fades out, and no instant
    // upgrade is paid again until the server has answered the last one.
    auto press = PaidRequests::Of(GetWorld()).Begin("instant upgrade", *this);
    if (!press) return;
    // The price is copied before the fields are cleared. Clearing building, TownLevelOk and
    // GemCount makes a further press return at the first test, while b still points to the
    // building being upgraded.
    const int gems = GemCount;
    building = nullptr;
    TownLevelOk = false;
    GemCount = 0;
    gem.ChangeDelta(-gems);
    if (auto* data = DataManager::Instance(GetWorld()); data != nullptr && data->NetControl) data->NetControl->SendGoldGems(0, -gems);
    GetWorld().GetLog().Info("{} - gem {}", engine::FormatNumber(gem.Target()), gems);
    b->UpgradeEnd();
    if (auto* scene = SceneTown::instance(GetWorld())) scene->BuildingSelect(nullptr);
    _Hide();
}

const engine::CallTable* UIDialogUpgradeAsk::Callables() const {
    static const engine::CallTable table = engine::CallTable::Of<UIDialogUpgradeAsk>()
                                               .Add("OnButtonOk", &UIDialogUpgradeAsk::OnButtonOk)
                                               .Add("OnButtonInstant", &UIDialogUpgradeAsk::OnButtonInstant);
    return &table;
}

}  // namespace HX
