/*
 * Runs the level-up of one card on two tracks that meet in the growth rows. Show checks the card,
 * sends the request and starts timed sequences, the last of which sets `estagio` to 1; Update then
 * raises the level, offers the close button and starts CountUp. Meanwhile ShowEffectUp, called for
 * the reply, compares the new record with the one kept by Show and fills `listAtrib` and
 * `ListNumber`. CountUp walks those two by a common index, and `rowsBuilt_` tells it when they
 * were replaced under it.
 */
#include "meta/cards/evolucaook.h"

#include "meta/cards/DeckHub.h"
#include "meta/cards/PanelParts.h"
#include "model/audio/AudioManager.h"
#include "model/records/RoleConfig.h"
#include "model/state/DataManager.h"
#include "model/state/PaidRequests.h"
#include "model/state/TextTable.h"
#include "model/ui/CardView.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"

#include <algorithm>
#include <stdexcept>

namespace {

using panel_parts::RowOf;
using engine::ui::SetActive;
using engine::ui::SetText;

using IncType = HX::HXNumber::IncType;

// An empty handle is skipped, so a panel without this animator still runs its other steps.
void Play(const engine::Handle<engine::Animator>& animator, std::string_view state) {
    if (auto* a = animator.Get()) a->Play(state);
}

// The counters start from 0 and share kCounterMax as their bound; the copies bar gets a bound of
// its own later, in ShowCopies.
HX::HXNumber Counter() { return HX::HXNumber(IncType::VALUE, 0.0, evolucaook::kCounterMax, 0.0); }

}  // namespace

// BEEXP drives the `FillExp` image and is sent to 0 here, so the bar is empty until Show gives it
// the card's copies.
void evolucaook::Awake() {
    ListNumber.clear();
    BEHitPoint = Counter();
    BEHitPoint.AddUIText(hitpoint_tx, "");
    BEDamage = Counter();
    BEDamage.AddUIText(damage_tx, "");
    BEHitSpeed = Counter();
    BEHitSpeed.AddUIText(hitspeed_tx, "");
    BEEXP = Counter();
    BEEXP.AddUIImage(FillExp);
    BEEXP.ChangeTo(0.0);
}

// Returns before the panel opens or anything is sent if the card lacks an own record or a
// definition, or if the press is refused. The first gives the level and copies, the second the
// name and rarity.
void evolucaook::Show() {
    auto* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    auto own = card_view::OwnRecord(data->CardViewInfo);
    auto definition = card_view::Definition(data->CardViewInfo);
    if (!own || !definition) {
        GetWorld().GetLog().Error("level-up: card {} is not owned or has no definition; nothing sent", data->CardViewInfo);
        return;
    }
    // One upgrade of a card until the server answers it (or the upgrade is given up).
    auto press = PaidRequests::Of(GetWorld()).Begin("card upgrade " + std::to_string(data->CardViewInfo), *this);
    // The key holds the card id, so a pending upgrade of one card is told apart from that of
    // another.
    if (!press) return;
    GetEntity().SetActive(true);
    Play(animator, "idle");
    if (auto* slide = GetComponent<engine::ui::PanelSlide>()) slide->MoveIn();
    SetActive(DetailUp, false);
    StartSequence("ShowState", PlayShowState());

    info1 = data->CardViewInfo;
    // Back to 0, so that Update leaves the level alone until showDetail has run its course.
    estagio = 0;
    if (auto* picture = card.Get()) picture->SetSprite(card_view::Picture(info1));
    // Both point to the record from before the upgrade. ShowEffectCouro later replaces only
    // `RoleUp`, which leaves `RoleUpOld` as the base for the increases.
    RoleUp = RoleUpOld = own;
    nivel = RoleUp->Base.Level;
    SetText(niveltx, "Level " + std::to_string(nivel));
    SetText(namehero, text_table::Text(definition->name.value_or("")));
    if (auto* frame = Rarity.Get()) frame->SetSprite(card_view::RarityFrame(definition->RarityDesc));
    xp = RoleUp->Base.Exp;
    // Reads `nivel` and `xp`, so both must be set above.
    ShowCopies();
    // Rows stay hidden until the reply; ShowEffectCouro then turns on just those it fills.
    for (auto& slot : ListAtribGo) {
        if (auto* row = RowOf(slot.Icon)) row->SetActive(false);
    }
    if (data->NetControl) data->NetControl->SendUpLevelCard(data->CardViewInfo);
    else GetWorld().GetLog().Warning("level-up: no game-server client; card {} not sent", data->CardViewInfo);
    StartSequence("showDetail", showDetail());
}

// The copies bar heads for the copies at level `nivel`; a level without an entry shows a full bar.
void evolucaook::ShowCopies() {
    // With 7 copies and a need of 10 the bar runs to 7 of 10 and the label reads "7/10".
    auto need = Zentrik::Common::Config::RoleConfig::Instance().ExpNeed(nivel);
    hasNeed_ = need.has_value();
    maxp = need.value_or(0);
    if (hasNeed_) {
        BEEXP.MaxSet(maxp);
        BEEXP.ChangeTo(xp);
    } else {
        // The lower limit of 1 keeps the bar's maximum above zero: with 0 copies it shows 1 of 1,
        // which is full, while the label still reads "0".
        BEEXP.MaxSet(std::max(xp, 1));
        BEEXP.ChangeTo(std::max(xp, 1));
    }
    SetText(xp_tx, hasNeed_ ? std::to_string(xp) + "/" + std::to_string(maxp) : std::to_string(xp));
}

engine::Sequence evolucaook::PlayShowState() {
    co_await engine::Seconds{kShowStateDelay};
    Play(animator, "show");
}

// `estagio` becomes 1 after 0.95 + 2.0 = 2.95 seconds. This is timed from Show and does not wait
// for the server's reply.
engine::Sequence evolucaook::showDetail() {
    co_await engine::Seconds{kEffectStartDelay};
    SetActive(EffectLvlStart, true);
    co_await engine::Seconds{kStageOneDelay};
    estagio = 1;
}

void evolucaook::Update() {
    BEEXP.Update();
    for (auto& number : ListNumber) number.Update();
    if (estagio == 1) {
        nivel += 1;
        // `RoleUp` is the new record if the reply is already in, otherwise still the old one.
        if (RoleUp) xp = RoleUp->Base.Exp;
        ShowCopies();
        // Any value other than 1 ends this stage; without it the level would rise again on each
        // frame.
        estagio = 5;
        SetActive(ButtonClose, true);
        // Show hides `DetailUp`, so the inactive check lets the count-up start once per showing.
        if (auto* detail = DetailUp.Get(); detail != nullptr && !detail->ActiveSelf()) {
            detail->SetActive(true);
            if (auto* anim = detail->GetComponent<engine::Animator>()) anim->Play("Show");
            StartSequence("CountUp", CountUp());
        }
    }
    SetText(xp_tx, hasNeed_ ? std::to_string(xp) + "/" + std::to_string(maxp) : std::to_string(xp));
    if (RoleUp && niveltx) {
        // Replaces the plain "Level N" from Show with the looked-up text. The level comes from the
        // record, not from `nivel`, so it changes when the reply's record is taken over.
        std::string format = text_table::Text("IDLevel");
        try {
            SetText(niveltx, engine::Format(format, RoleUp->Base.Level));
        } catch (const std::invalid_argument&) {
            GetWorld().GetLog().Error("level-up: the level text '{}' is not a format", format);
        }
    }
}

void evolucaook::ShowEffectUp() { StartSequence("ShowEffectCouro", ShowEffectCouro()); }

engine::Sequence evolucaook::ShowEffectCouro() {
    co_await engine::NextFrame{};
    // Looked up by `info1`, the card this panel opened with, and not by `CardViewInfo`, which may
    // have moved on to another card.
    auto fresh = card_view::OwnRecord(info1);
    if (!fresh || !RoleUpOld) {
        GetWorld().GetLog().Error("level-up: the new player record has no card {}", info1);
        co_return;
    }
    RoleUp = fresh;
    const auto& now = RoleUp->Attrib;
    const auto& before = RoleUpOld->Attrib;
    // Widened to 64 bits before the subtraction, so the difference of two 32-bit values cannot
    // overflow.
    const float hp = static_cast<float>(static_cast<std::int64_t>(now.MaxHP) - before.MaxHP);
    const float dmg = static_cast<float>(static_cast<std::int64_t>(now.Damage) - before.Damage);
    listAtrib.clear();
    ListNumber.clear();
    // Tells a CountUp still running that its rows are gone.
    ++rowsBuilt_;
    auto add = [&](eCardAtrib kind, float value, float increase) {
        // A value that stayed the same or fell gets no row: health from 1000 to 1100 adds a row
        // with 1100 and +100, damage from 50 to 50 adds none.
        if (increase > 0.0f) listAtrib.push_back(cardAtrib{kind, std::nullopt, {}, value, increase, {}});
    };
    add(eCardAtrib::eHitPoint, static_cast<float>(now.MaxHP), hp);
    add(eCardAtrib::eDamage, static_cast<float>(now.Damage), dmg);
    add(eCardAtrib::eRange, now.Range, now.Range - before.Range);
    add(eCardAtrib::eHitSpeed, now.HitSpeed, now.HitSpeed - before.HitSpeed);
    add(eCardAtrib::eSpeed, now.MoveSpeed, now.MoveSpeed - before.MoveSpeed);
    add(eCardAtrib::eTotalSpawn, now.Count, now.Count - before.Count);

    auto* gui = GuiManager::Instance(GetWorld());
    // Growth beyond the available slots is not drawn: with 5 grown values and 4 slots, the first 4
    // in the order added above are shown.
    const std::size_t rows = std::min(listAtrib.size(), ListAtribGo.size());
    for (std::size_t k = 0; k < rows; ++k) {
        const cardAtrib& row = listAtrib[k];
        const ItemAtrib& slot = ListAtribGo[k];
        if (auto* object = RowOf(slot.Icon)) object->SetActive(true);
        if (gui != nullptr) {
            if (auto kind = gui->DictCardAtrib.find(row.atrrib); kind != gui->DictCardAtrib.end()) {
                if (auto* icon = slot.Icon.Get()) icon->SetSprite(kind->second.Icon);
                SetText(slot.Labeltx, text_table::Text(kind->second.Name));
            }
        }
        SetText(slot.Valuetx, engine::FormatNumber(row.Value1));
        SetText(slot.AddTx, "+" + engine::FormatNumber(row.Value2));
        HX::HXNumber counter = Counter();
        counter.AddUIText(slot.AddTx, "+");
        // One counter per drawn row, pushed in row order, so that index k means the same row in
        // `listAtrib`, `ListAtribGo` and `ListNumber`.
        ListNumber.push_back(std::move(counter));
    }
    StartSequence("LevelUpEffect", ShowLevelUpEffect());
}

engine::Sequence evolucaook::ShowLevelUpEffect() {
    co_await engine::Seconds{kRowsEffectDelay};
    if (auto* anim = LvlUpAnim.Get()) anim->GetEntity().SetActive(true);
    SetActive(CardLightEffect, true);
}

engine::Sequence evolucaook::CountUp() {
    co_await engine::Seconds{kCountUpDelay};
    // Taken after the wait, so rows built during that first second are the ones counted.
    const int rows = rowsBuilt_;
    // `ListNumber` can be shorter than `listAtrib` when slots ran out, hence the smaller size.
    const std::size_t count = std::min(listAtrib.size(), ListNumber.size());
    for (std::size_t k = 0; k < count; ++k) {
        // Rows rebuilt by a later reply end the counting.
        if (rowsBuilt_ != rows) co_return;
        // Rows start 0.8 seconds apart, each with its own sound; Update does the actual advancing.
        ListNumber[k].ChangeTo(listAtrib[k].Value2);
        if (auto* audio = AudioManager::instance(GetWorld())) {
            if (auto* sound = audio->sndNumRun.Get()) sound->Play();
        }
        co_await engine::Seconds{kCountUpStep};
    }
}

// Switches the effects off so the next showing starts without them, and has the hub redraw the
// deck and the collection, whose tiles show level and copies.
void evolucaook::Close() {
    SetActive(ButtonClose, false);
    SetActive(LightEffect, false);
    SetActive(EffectLvlStart, false);
    if (auto* anim = LvlUpAnim.Get()) anim->GetEntity().SetActive(false);
    SetActive(CardLightEffect, false);
    if (auto* hub = DeckHubRef::Current()) {
        hub->LoadCardJoinBattle();
        hub->UpdateCardListCollect();
    }
    GetEntity().SetActive(false);
}

// Unlike Close, leaves the effects as they are and does not refresh the hub.
void evolucaook::Hide() { GetEntity().SetActive(false); }

const engine::CallTable* evolucaook::Callables() const {
    static const auto table = engine::CallTable::Of<evolucaook>()
                                  .Add("Show", &evolucaook::Show)
                                  .Add("ShowEffectUp", &evolucaook::ShowEffectUp)
                                  .Add("Close", &evolucaook::Close)
                                  .Add("Hide", &evolucaook::Hide);
    return &table;
}
