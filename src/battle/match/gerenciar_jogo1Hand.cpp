// Elixir, the hand of cards, the skill-mana bar and the placement areas of the match manager.
#include "battle/match/MainController.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/match/PeerChecks.h"
#include "battle/match/SkillButton.h"
#include "model/state/DataManager.h"
#include "model/stores/SaveData.h"
#include "model/ui/CardInfo.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <charconv>

namespace {

// Keeps the player's elixir and hand of four cards and shows both. card_int holds the card ids
// with 0 for an empty slot, soket holds the deck, and nextsoket is the card that fills the next
// gap. carta remembers the chosen slot in CardIndexSelect and starts the placement; CardDaDat
// later charges the elixir and empties that slot, and FillHand and PickNextCard refill it and
// choose a successor. Both card handlers read the card back from the slot picture's sprite name,
// so pictures and ids have to stay in step.
CardInfo* CardInfoOf(const gerenciar_jogo1::ObjectRef& object) {
    return object ? object->GetComponent<CardInfo>() : nullptr;
}

void PlayAnimation(const gerenciar_jogo1::ObjectRef& object, std::string_view state) {
    if (auto* anim = object ? object->GetComponent<engine::Animator>() : nullptr) anim->Play(state);
}

}  // namespace

// Slots count from 1. Any other number gives an empty reference, which the helpers here take as
// nothing to do.
gerenciar_jogo1::ObjectRef gerenciar_jogo1::SlotPicture(int slot) const {
    switch (slot) {
        case 1: return card1;
        case 2: return card2;
        case 3: return card3;
        case 4: return card4;
        default: return {};
    }
}

// The sprite name doubles as the card's id in text form. It is empty when the slot has no picture
// or no image.
std::string gerenciar_jogo1::SlotPictureName(int slot) const {
    ObjectRef picture = SlotPicture(slot);
    auto* image = picture ? picture->GetComponent<engine::ui::Image>() : nullptr;
    return image != nullptr ? image->SpriteName() : std::string();
}

// The argument is a change, not a new level: at 0.9, adding 0.25 stops at 1.0, and a negative
// value drains the bar no lower than 0.
void gerenciar_jogo1::SetFillMana(float fValue) {
    BarManaValue = std::clamp(BarManaValue + fValue, 0.0f, 1.0f);
    if (auto* bar = BarMana ? BarMana->GetComponent<engine::ui::Slider>() : nullptr) bar->SetValue(BarManaValue);
}

void gerenciar_jogo1::RefreshElixirSegments() {
    int lit = static_cast<int>(std::count(segmentLit_.begin(), segmentLit_.end(), true));
    if (auto* label = LabelOf(valorelixir)) label->SetText(std::to_string(lit));
    // The rows and the flags can differ in length, so both loops stop at the shorter one.
    const std::size_t count = std::min<std::size_t>(ListHealthRow.size(), segmentLit_.size());
    for (std::size_t k = 0; k < count; ++k) {
        // Segment k stands for k + 1 whole points: 3.4 elixir lights segments 0, 1 and 2. The
        // stored flag makes the animation play on the change from dark to lit, not again on each
        // call.
        if (elixir >= static_cast<float>(k + 1) && !segmentLit_[k]) {
            segmentLit_[k] = true;
            Show(ListHealthRow[k], true);
            PlayAnimation(ListHealthRow[k], "fullrowHealth");
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (elixir < static_cast<float>(k + 1) && segmentLit_[k]) {
            segmentLit_[k] = false;
            Show(ListHealthRow[k], false);
        }
    }
}

// An active dest object means that tower is down. Blue looks at the dest2 pair and red at the
// dest1 pair, and exactly one of the four lock areas is shown for the four combinations. For blue
// with only dest2a active, that is AreaLockLeftPlayer, together with areadir1 and semnada1.
void gerenciar_jogo1::SwitchPlacementAreas() {
    DataManager* data = DataManager::Instance(GetWorld());
    const bool enemy = data != nullptr && data->MyTeam && *data->MyTeam == "Enemy";
    const ObjectRef& towerA = enemy ? dest1a : dest2a;
    const ObjectRef& towerB = enemy ? dest1b : dest2b;
    const bool aDown = towerA && towerA->ActiveInHierarchy();
    const bool bDown = towerB && towerB->ActiveInHierarchy();
    Show(enemy ? AreaLockFullEnemy : AreaLockFullPlayer, !aDown && !bDown);
    Show(enemy ? AreaLockLeftEnemy : AreaLockLeftPlayer, aDown && !bDown);
    Show(enemy ? AreaLockRightEnemy : AreaLockRightPlayer, !aDown && bDown);
    Show(enemy ? AreaLockEndEnemy : AreaLockEndPlayer, aDown && bDown);
    // The overlays of a single open lane are mirrored for the red side's view.
    const bool onlyA = aDown && !bDown;
    const bool onlyB = !aDown && bDown;
    Show(areacompleta1, !aDown && !bDown);
    Show(areaesq1, enemy ? onlyA : onlyB);
    Show(areadir1, enemy ? onlyB : onlyA);
    Show(semnada1, aDown || bDown);
}

// Fills empty slots with nextsoket, then draws a new nextcard if that card is now in the hand. The
// draw is not checked against the hand, so it can land on a card already held; a later call then
// draws again.
void gerenciar_jogo1::FillHand() {
    comparanet = std::to_string(nextsoket) + "a";
    for (auto& card : card_int) {
        if (card == 0) card = nextsoket;
    }
    for (auto card : card_int) {
        if (card == nextsoket) nextcard = engine::Random::Range(1, 9);
    }
    // Catches a slot that still shows the greyed picture of the next card: for card 7 the name
    // compared is "7a".
    for (int slot = 1; slot <= 4; ++slot) {
        if (SlotPictureName(slot) == comparanet) nextcard = engine::Random::Range(1, 9);
    }
}

void gerenciar_jogo1::PickNextCard() {
    if (auto* preview = CardInfoOf(cardnext)) preview->SetCard(nextsoket, 0);
    // nextcard is a position in the deck counted from 1, so 5 picks soket[4]. A value outside 1 to
    // 8 keeps the current nextsoket.
    if (nextcard >= 1 && nextcard <= 8) nextsoket = soket[static_cast<std::size_t>(nextcard - 1)];
}

// Adds one fixed step whenever more than 0.1 seconds have passed since regenerador. A long frame
// still gives a single step, as missed time is not made up. With minutes below 1 the step doubles
// from 0.025 to 0.05.
void gerenciar_jogo1::RegenerateElixir() {
    const float now = GetWorld().GetTime().Seconds();
    if (now - regenerador > 0.1f) {
        // Not a clamp: the tick tests "below 10", so elixir can end just above 10.
        const float amount = minutes < 1 ? 0.05f : 0.025f;
        if (elixir < 10.0f) elixir += amount;
        // Passed on even when the own elixir is full, because the other participants' amounts may
        // still be below the limit.
        PeerChecks::Of(GetWorld()).Regenerate(amount);
        regenerador = now;
    }
}

void gerenciar_jogo1::ShowHandCards() {
    for (int slot = 1; slot <= 4; ++slot) {
        if (auto* info = CardInfoOf(SlotPicture(slot))) info->SetCard(card_int[static_cast<std::size_t>(slot - 1)], 0);
    }
    InitCard = true;
}

void gerenciar_jogo1::ColourHandByElixir() {
    for (int slot = 1; slot <= 4; ++slot) {
        if (auto* info = CardInfoOf(SlotPicture(slot))) info->CheckCardEnable(elixir);
    }
}

// nextsoket is read after the wait, so the slots receive whatever card is next at that moment.
engine::Sequence gerenciar_jogo1::FillEmptySlots() {
    co_await engine::Seconds{1.0f};
    for (auto& card : card_int) {
        if (card == 0) card = nextsoket;
    }
}

engine::Sequence gerenciar_jogo1::NoElixir() {
    Show(noelixir, true);
    co_await engine::Seconds{1.9f};
    Show(noelixir, false);
}

// Only checks whether the card can be paid for; the elixir is taken in CardDaDat. The slot is
// remembered and todaarea shown before any test, so both happen for a card that can't be played
// too.
void gerenciar_jogo1::carta(int slot) {
    CardIndexSelect = slot;
    Show(todaarea, true);
    const std::string name = SlotPictureName(slot);
    std::shared_ptr<CardBase> card;
    if (auto& container = SaveData::actorBaseContainer()) {
        for (auto& candidate : container->actors) {
            if (candidate && std::to_string(candidate->id) == name) {
                card = candidate;
                break;
            }
        }
    }
    if (card == nullptr) return;  // a greyed picture
    if (elixir >= static_cast<float>(card->timeRequest)) {
        if (MainController* controller = MainController::instance(GetWorld())) {
            controller->SpawnBuilding("p1_hero" + std::to_string(card->id), slot);
        }
        ShowCardSelect(slot, false);
    } else {
        // Stopping the running message first gives the new one its full 1.9 seconds; otherwise the
        // earlier sequence would hide it too soon.
        StopSequence("noelixir");
        StartSequence("noelixir", NoElixir());
    }
}

void gerenciar_jogo1::CardDaDat() {
    Show(todaarea, false);
    engine::Log& log = GetWorld().GetLog();
    log.Info(" dat card ?");
    const int slot = CardIndexSelect;
    if (slot < 1 || slot > 4) return;
    const std::string name = SlotPictureName(slot);
    std::int32_t id = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole name has to be a number: "12" passes, while "12a" is refused even though its
    // leading digits would parse.
    if (ec != std::errc() || end != name.data() + name.size()) {
        log.Error("CardDaDat: slot {} shows '{}', not a card", slot, name);
        return;
    }
    MainController* controller = MainController::instance(GetWorld());
    std::shared_ptr<Zentrik::Common::GameLogic::UserRoleKV> role;
    if (controller != nullptr && controller->myUser && controller->myUser->UserRoles) {
        for (auto& candidate : *controller->myUser->UserRoles) {
            if (candidate && candidate->Base.RoleId == id) {
                role = candidate;
                break;
            }
        }
    }
    if (role == nullptr) {
        log.Error("CardDaDat: the player owns no card {}", id);
        return;
    }
    const float cost = role->Attrib.TimeRequest;
    // Checked again because elixir may have changed since carta, and because the cost here comes
    // from the player's own role, not from the base card. With 6.2 elixir and a cost of 4, 2.2
    // remain.
    if (elixir >= cost) {
        elixir -= cost;
        ObjectRef picture = SlotPicture(slot);
        // The picture changes to nextsoket at once, while the slot itself becomes 0 below.
        // FillHand then writes the same id into it, provided nextsoket has not moved on in
        // between.
        if (auto* info = CardInfoOf(picture)) info->SetCard(nextsoket, 0);
        PlayAnimation(picture, "SlideIn");
        card_int[static_cast<std::size_t>(slot - 1)] = 0;
    } else {
        StopSequence("noelixir");
        StartSequence("noelixir", NoElixir());
    }
}

void gerenciar_jogo1::ShowCardSelect(int islot, bool b_enable) {
    ObjectRef picture = SlotPicture(islot);
    if (!picture) return;
    if (auto* image = picture->GetComponent<engine::ui::Image>()) image->SetEnabled(b_enable);
    if (engine::Entity* mark = picture->Find("bgTime")) mark->SetActive(b_enable);
}

// Marks the chosen slot with 1 and the others with 2. For slot 2 the animations played are "c1a",
// "c2", "c3a" and "c4a".
void gerenciar_jogo1::select(int slot) {
    const ObjectRef anims[] = {b1, b2, b3, b4};
    for (int other = 1; other <= 4; ++other) {
        position_card[static_cast<std::size_t>(other - 1)] = other == slot ? 1 : 2;
        PlayAnimation(anims[other - 1], "c" + std::to_string(other) + (other == slot ? "" : "a"));
    }
}

void gerenciar_jogo1::nadaarea() { Show(todaarea, false); }

void gerenciar_jogo1::EnableScrollUI() {
    if (MainController* controller = MainController::instance(GetWorld())) controller->DestroyCurrentBuilding();
}

engine::Sequence gerenciar_jogo1::WaitFirstTime() { co_await engine::Seconds{3.0f}; }

void gerenciar_jogo1::DisableScrollUI() {
    if (engine::Preferences::Of(GetWorld()).GetInt("FirstTime") == 1) StartSequence(WaitFirstTime());
}

void gerenciar_jogo1::ShowMana() {
    auto* toggle = checkShowMana ? checkShowMana->GetComponent<engine::ui::Toggle>() : nullptr;
    // A missing toggle counts as switched off.
    Show(BarMana, toggle != nullptr && toggle->IsOn());
}

// Rebuilds the row from nothing: all buttons are hidden, then one is shown per entry of
// ListHeroSkill, in list order. Entries beyond eight, or beyond the available buttons, get none.
void gerenciar_jogo1::UpdateUISKill() {
    for (auto& button : ListSkillGO) Show(button, false);
    DataManager* data = DataManager::Instance(GetWorld());
    std::size_t next = 0;
    for (auto& hero : ListHeroSkill) {
        // Runs on the first skill hero of the training tutorial. Moving TutorStep from 1 to 2
        // keeps it from repeating for the next hero or the next call.
        if (data != nullptr && data->TranningMode && data->User && data->User->Base.TutorStep == 1) {
            data->User->Base.TutorStep = 2;
            Show(TutorialSkill, true);
            if (data->NetControl) data->NetControl->SendUpdateTutorial(3);
        }
        if (next < 8 && next < ListSkillGO.size()) {
            Show(ListSkillGO[next], true);
            if (ListSkillGO[next] && hero) {
                if (auto* button = ListSkillGO[next]->GetComponent<SkillButton>()) button->SetSkillForHero(*hero);
            }
            ++next;
        }
    }
}

bool gerenciar_jogo1::IsCardActive() const { return telacartas && telacartas->ActiveInHierarchy(); }
