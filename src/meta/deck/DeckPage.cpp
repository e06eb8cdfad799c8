/*
 * Builds the Deck page's objects and components and stores handles to them in the hub, whose deck
 * methods later find their tabs, slots, clips and panels through those handles. Taps reach the hub
 * through listeners holding a handle, and reach tiles and panels through calls bound by method
 * name. Positions in the hub's arrays carry meaning: slot n is stored at n - 1, and so are tab n
 * and king candidate n. The hub, DeckPage and DeckSlots must exist beforehand, otherwise nothing
 * is built.
 */
#include "meta/deck/DeckPage.h"

#include "meta/cards/CardPanels.h"
#include "meta/cards/JoinSlot.h"
#include "meta/cards/cardDeckReplace.h"
#include "meta/cards/dados_hero.h"
#include "meta/cards/evolucaook.h"
#include "meta/cards/gerenciarcarta.h"
#include "meta/hub/gerenciar_menu1.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace deck_page {
namespace {

using engine::Entity;
namespace ui = engine::ui;

using MenuHubBuilder::Object;

// Reuses a button already on the object, so its taps gain a listener instead of the object gaining
// a second button.
ui::Button& ButtonOn(Entity& e) {
    auto* button = e.GetComponent<ui::Button>();
    return button != nullptr ? *button : e.AddComponent<ui::Button>();
}

// Slot k's clip player: shake, rest, details open and close.
void AddSlotClips(engine::Animation& animation, int slot) {
    // These names have to equal the ones in kSlotClips, which the hub plays by text. Slot 1 is
    // irregular: it gets "deatlhes" and "deatlhes1", while slot 2 gets "detalhe2" and "detalhe2a".
    const std::string k = std::to_string(slot);
    const std::string open = slot == 1 ? "deatlhes" : "detalhe" + k;
    const std::string close = slot == 1 ? "deatlhes1" : "detalhe" + k + "a";
    animation.PlayAutomatically = false;
    for (auto [name, length] : std::initializer_list<std::pair<std::string, float>>{
             {"treme" + k, 0.3f}, {"normal" + k, 0.2f}, {open, 0.25f}, {close, 0.25f}}) {
        // The clips carry just a name and a length; no curves are added to them here.
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->Name = name;
        clip->Length = length;
        animation.AddClip(clip, name);
    }
}

template <typename F>
void OnClick(Entity& e, gerenciar_menu1& hub, F call) {
    // The listener keeps a handle instead of a reference and tests it at each click, so a tap
    // arriving after the hub is gone does nothing.
    ButtonOn(e).OnClick().AddListener([target = engine::Handle<gerenciar_menu1>(hub), call] {
        if (auto* h = target.Get()) call(*h);
    });
}

// The tile's taps: the tile opens its buttons, which use the card or show its information.
void BindTile(engine::World& world, gerenciarcarta& tile) {
    Entity& object = tile.GetEntity();
    // Methods are named as text here, so renaming one in gerenciarcarta also needs a change here;
    // the compiler does not notice a mismatch.
    ButtonOn(object).OnClick().AddCall(tile, "open");
    if (Entity* buttons = object.Find("BtnGroup")) {
        ButtonOn(Object(world, *buttons, "BtnUse")).OnClick().AddCall(tile, "carta");
        ButtonOn(Object(world, *buttons, "BtnInfo")).OnClick().AddCall(tile, "ViewInfo");
    }
}

}  // namespace

void Build(engine::World& world, const MenuHubBuilder::Built& built) {
    if (built.Hub == nullptr) return;
    gerenciar_menu1& hub = *built.Hub;
    Entity* pagePtr = built.Find("DeckPage");
    Entity* slotsPtr = built.Find("DeckSlots");
    // Both objects are checked before anything is added, so a layout lacking one of them leaves
    // the hub's deck fields untouched.
    if (pagePtr == nullptr || slotsPtr == nullptr) {
        world.GetLog().Error("menu layout: no DeckPage or DeckSlots; the Deck page is left empty");
        return;
    }
    Entity& page = *pagePtr;
    Entity& slots = *slotsPtr;
    hub.XpNormal = engine::Resources::LoadSprite(world, "UI/Deck/xpNormal");
    hub.XpUp = engine::Resources::LoadSprite(world, "UI/Deck/xpUp");
    hub.sprDeckNormal = engine::Resources::LoadSprite(world, "UI/Deck/tabNormal");
    hub.sprDeckSel = engine::Resources::LoadSprite(world, "UI/Deck/tabSelected");

    // Tabs and the places the slots slide in from.
    for (int tab = 1; tab <= 3; ++tab) {
        const auto t = static_cast<std::size_t>(tab - 1);
        auto& button = Object(world, page, "BtnDeck" + std::to_string(tab));
        hub.ImgBtnDeck[t] = button.AddComponent<ui::Image>();
        OnClick(button, hub, [tab](gerenciar_menu1& h) { h.TabDeck_click(tab); });
        auto& from = Object(world, page, "GoPosDeck" + std::to_string(tab));
        // Gives x = -600 for tab 1, 0 for tab 2 and 600 for tab 3. TabDeck_click uses these as the
        // start of the slots' slide, so each tab brings its deck in from its own place.
        from.GetTransform().SetLocalPosition({-600.0f + 600.0f * static_cast<float>(t), 0.0f, 0.0f});
        hub.GoPosDeck[t] = from;
    }
    auto& badge = Object(world, page, "BadgeLvlUp");
    // LoadCardJoinBattle reaches the badge as this label's parent, so the label has to stay
    // directly under it or the wrong object is shown and hidden.
    hub.TotalCardLvlUpTx = Object(world, badge, "TotalCardLvlUpTx").AddComponent<ui::Label>();
    badge.SetActive(false);
    hub.ElixirTotalTx = Object(world, page, "ElixirTotalTx").AddComponent<ui::Label>();

    // The nine slots: the layout's "card1" .. "card8" hold heroes, a ninth the king-tower hero.
    slots.AddComponent<ui::PanelSlide>();
    // TabDeck_click starts all slides found from this parent, so slot pictures need to be below it
    // to slide in.
    hub.SlotJoinParent = slots;
    for (int slot = 1; slot <= 9; ++slot) {
        const auto k = static_cast<std::size_t>(slot - 1);
        const std::string n = std::to_string(slot);
        Entity* picture = built.Find("card" + n);
        if (picture == nullptr) picture = &Object(world, slots, "card" + n);
        JoinSlot& tile = card_panels::AttachSlotTile(world, *picture, built.Find("barraevolu" + n));
        picture->AddComponent<ui::PanelSlide>();
        hub.GoJoinSlots[k] = tile;
        // The image is looked up and not added, so it must already be on the picture at this
        // point; otherwise the hub has no picture to change for this slot.
        hub.SpriteJoinSlots[k] = picture->GetComponent<ui::Image>();
        // The king-tower slot stops here: the details clips, the information button and the
        // socket_hero tap belong to slots 1 to 8, and socket_hero refuses 9.
        if (slot == 9) continue;
        hub.card[k] = *picture;
        hub.barraevolu[k] = built.Find("barraevolu" + n);
        if (Entity* info = built.Find("button_info" + n)) {
            // The button does not pass its slot; chamarequip shows the card that the last details
            // tap stored in SlotRoleJoinSele.
            OnClick(*info, hub, [](gerenciar_menu1& h) { h.chamarequip(); });
        }
        auto& clips = picture->AddComponent<engine::Animation>();
        AddSlotClips(clips, slot);
        hub.mexe[k] = clips;
        OnClick(*picture, hub, [slot](gerenciar_menu1& h) { h.socket_hero(slot); });
    }

    // The replace panel, its confirmation and its close button.
    auto& panel = Object(world, page, "ShowCardReplace");
    panel.AddComponent<engine::Animator>();
    panel.AddComponent<ui::PanelSlide>();
    // socket_hero writes the chosen slot's callback name into this component, and the BtnReplace
    // tap then calls its Replace. Choosing a slot and confirming it are therefore two separate
    // taps.
    auto& replace = panel.AddComponent<cardDeckReplace>();
    hub.ShowCardReplace = panel;
    hub.cartaselect = Object(world, panel, "cartaselect").AddComponent<ui::Image>();
    hub.RarityReplace = Object(world, panel, "RarityReplace").AddComponent<ui::Image>();
    ButtonOn(Object(world, panel, "BtnReplace")).OnClick().AddCall(replace, "Replace");
    OnClick(Object(world, panel, "BtnClose"), hub, [](gerenciar_menu1& h) { h.fechar(); });
    panel.SetActive(false);
    auto& effect = Object(world, page, "EffectReplace");
    // ShowReplaceEffect looks this animator up on the object, moves the object onto the changed
    // slot and plays it.
    effect.AddComponent<engine::Animator>();
    effect.SetActive(false);
    hub.EffectReplace = effect;

    // King candidates: a tap confirms the shown one into the king-tower slot.
    auto& kings = Object(world, page, "CardsKingReplace");
    for (int i = 1; i <= kKingCandidates; ++i) {
        auto& candidate = Object(world, kings, "King" + std::to_string(i));
        candidate.AddComponent<ui::Image>();
        candidate.AddComponent<engine::Animator>();
        // ReplaceKing finds this frame by its name, so the text must match there.
        Object(world, candidate, "bgRarityType").AddComponent<ui::Image>();
        auto& confirm = candidate.AddComponent<replacekingEvent>();
        ButtonOn(candidate).OnClick().AddCall(confirm, "Replace");
        candidate.SetActive(false);
        // Appended in order, so King1 is at index 0; ReplaceKing subtracts 1 from the candidate
        // number to find it again.
        hub.CardsKingReplace.emplace_back(&candidate);
    }

    // The collection on the layout's tiles; tower tile i shows king candidate i + 1.
    for (auto& object : hub.ListCardCollects) {
        if (auto* tile = object.Get()) BindTile(world, card_panels::AttachCollectionTile(world, *tile));
    }
    for (std::size_t i = 0; i < hub.ListCardTowerCollects.size(); ++i) {
        auto* object = hub.ListCardTowerCollects[i].Get();
        // A missing tile is skipped without shifting the others, so tile index and candidate
        // number keep their fixed relation.
        if (object == nullptr) continue;
        gerenciarcarta& tile = card_panels::AttachCollectionTile(world, *object);
        BindTile(world, tile);
        const int candidate = static_cast<int>(i) + 1;
        // The candidate number is copied into the listener, while the tile is held by handle and
        // tested when tapped.
        ButtonOn(Object(world, *object, "BtnKing")).OnClick().AddListener([target = engine::Handle<gerenciarcarta>(tile), candidate] {
            if (auto* t = target.Get()) t->ReplaceKing(candidate);
        });
    }

    hub.telaequip = card_panels::BuildInfoPanel(world, &page.GetTransform());
    hub.LvlUpPanel = card_panels::BuildLevelUpPanel(world, &page.GetTransform());
}

}  // namespace deck_page
