// The hub's deck operations: the deck tab and slots, the replace flow, the king-tower slot and the
// collection's refresh.
#include "meta/hub/gerenciar_menu1.h"

#include "meta/cards/JoinSlot.h"
#include "meta/cards/PanelParts.h"
#include "meta/cards/cardDeckReplace.h"
#include "meta/cards/dados_hero.h"
#include "meta/cards/gerenciarcarta.h"
#include "model/audio/AudioManager.h"
#include "model/state/DataManager.h"
#include "model/ui/CardView.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <string>

namespace {

using engine::ui::SetActive;

// At this tutorial step closing, details and king changes are refused, and a slot tap counts only
// while the replace panel is shown.
constexpr int kTutorialDeckStep = 5;
// As long as the rest clips that the Deck page builds, so the placed slot's clip can run before
// all slots are put to rest.
constexpr float kNormalizeDelay = 0.2f;

// Slot k's clips, 1..8: shake, rest, details open, details close.
struct SlotClips {
    const char* shake;
    const char* rest;
    const char* open;
    const char* close;
};
// Indexed by slot - 1. The texts must equal the clip names added by the Deck page, including the
// irregular ones of slot 1.
constexpr SlotClips kSlotClips[8] = {
    {"treme1", "normal1", "deatlhes", "deatlhes1"}, {"treme2", "normal2", "detalhe2", "detalhe2a"},
    {"treme3", "normal3", "detalhe3", "detalhe3a"}, {"treme4", "normal4", "detalhe4", "detalhe4a"},
    {"treme5", "normal5", "detalhe5", "detalhe5a"}, {"treme6", "normal6", "detalhe6", "detalhe6a"},
    {"treme7", "normal7", "detalhe7", "detalhe7a"}, {"treme8", "normal8", "detalhe8", "detalhe8a"},
};

// Gives 0 without data or user. The guards here compare with step 5 exactly, so they do not block
// in that case.
int TutorStep() {
    auto* data = DataManager::Instance();
    return data != nullptr && data->User ? data->User->Base.TutorStep : 0;
}

void PlayCardReplaceSound() {
    if (auto* audio = AudioManager::instance()) {
        if (auto* sound = audio->sndCardReplace.Get()) sound->Play();
    }
}

// Null both for an empty handle and for an object without a tile, so callers need one check.
gerenciarcarta* TileOf(const engine::Handle<engine::Entity>& object) {
    return object ? object->GetComponent<gerenciarcarta>() : nullptr;
}

}  // namespace

// Redraws the nine slots from the deck selected in TabDeck and then the level-up badge. It reads
// the deck but does not change its cards, so callers set TabDeck first.
void gerenciar_menu1::LoadCardJoinBattle() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    for (auto& picture : SpriteJoinSlots) {
        // Every picture is reset first, because the loop below skips slots without a usable card
        // and they would keep the previous deck's picture.
        if (auto* image = picture.Get()) image->SetSprite(card_view::Picture(0));
    }
    if (DataManager::Deck* deck = data->DeckByNumber(data->TabDeck)) {
        for (std::size_t k = 0; k < deck->size(); ++k) {
            auto role = card_view::OwnRecord((*deck)[k]);
            auto* slot = GoJoinSlots[k].Get();
            if (!role || !card_view::Definition(role->Base.RoleId)) {
                // Card 0 means an empty slot and is passed over quietly; any other id that gets
                // here points at a card the player lacks or one without a definition, and is
                // logged.
                if ((*deck)[k] != 0) GetWorld().GetLog().Error("deck {}: slot {} holds card {}, which is not an owned card with a definition; slot left empty", data->TabDeck, k + 1, (*deck)[k]);
                if (slot != nullptr) slot->Clear();
                continue;
            }
            if (auto* image = SpriteJoinSlots[k].Get()) image->SetSprite(card_view::Picture(role->Base.RoleId));
            if (slot != nullptr) slot->LoadSlot(*role);
        }
    }
    // Loading a slot clears the mark of the card it showed before, also when that is the same card:
    // set the current deck's marks again (nothing is sent).
    data->MarkDeckSlots();

    int count = 0;
    // Counts over all owned cards, not just those in the deck.
    for (const auto& role : *data->User->UserRoles) {
        if (role && card_view::Upgradable(*role)) ++count;
    }
    auto* label = TotalCardLvlUpTx.Get();
    engine::Transform* badge = label != nullptr ? label->GetTransform().Parent() : nullptr;
    // The label's text is written only for 1 or more; at 0 the whole badge is hidden, so the old
    // number is not seen.
    if (count >= 1) {
        if (label != nullptr) label->SetText(std::to_string(count));
        if (badge != nullptr) badge->GetEntity().SetActive(true);
    } else if (badge != nullptr) {
        badge->GetEntity().SetActive(false);
    }
}

void gerenciar_menu1::TabDeck_click(int tab) {
    // The replace panel places its card into the deck of the current tab, so the tab must not
    // change while it is open.
    if (isShowReplaceCard) return;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    // Set before the redraw below, since LoadCardJoinBattle picks its deck by this number.
    data->TabDeck = tab;
    // A number outside 1..3 skips the tab pictures and slide starts, which also keeps tab - 1
    // within GoPosDeck.
    if (tab >= 1 && tab <= 3) {
        for (std::size_t k = 0; k < ImgBtnDeck.size(); ++k) {
            if (auto* button = ImgBtnDeck[k].Get()) button->SetSprite(static_cast<int>(k) + 1 == tab ? sprDeckSel : sprDeckNormal);
        }
        if (auto* from = GoPosDeck[static_cast<std::size_t>(tab - 1)].Get()) {
            glm::vec3 start = from->GetTransform().LocalPosition();
            for (auto& tile : GoJoinSlots) {
                auto* slide = tile ? tile->GetComponent<engine::ui::PanelSlide>() : nullptr;
                if (slide == nullptr) continue;
                // The start has to be set before MoveIn is called below; for tab 1 the slots then
                // come from x = -600.
                slide->SetFrom(engine::ui::SlideFrom::Custom);
                slide->SetCustomStart({start.x, start.y});
            }
        }
    }
    if (auto* parent = SlotJoinParent.Get()) {
        for (auto* slide : parent->GetComponentsInChildren<engine::ui::PanelSlide>()) slide->MoveIn();
    }
    LoadCardJoinBattle();
    UpdateCardListCollect();
    // Selecting the tab the hub showed last sends nothing; a new hub has shown none.
    if (tab != tabDeckPrevious) data->SendUpdateRoleDeckSel();
    tabDeckPrevious = tab;
}

void gerenciar_menu1::CheckElixir() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    float figure = data->CheckElixirTotal(*data->User);
    if (auto* label = ElixirTotalTx.Get()) label->SetText(data->TranslateText("AverageElixir") + ": " + engine::FormatNumber(figure));
}

// Refreshes the collection after a change of deck or card. Hero tiles keep their card and are
// reloaded if active, while tower tiles are hidden and handed out anew from the game's card list;
// the shop and the elixir average follow.
void gerenciar_menu1::UpdateCardListCollect() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    for (auto& object : ListCardCollects) {
        if (object && object->ActiveSelf()) {
            if (auto* tile = TileOf(object)) tile->Load();
        }
    }
    for (auto& object : ListCardTowerCollects) SetActive(object, false);
    std::size_t index = 0;
    for (int id : data->ListAllCardInGame) {
        // Ids from 1000 up go to the tower tiles. A list of 3, 1001, 12, 1002 puts 1001 on the
        // first tile and 1002 on the second, and the remaining tiles stay hidden.
        if (id < 1000) continue;
        if (index >= ListCardTowerCollects.size()) break;
        if (auto* object = ListCardTowerCollects[index].Get()) LoadCollectTile(*object, id);
        // Advances even when the tile is missing, so that card is dropped instead of moving to the
        // next tile.
        ++index;
    }
    RefreshCardShop();
    CheckElixir();
}

void gerenciar_menu1::LoadCollectTile(engine::Entity& tile, int id) {
    tile.SetActive(true);
    tile.SetName(std::to_string(id));
    if (auto* collect = tile.GetComponent<gerenciarcarta>()) {
        // The new id is in place before Load runs, because the tile may have shown another card
        // until now.
        collect->myInt = id;
        collect->Load();
    }
}

// Brings modo1 and cartaescolhida from the preferences into the hub and updates the chosen card's
// picture and frame. The panel itself is shown or hidden by UpdateCardReplace, which acts on
// modo1.
void gerenciar_menu1::ShowHideCardReplace() {
    modo1 = engine::PlayerPrefs::GetInt("modo1");
    cartaescolhida = engine::PlayerPrefs::GetInt("cartaescolhida");
    if (auto* image = cartaselect.Get()) image->SetSprite(card_view::Picture(cartaescolhida));
    if (auto* frame = RarityReplace.Get()) {
        auto card = card_view::Definition(cartaescolhida);
        // A card without a definition clears the frame, so the rarity of the card chosen before
        // does not remain.
        frame->SetSprite(card ? card_view::RarityFrame(card->RarityDesc) : std::nullopt);
    }
}

// Follows modo1: 2 shakes the slots and opens the replace panel, anything else closes it.
// isShowReplaceCard remembers that it is open, so repeated calls do not restart its slide and
// animation, although the slots are told to shake each time.
void gerenciar_menu1::UpdateCardReplace() {
    if (modo1 == 2) {
        for (std::size_t k = 0; k < mexe.size(); ++k) {
            if (auto* clip = mexe[k].Get()) clip->Play(kSlotClips[k].shake);
        }
        if (auto* scroll = scrollDeck.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
        if (auto* content = ContentDeck.Get()) {
            glm::vec3 at = content->GetTransform().LocalPosition();
            // Only y is reset; x and z keep the values the content has.
            content->GetTransform().SetLocalPosition({at.x, 0.0f, at.z});
        }
        if (!isShowReplaceCard) {
            if (auto* panel = ShowCardReplace.Get()) {
                panel->SetActive(true);
                if (auto* slide = panel->GetComponent<engine::ui::PanelSlide>()) slide->MoveIn();
                if (auto* anim = panel->GetComponent<engine::Animator>()) anim->Play("cardreplaceIdle");
            }
            isShowReplaceCard = true;
        }
    } else if (isShowReplaceCard) {
        SetActive(ShowCardReplace, false);
        isShowReplaceCard = false;
    }
}

// A tap on hero slot 1..8 has two meanings. In mode 2 it marks the slot as the target for the
// chosen card and leaves the placing to the panel's confirm button; in mode 1 it opens the slot's
// details.
void gerenciar_menu1::socket_hero(int slot) {
    if (slot < 1 || slot > 8) return;
    const auto k = static_cast<std::size_t>(slot - 1);
    bool panelShown = ShowCardReplace && ShowCardReplace->ActiveSelf();
    if (TutorStep() == kTutorialDeckStep && !panelShown) return;
    // Runs before the tap is handled, while the panel is still shown, which is one of its
    // conditions.
    FinishReplaceTutorial();
    if (modo1 == 2) {
        if (auto* panel = ShowCardReplace.Get()) {
            if (auto* anim = panel->GetComponent<engine::Animator>()) anim->Play("cardsel" + std::to_string(slot));
            // Slot 3 plays "cardsel3" and stores "ReplaceSlot3"; tapping another slot before
            // confirming simply replaces the stored name.
            if (auto* replace = panel->GetComponent<cardDeckReplace>()) replace->callbackFunc = "ReplaceSlot" + std::to_string(slot);
        }
        PlayCardReplaceSound();
    } else if (modo1 == 1) {
        auto* picture = SpriteJoinSlots[k].Get();
        // The card id is read back from the picture's sprite name: a sprite named "12" gives 12,
        // and a missing picture or a name that is no number gives 0.
        SlotRoleJoinSele = picture != nullptr ? engine::TryParseInt(picture->SpriteName()).value_or(0) : 0;
        if (auto* clip = mexe[k].Get()) clip->Play(kSlotClips[k].open);
        SetActive(button_info[k], true);
        SetActive(luz[k], true);
        SetActive(barraevolu[k], false);
        // In pos, 2 stands for open details and 1 for closed. The loop closes any other open slot:
        // with slot 2 open, a tap on slot 5 sets pos[4] to 2, plays "detalhe2a" and sets pos[1] to
        // 1.
        pos[k] = 2;
        for (std::size_t j = 0; j < pos.size(); ++j) {
            if (j == k || pos[j] != 2) continue;
            if (auto* clip = mexe[j].Get()) clip->Play(kSlotClips[j].close);
            pos[j] = 1;
        }
    }
}

// Places the card in RoleSelectToJoin into a hero slot of the current deck. All refusals come
// before the first change, so a refused card leaves the record, pictures and deck as they were.
void gerenciar_menu1::ReplaceSlot(int slot) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || slot < 1 || slot > 8) return;
    const auto k = static_cast<std::size_t>(slot - 1);
    const int id = data->RoleSelectToJoin;
    auto role = card_view::OwnRecord(id);
    if (!role) {
        GetWorld().GetLog().Error("deck: card {} is not owned; slot {} unchanged", id, slot);
        return;
    }
    // A card stands in one hero slot only: placing it into a second one is refused.
    if (DataManager::Deck* deck = data->DeckByNumber(data->TabDeck)) {
        for (std::size_t j = 0; j < 8; ++j) {
            // The target slot itself is excluded, so placing a card again where it already stands
            // is accepted. Index 8, the king-tower slot, is not searched.
            if (j != k && (*deck)[j] == id) {
                GetWorld().GetLog().Warning("deck: card {} already stands in slot {}; not placed into slot {}", id, j + 1, slot);
                return;
            }
        }
    }
    role->Base.Slot = slot;
    if (auto* image = SpriteJoinSlots[k].Get()) image->SetSprite(card_view::Picture(id));
    if (auto* tile = GoJoinSlots[k].Get()) tile->LoadSlot(*role);
    // The deck is changed before UpdateCardListCollect, so the tiles and the elixir average are
    // refreshed after the new card is in.
    data->SetRoleToSlot(slot, id);
    UpdateCardListCollect();
    WriteCardMarks(slot);
    if (auto* clip = mexe[k].Get()) clip->Play(kSlotClips[k].rest);
    // The sequence ends the replace mode a moment later; until then modo1 is still 2.
    StartSequence("normalize" + std::to_string(slot), normalize(slot));
    ShowReplaceEffect(k);
}

// Stores the choice under keys built from the numbers: with cartaescolhida 12 and slot 3,
// "codigo_hero12" becomes 2 and "sok3" becomes 12.
void gerenciar_menu1::WriteCardMarks(int slot) {
    engine::PlayerPrefs::SetInt("codigo_hero" + std::to_string(cartaescolhida), 2);
    engine::PlayerPrefs::SetInt("sok" + std::to_string(slot), cartaescolhida);
}

// Ends the replace mode after the delay by putting all slots to rest and storing mode 1.
engine::Sequence gerenciar_menu1::normalize(int slot) {
    co_await engine::Seconds{kNormalizeDelay};
    for (std::size_t k = 0; k < mexe.size(); ++k) {
        if (auto* clip = mexe[k].Get()) clip->Play(kSlotClips[k].rest);
    }
    // Uses the current cartaescolhida, so it comes before ShowHideCardReplace reads that member
    // anew.
    WriteCardMarks(slot);
    engine::PlayerPrefs::SetInt("modo1", 1);
    // Copies the stored 1 into modo1; without it the member would stay 2 and the next slot tap
    // would still count as a replacement.
    ShowHideCardReplace();
}

// Takes an index, not a slot number: 0..7 for the hero slots and 8 for the king tower. Without a
// tile the effect plays where it last was.
void gerenciar_menu1::ShowReplaceEffect(std::size_t slotIndex) {
    auto* effect = EffectReplace.Get();
    auto* tile = GoJoinSlots[slotIndex].Get();
    if (effect == nullptr) return;
    if (tile != nullptr) effect->GetTransform().SetPosition(tile->GetTransform().Position());
    effect->SetActive(true);
    // The start time 0 is given explicitly, so the effect runs from its beginning when a second
    // card is placed soon after the first.
    if (auto* anim = effect->GetComponent<engine::Animator>()) anim->Play("show", -1, 0.0f);
}

// Places the card in RoleSelectToJoin into the king-tower slot, number 9 and index 8. It has no
// shake or details clips, so unlike ReplaceSlot there is no mode to end afterwards.
void gerenciar_menu1::socket9_hero() {
    if (TutorStep() == kTutorialDeckStep) return;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    // The candidates are hidden before the ownership check, so they disappear even when the card
    // is refused.
    for (auto& candidate : CardsKingReplace) SetActive(candidate, false);
    const int id = data->RoleSelectToJoin;
    auto role = card_view::OwnRecord(id);
    if (!role) {
        GetWorld().GetLog().Error("deck: card {} is not owned; king-tower slot unchanged", id);
        return;
    }
    role->Base.Slot = 9;
    if (auto* image = SpriteJoinSlots[8].Get()) image->SetSprite(card_view::Picture(id));
    if (auto* tile = GoJoinSlots[8].Get()) tile->LoadSlot(*role);
    data->SetRoleToSlot(9, id);
    UpdateCardListCollect();
    ShowReplaceEffect(8);
}

// Shows the selected card on one of the king candidates; the slot does not change until
// socket9_hero. The argument is a candidate number counted from 1, not a card id: with eight
// candidates, 8 uses index 7, and 0 or 9 is logged and ignored.
void gerenciar_menu1::ReplaceKing(int id) {
    if (TutorStep() == kTutorialDeckStep) return;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    if (id < 1 || static_cast<std::size_t>(id) > CardsKingReplace.size()) {
        GetWorld().GetLog().Warning("deck: king candidate {} is not one of 1..{}; ignored", id, CardsKingReplace.size());
        return;
    }
    auto role = card_view::OwnRecord(data->RoleSelectToJoin);
    // The definition stays null when the card is not owned, so the single check below covers both
    // cases.
    auto card = role ? card_view::Definition(role->Base.RoleId) : nullptr;
    if (!card) {
        GetWorld().GetLog().Error("deck: card {} is not an owned card with a definition; no king candidate", data->RoleSelectToJoin);
        return;
    }
    auto* candidate = CardsKingReplace[static_cast<std::size_t>(id - 1)].Get();
    if (candidate == nullptr) return;
    if (auto* frameObject = candidate->Find("bgRarityType")) {
        if (auto* frame = frameObject->GetComponent<engine::ui::Image>()) frame->SetSprite(card_view::RarityFrame(card->RarityDesc));
    }
    if (auto* picture = candidate->GetComponent<engine::ui::Image>()) picture->SetSprite(card_view::Picture(card->id));
    candidate->SetActive(true);
    if (auto* anim = candidate->GetComponent<engine::Animator>()) anim->Play("show");
    PlayCardReplaceSound();
}

// Cancels the replace mode. The mode is written to the member and to the preferences, because
// ShowHideCardReplace reloads the member and would otherwise bring back 2. The panel is hidden by
// the next UpdateCardReplace.
void gerenciar_menu1::fechar() {
    if (TutorStep() == kTutorialDeckStep) return;
    modo1 = 1;
    engine::PlayerPrefs::SetInt("modo1", 1);
    for (std::size_t k = 0; k < mexe.size(); ++k) {
        if (auto* clip = mexe[k].Get()) clip->Play(kSlotClips[k].rest);
    }
}

// Hides the object alone; isShowReplaceCard is cleared by UpdateCardReplace.
void gerenciar_menu1::HideCardReplacePanel() { SetActive(ShowCardReplace, false); }

void gerenciar_menu1::chamarequip() {
    if (TutorStep() == kTutorialDeckStep) return;
    // SlotRoleJoinSele comes from the last details tap in socket_hero; an id without an owned
    // record opens nothing.
    auto role = card_view::OwnRecord(SlotRoleJoinSele);
    if (!role) return;
    if (auto* panel = telaequip.Get()) {
        panel->GetEntity().SetActive(true);
        panel->ShowInfo(*role);
    }
}

void gerenciar_menu1::fecharequip() {
    if (auto* panel = telaequip.Get()) panel->GetEntity().SetActive(false);
}

void gerenciar_menu1::UnselectAllCollect() {
    for (auto* list : {&ListCardTowerCollects, &ListCardCollects}) {
        for (auto& object : *list) {
            // Tiles with closed buttons are left alone, so hideInfoBtns runs just where there is
            // something to hide.
            if (auto* tile = TileOf(object); tile != nullptr && tile->ButtonsOpen()) tile->hideInfoBtns();
        }
    }
}

// Acts on a slot tap at tutorial step 5 with the replace panel shown, and otherwise returns at
// once, so socket_hero can call it without a check. It hides the hand and starts the move to the
// battle page, but does not change the step itself.
void gerenciar_menu1::FinishReplaceTutorial() {
    bool panelShown = ShowCardReplace && ShowCardReplace->ActiveSelf();
    if (TutorStep() != kTutorialDeckStep || !panelShown) return;
    SetActive(Hand, false);
    StartSequence("goPageBattle", goPageBattle());
}

// Gives the object of slot 1's picture, or null when that image is not wired, so callers need to
// check.
engine::Entity* gerenciar_menu1::FirstSlotPicture() const {
    auto* picture = SpriteJoinSlots[0].Get();
    return picture != nullptr ? &picture->GetEntity() : nullptr;
}
