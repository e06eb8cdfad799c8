/*
 * Fills card tiles from the card definitions and the player's records, and runs the deploy steps
 * of the conquest hand. The fills take an id, look up its definition through card_view and write
 * the labels and images. In the hand, SpawnCard selects the tile, BeginSpawn spends a unit and
 * starts either a lock or the cooldown, and ReEnableCard lifts the lock. The Slider's fill doubles
 * as the cooldown state that BeginSpawn reads, and the ID field ties the later calls to the last
 * fill.
 */
#include "model/ui/CardInfo.h"

#include "model/records/RoleConfig.h"
#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "model/ui/CardTileHooks.h"
#include "model/ui/CardView.h"
#include "model/ui/GuiManager.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::ui::SetText;

// Null without a DataManager or a loaded user. The pointer is borrowed from the DataManager's
// user, so it is fetched anew for each use.
DataManager::UserGameKV* Player() {
    auto* data = DataManager::Instance();
    return data != nullptr && data->User ? data->User.get() : nullptr;
}

}  // namespace

void CardInfo::Awake() {
    if (!Icon) Icon = GetComponent<engine::ui::Image>();
}

void CardInfo::ShowIcon(bool coloured) {
    // A tile under a hidden panel has not woken yet: it finds its picture here.
    if (!Icon) Icon = GetComponent<engine::ui::Image>();
    if (auto* icon = Icon.Get()) icon->SetSprite(coloured ? card_view::Picture(ID) : card_view::MonoPicture(ID));
}

void CardInfo::ShowMessage(std::string_view textId) {
    auto* gui = GuiManager::Instance(GetWorld());
    if (gui == nullptr) {
        GetWorld().GetLog().Warning("card tile: no shared UI for the message {}", textId);
        return;
    }
    gui->LoadMsgError(text_table::Text(textId), gui->msgErrorPrefab.Get());
}

// The same-id guard of the fills: the id is taken even when the card database lacks it, so that
// repeating it stays a no-op.
Zentrik::Common::Ptr<CardBase> CardInfo::TakeId(std::int32_t iID, bool logUnknown) {
    // Null means either an id already shown or an unknown one; callers stop in both cases and
    // leave the tile's parts as they were. As ID starts at 0, a fill with id 0 does nothing on a
    // new tile.
    if (iID == ID) return nullptr;
    ID = iID;
    auto card = card_view::Definition(iID);
    if (!card && logUnknown) GetWorld().GetLog().Error("card tile: card {} has no definition", iID);
    return card;
}

// Picture, frame, name and rarity word of the shop and full fills.
void CardInfo::ShowFace(const CardBase& card) {
    ShowIcon(true);
    if (auto* rarity = Rarity.Get()) rarity->SetSprite(card_view::RarityFrame(card.RarityDesc));
    if (Name) SetText(Name, text_table::Text(card.name.value_or("")));
    SetText(Type, card.RarityDesc.value_or(""));
}

void CardInfo::SetCard(std::int32_t iID, std::int32_t count) {
    auto card = TakeId(iID, false);
    if (!card) return;
    ShowFace(*card);
    auto own = card_view::OwnRecord(iID);
    std::int64_t price = card_view::WholePrice(card->price);
    // A card not owned shows fifty times its whole price: 20.7 is cut to 20 and shown as 1000. The
    // product is 64-bit, so even the largest clamped price fits.
    SetText(PriceTxt, std::to_string(own ? price : price * 50));
    SetText(TimeRequest, std::to_string(card->timeRequest));
    SetText(TxtCount, "x" + std::to_string(count));
    if (own) SetText(LvlTxt, "Lvl " + std::to_string(own->Base.Level));
    if (auto* bar = SliderExpDonate.Get(); bar != nullptr && own) {
        // Replaces the "x" count written above, so this must come after it.
        SetText(TxtCount, card_view::CopiesText(*own));
        bar->SetFillAmount(card_view::CopiesFill(*own));
    }
}

void CardInfo::SetCardShop(std::int32_t iID) {
    auto card = TakeId(iID, true);
    if (!card) return;
    ShowFace(*card);
    if (PriceTxt) {
        std::int64_t price = card_view::WholePrice(card->price);
        // A card not owned shows the unlock text with ten times the whole price, so 20 becomes
        // 200.
        if (card_view::OwnRecord(iID)) SetText(PriceTxt, std::to_string(price));
        else SetText(PriceTxt, text_table::Text("UnlockCard") + ": " + std::to_string(price * 10));
    }
    SetText(TimeRequest, std::to_string(card->timeRequest));
    // Runs last because it looks up the record by the ID that TakeId has just stored.
    UpdateCard();
}

// Reads the record afresh on each call, so it can be repeated after the player's copies change.
// The copies go to LvlTxt, the label that other fills use for the level.
void CardInfo::UpdateCard() {
    auto own = card_view::OwnRecord(ID);
    SetText(LvlTxt, own ? card_view::CopiesText(*own) : "0/0");
    if (auto* bar = Slider.Get()) bar->SetFillAmount(own ? card_view::CopiesFill(*own) : 0.0f);
}

// Has no same-id guard, so a repeated card still refreshes its level. The Type label gets the
// card's type here, where the id fills put the rarity word.
void CardInfo::SetCardPlayer(const UserRoleKV& card) {
    ID = card.Base.RoleId;
    auto definition = card_view::Definition(ID);
    if (!definition) {
        GetWorld().GetLog().Error("card tile: card {} has no definition", ID);
        return;
    }
    ShowIcon(true);
    SetText(Name, text_table::Text(definition->name.value_or("")));
    SetText(Type, definition->Type.value_or(""));
    SetText(TimeRequest, std::to_string(definition->timeRequest));
    SetText(LvlTxt, "Lvl " + std::to_string(card.Base.Level));
    if (auto* rarity = Rarity.Get()) rarity->SetSprite(card_view::RarityFrame(definition->RarityDesc));
}

// The id is taken here too, so a later SetCard with the same id returns early and the tile stays
// grey.
void CardInfo::SetCardDisable(std::int32_t iID) {
    auto card = TakeId(iID, true);
    if (!card) return;
    ShowIcon(false);
    if (Name) SetText(Name, text_table::Text(card->name.value_or("")));
    SetText(Type, card->RarityDesc.value_or(""));
    SetText(TimeRequest, std::to_string(card->timeRequest));
}

bool CardInfo::CheckCardEnable(float timeMana) {
    auto card = card_view::Definition(ID);
    if (!card) return false;
    float cost = static_cast<float>(card->timeRequest);
    bool enabled = timeMana >= cost;
    ShowIcon(enabled);
    // The fill is the missing part of the cost: cost 4 with 3 available gives 0.25. For cost 0 the
    // division yields minus infinity or NaN; both fail the comparison below, so the bar is set to
    // 0.
    float shortfall = 1.0f - timeMana / cost;
    if (auto* fill = Slider.Get()) fill->SetFillAmount(shortfall > 0.0f ? shortfall : 0.0f);
    return enabled;
}

// Only selects; no unit is spent until BeginSpawn. An empty tile or a card without troops is
// ignored silently.
void CardInfo::SpawnCard() {
    if (ID == 0) return;
    auto own = card_view::OwnRecord(ID);
    if (!own || own->Base.Energy <= 0) return;
    auto* conquest = CardTileHooks::Of(GetWorld()).Conquest.Get();
    if (conquest == nullptr) {
        GetWorld().GetLog().Warning("card tile: no conquest attack to select card {} for", ID);
        return;
    }
    conquest->SelectCard(*this);
    if (auto* user = Player(); user != nullptr && user->Base.TutorStep == 4) conquest->ShowTutorialPointers(false, true);
}

// The checks run in a fixed order: screen, troops, cooldown, lock. Each refusal returns before a
// unit is spent, and only running out of troops also clears the selection.
void CardInfo::BeginSpawn() {
    auto* conquest = CardTileHooks::Of(GetWorld()).Conquest.Get();
    if (conquest == nullptr) {
        GetWorld().GetLog().Warning("card tile: no conquest attack to deploy card {} in", ID);
        return;
    }
    auto own = card_view::OwnRecord(ID);
    if (!own || own->Base.Energy <= 0) {
        conquest->ClearSelection();
        ShowMessage("CardNotEnought");
        return;
    }
    // The cooldown has no flag of its own: any fill above 0 counts as running. A tile without a
    // Slider skips this check.
    if (auto* fill = Slider.Get(); fill != nullptr && fill->FillAmount() > 0.0f) {
        ShowMessage("CardCountDown");
        return;
    }
    if (locked_) {
        ShowMessage("LimitAmount");
        return;
    }
    // Changes the player's shared record, so other readers of OwnRecord see the new count at once.
    own->Base.Energy -= 1;
    SetText(TxtCount, "x" + std::to_string(own->Base.Energy));
    engine::Entity* hero = conquest->SpawnCard(ID);
    auto* user = Player();
    if (user != nullptr && user->Base.TutorStep == 4) {
        conquest->ShowTutorialPointers(false, false);
        // Moving to step 5 locally keeps this branch from running again on the next deploy; the
        // server is told only when a connection object exists.
        user->Base.TutorStep = 5;
        if (auto* data = DataManager::Instance(GetWorld()); data != nullptr && data->NetControl) data->NetControl->SendUpdateTutorial(5);
    }
    if (hero != nullptr && conquest->HasSkillIcon(*hero)) {
        if (auto* button = skill.Get()) button->SetActive(true);
        conquest->SetSkillForHero(*hero);
    }
    // Can run twice in one deploy, when a single-unit card also uses up its last unit; the second
    // run changes nothing.
    auto lock = [this] {
        locked_ = true;
        ShowIcon(false);
        if (auto* rarity = Rarity.Get()) rarity->SetSprite(card_view::RarityFrame(std::string_view("Mono")));
    };
    if (own->Base.Energy <= 0) lock();
    auto card = card_view::Definition(ID);
    // A single-unit card waits for ReEnableCard instead of a timer. Other cards start the cooldown
    // even when the last unit has just locked them.
    if (card && card->count == 1) lock();
    else UpdateTime();
}

// Undoes what the lock did: flag, grey picture and "Mono" frame. With no troops left the tile
// stays locked.
void CardInfo::ReEnableCard() {
    auto own = card_view::OwnRecord(ID);
    if (!own || own->Base.Energy <= 0) return;
    locked_ = false;
    ShowIcon(true);
    auto card = card_view::Definition(ID);
    if (auto* rarity = Rarity.Get(); rarity != nullptr && card) rarity->SetSprite(card_view::RarityFrame(card->RarityDesc));
}

void CardInfo::UpdateTime() { StartSequence("Cooldown", Cooldown()); }

// Empties the bar from full over secondsRemaining. With the defaults each step adds 0.1 * -360 / 5
// = -7.2 degrees, or 0.02 of the circle, so the fill goes 0.98, 0.96 and so on for about fifty
// steps of 0.1 seconds.
engine::Sequence CardInfo::Cooldown() {
    for (;;) {
        AngleDelta += DeltaTime * -360.0f / secondsRemaining;
        float done = std::min(AngleDelta * 100.0f / -360.0f / 100.0f, 1.0f);
        float fill = 1.0f - done;
        if (auto* bar = Slider.Get()) bar->SetFillAmount(fill);
        // Written as a negated comparison so that a NaN fill, from a step and duration both 0,
        // ends the loop as well.
        if (!(fill > 0.0f)) break;
        co_await engine::Seconds{DeltaTime};
    }
    // The angle outlives the sequence as a field, so without this reset the next cooldown would
    // begin with an empty bar and end at once.
    AngleDelta = 0.0f;
}

void CardInfo::SelectDonate() {
    auto* picker = CardTileHooks::Of(GetWorld()).Donate.Get();
    if (picker == nullptr) {
        GetWorld().GetLog().Warning("card tile: no card picker open for card {}", ID);
        return;
    }
    picker->Pick(*this);
}

void CardInfo::BuyClick() { GetWorld().GetLog().Info("Buy {}", ID); }

const engine::CallTable* CardInfo::Callables() const {
    // Built on the first call and shared by all tiles, so the returned address stays valid until
    // the program ends.
    static const auto table = engine::CallTable::Of<CardInfo>()
                                  .Add("SpawnCard", &CardInfo::SpawnCard)
                                  .Add("BeginSpawn", &CardInfo::BeginSpawn)
                                  .Add("ReEnableCard", &CardInfo::ReEnableCard)
                                  .Add("SelectDonate", &CardInfo::SelectDonate)
                                  .Add("BuyClick", &CardInfo::BuyClick);
    return &table;
}
