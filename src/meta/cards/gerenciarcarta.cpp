/*
 * Draws one collection tile and answers its presses. Load must run after `myInt` is set: it
 * combines the card's definition, the player's record and the current deck into one of three
 * faces, and keeps the result in `codigo_hero`, which carta later checks. A touch goes to open,
 * which shows the button group; from there carta passes the card to the hub through
 * `RoleSelectToJoin`, and ViewInfo passes a record to the information panel. At the tutorial's
 * deck step the same methods also hold back other cards and move the pointing hand.
 */
#include "meta/cards/gerenciarcarta.h"

#include "meta/cards/DeckHub.h"
#include "meta/cards/PanelParts.h"
#include "meta/cards/dados_hero.h"
#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "model/ui/CardView.h"
#include "platform/anim/Animation.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <algorithm>

namespace {

using engine::ui::SetActive;
using engine::ui::SetText;

constexpr std::int32_t kTutorialDeckStep = 5;
constexpr std::int32_t kTutorialCard = 2;
constexpr glm::vec4 kCyan{0.0f, 1.0f, 1.0f, 1.0f};

// An empty handle is skipped; an empty sprite is still passed on to the image.
void Picture(const engine::Handle<engine::ui::Image>& image, std::optional<engine::Sprite> sprite) {
    if (auto* i = image.Get()) i->SetSprite(std::move(sprite));
}

// Gives 0 when there is no data or no user yet, which differs from kTutorialDeckStep, so the tile
// then behaves as outside the tutorial.
std::int32_t TutorStep() {
    auto* data = DataManager::Instance();
    return data != nullptr && data->User ? data->User->Base.TutorStep : 0;
}

}  // namespace

void gerenciarcarta::Start() {
    SetActive(BtnGroup, false);
    SetText(LabelUse, text_table::Text("IDUse"));
}

// Can be run again at any time to bring the tile up to date. It does not open or close the button
// group.
void gerenciarcarta::Load() {
    auto* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    auto own = card_view::OwnRecord(myInt);
    // The use and king actions set the chosen card again before they rely on it: a reload between
    // the use action and the placement must not change the card that is placed.
    auto card = card_view::Definition(myInt);
    // Without a definition there is no cost, picture or rarity to draw, so all three faces are
    // turned off and the tile looks empty.
    if (!card) {
        GetWorld().GetLog().Error("collection: card {} has no definition; tile left empty", myInt);
        SetActive(EnableGo, false);
        SetActive(JoinGo, false);
        SetActive(Disable, false);
        return;
    }
    const std::string cost = std::to_string(card->timeRequest);
    SetText(TimeRequest, cost);
    SetText(TimeRequestMono, cost);
    SetText(TimeRequestInBattle, cost);
    Picture(IconMono, card_view::MonoPicture(myInt));
    Picture(IconNormal, card_view::Picture(myInt));
    Picture(IconJoin, card_view::Picture(myInt));
    Picture(RarityType, card_view::RarityFrame(card->RarityDesc));
    Picture(RarityTypeJoin, card_view::RarityFrame(card->RarityDesc));
    if (own) {
        auto need = card_view::ExpNeed(*own);
        hasNeed = need.has_value();
        maxp = need.value_or(0);
        xp = own->Base.Exp;
        nivel = own->Base.Level;
    }
    // Level 0, as on a tile that has not yet shown an owned card, is displayed as level 1.
    if (nivel == 0) nivel = 1;

    // A level without an entry in the copies table is not upgradable.
    const bool upgradable = hasNeed && xp >= maxp;
    auto* hub = DeckHubRef::Current();
    // Without a hub there is no source for the bar sprites, and the bar keeps the one it has.
    auto barPicture = [&] {
        if (hub != nullptr) Picture(barra1, upgradable ? hub->XpUpSprite() : hub->XpNormalSprite());
    };
    barPicture();
    SetText(InfoTxt, text_table::Text(upgradable ? "IDUpgrade" : "IDInfo"));
    SetActive(LightRun, upgradable);

    // Starts as not owned, becomes 1 with an own record, and 2 if the id is among the first eight
    // deck entries. The search ends at entry 7, so the deck must hold at least eight entries, and
    // a card found only after them keeps look 1.
    codigo_hero = 3;
    if (own) {
        codigo_hero = 1;
        if (const auto* deck = data->DeckByNumber(data->TabDeck)) {
            if (std::find(deck->begin(), deck->begin() + 8, own->Base.RoleId) != deck->begin() + 8) codigo_hero = 2;
        }
    }
    // The three tests exclude each other, so exactly one face is requested.
    SetActive(EnableGo, codigo_hero == 1);
    SetActive(JoinGo, codigo_hero == 2);
    SetActive(Disable, codigo_hero == 3);

    if (auto* bar = barraxp.Get()) {
        // The maximum goes in first because the full bar reads it back as its value. With 3 copies
        // of 10 the bar stands at 3 of 10; with no table entry and 0 copies it stands at 1 of 1,
        // and the limit of 1 avoids an empty range.
        bar->SetMaxValue(hasNeed ? static_cast<float>(maxp) : static_cast<float>(std::max(1, xp)));
        bar->SetValue(hasNeed ? static_cast<float>(xp) : bar->MaxValue());
    }
    if (auto* label = valornivel.Get()) label->SetColor(kCyan);
    SetText(valorxp, hasNeed ? std::to_string(xp) + "/" + std::to_string(maxp) : std::to_string(xp));
    SetText(valornivel, "Level " + std::to_string(nivel));
    barPicture();
}

// At step 5 card 2 passes and card 7 is blocked; at any other step no card is blocked.
bool gerenciarcarta::TutorialBlocks() const { return TutorStep() == kTutorialDeckStep && myInt != kTutorialCard; }

void gerenciarcarta::open() {
    if (TutorialBlocks()) return;
    auto* hub = DeckHubRef::Current();
    if (hub != nullptr) {
        // Clearing the other tiles comes before this one opens its group, so it cannot undo the
        // opening below.
        hub->UnselectAllCollect();
        hub->SetSlotRoleJoinSele(myInt);
    }
    if (auto* animation = btn.Get()) animation->Play("cresce");
    SetActive(BtnGroup, true);
    if (TutorStep() == kTutorialDeckStep && hub != nullptr) {
        auto* hand = hub->TutorialHand();
        auto* label = LabelUse.Get();
        if (hand != nullptr && label != nullptr) {
            // The hand is moved under the use label first, since the local position and scale that
            // follow are relative to the new parent.
            hand->GetTransform().SetParent(&label->GetTransform(), false);
            hand->GetTransform().SetLocalPosition({-209.0f, 0.0f, 0.0f});
            hand->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        }
    }
    // The copies bar gives way to the buttons; hideInfoBtns swaps them back.
    SetActive(barra, false);
    SetActive(luz, true);
}

void gerenciarcarta::hideInfoBtns() {
    if (auto* animation = btn.Get()) animation->Play("diminui");
    SetActive(BtnGroup, false);
    SetActive(barra, true);
    SetActive(luz, false);
}

// A missing button group counts as closed.
bool gerenciarcarta::ButtonsOpen() const { return BtnGroup && BtnGroup->ActiveSelf(); }

// Once the data and the hub are there, every path ends in hideInfoBtns, so the buttons close
// whether the card was taken or refused.
void gerenciarcarta::carta() {
    auto* data = DataManager::Instance(GetWorld());
    auto* hub = DeckHubRef::Current();
    if (data == nullptr || hub == nullptr) return;
    // The in-deck face offers no use action: a card already in the deck's hero slots stays where
    // it is (placing it again would leave it in two slots).
    if (myInt < 1000 && codigo_hero == 2) {
        GetWorld().GetLog().Warning("collection: card {} is already in the deck", myInt);
        hideInfoBtns();
        return;
    }
    // Written before either hub call, so both start with this tile's card as the chosen one.
    data->RoleSelectToJoin = myInt;
    // Ids from 1000 up go straight to socket9_hero: 1003 ends here, while 12 goes on to the choice
    // of a card to replace.
    if (myInt >= 1000) {
        hub->socket9_hero();
        hideInfoBtns();
        return;
    }
    engine::PlayerPrefs::SetInt("modo1", 2);
    engine::PlayerPrefs::SetInt("cartaescolhida", myInt);
    hub->ShowHideCardReplace();
    // The tutorial's hand moves on from the use label to the picture of the first deck slot, the
    // next thing to press.
    if (TutorStep() == kTutorialDeckStep) {
        auto* hand = hub->TutorialHand();
        auto* slot = hub->FirstSlotPicture();
        if (hand != nullptr && slot != nullptr) {
            hand->SetActive(true);
            hand->GetTransform().SetParent(nullptr, true);
            hand->GetTransform().SetParent(&slot->GetTransform(), false);
            hand->GetTransform().SetLocalPosition({-31.5f, -4.2f, 0.0f});
            hand->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
        }
    }
    hideInfoBtns();
}

// Works for cards the player does not own as well, by building a record for them.
void gerenciarcarta::ViewInfo() {
    if (TutorialBlocks()) return;
    auto own = card_view::OwnRecord(myInt);
    if (own) {
        // A copy, so the panel gets the tile's own record and not the player's.
        RoleView = *own;
    } else {
        auto card = card_view::Definition(myInt);
        if (!card) {
            GetWorld().GetLog().Error("collection: card {} has no definition; no information", myInt);
            return;
        }
        // Stands in for the missing record: level 1, no copies, no user, and the definition's
        // values as the attributes. Count and cost are converted because the attributes hold them
        // as floats.
        RoleView.Base.Level = 1;
        RoleView.Base.Exp = 0;
        RoleView.Base.RoleId = myInt;
        RoleView.Base.UserId = 0;
        auto& a = RoleView.Attrib;
        a.MaxHP = card->hitPoint;
        a.Damage = card->damage;
        a.Range = card->range;
        a.HitSpeed = card->hitSpeed;
        a.MoveSpeed = card->moveSpeed;
        a.HPRegen = card->regen;
        a.Count = static_cast<float>(card->count);
        a.TimeRequest = static_cast<float>(card->timeRequest);
        a.SpawnTime = card->spawnTime;
        a.DelayAttack = card->delayAttack;
    }
    auto* hub = DeckHubRef::Current();
    auto* panel = hub != nullptr ? hub->InfoPanel() : nullptr;
    if (panel == nullptr) return;
    panel->GetEntity().SetActive(true);
    panel->ShowInfo(RoleView);
}

// Sets the chosen card as carta does, but `id` names the king candidate and the card itself comes
// from `myInt`. The in-deck check of carta is not applied here.
void gerenciarcarta::ReplaceKing(std::int32_t id) {
    auto* data = DataManager::Instance(GetWorld());
    auto* hub = DeckHubRef::Current();
    if (data == nullptr || hub == nullptr) return;
    data->RoleSelectToJoin = myInt;
    hub->ReplaceKing(id);
}

// Load and ButtonsOpen are not in the table, so they are reached by direct calls and not by name.
const engine::CallTable* gerenciarcarta::Callables() const {
    static const auto table = engine::CallTable::Of<gerenciarcarta>()
                                  .Add("open", &gerenciarcarta::open)
                                  .Add("carta", &gerenciarcarta::carta)
                                  .Add("ViewInfo", &gerenciarcarta::ViewInfo)
                                  .Add("ReplaceKing", &gerenciarcarta::ReplaceKing)
                                  .Add("hideInfoBtns", &gerenciarcarta::hideInfoBtns);
    return &table;
}
