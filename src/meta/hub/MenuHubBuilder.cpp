/*
 * Builds the menu scene from a JSON layout. Build creates the hub first, because the clicks bound
 * while objects are made point at it, then creates the object tree and records every named object
 * in a flat index. The later passes look objects up in that index to fill the hub's fields, add
 * hidden tiles and wire the page strip; effect templates, arena names and chest pictures come
 * straight from the layout. A name missing from the layout gives an empty handle, not a failure,
 * so layout names and the names in the code must be kept in step.
 */
#include "meta/hub/MenuHubBuilder.h"

#include "locale/TranslateMenuScene.h"
#include "meta/chests/ChestOpen.h"
#include "meta/chests/ChestOpeningBuilder.h"
#include "meta/chests/SlotChest.h"
#include "meta/chests/abrirbaus.h"
#include "meta/hub/MenuPageSnap.h"
#include "meta/hub/gerenciar_menu1.h"
#include "meta/shop/GoldGemEffect.h"
#include "model/ui/UISay.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Entity.h"
#include "platform/core/JsonFields.h"
#include "platform/core/JsonText.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace MenuHubBuilder {
namespace {

using nlohmann::json;
using engine::Entity;
using engine::Handle;
namespace ui = engine::ui;
using H = gerenciar_menu1;

using engine::JsonString;
using engine::JsonVec3;

// Accepts one string or an array of strings, so "ui": "button" and "ui": ["button"] give the same
// result. A missing key gives an empty list, and array entries that are not strings are dropped.
std::vector<std::string> Words(const json& item, const char* key) {
    std::vector<std::string> words;
    auto it = item.find(key);
    if (it == item.end()) return words;
    if (it->is_string()) words.push_back(it->get<std::string>());
    if (it->is_array()) {
        for (const auto& w : *it) {
            if (w.is_string()) words.push_back(w.get<std::string>());
        }
    }
    return words;
}

// The dialogue panel: a speaker picture and a bubble with its line on each side.
void AddDialogue(engine::World& world, Entity& panel) {
    auto& say = panel.AddComponent<UISay>();
    say.Panel = &panel;
    // One pass per side; the conditional member choices below send each new component to the left
    // or right field. The slide sits on the bubble, so the text, being its child, belongs to what
    // slides.
    for (bool left : {true, false}) {
        auto& avatar = world.CreateEntity(left ? "AvatarLeft" : "AvatarRight", &panel.GetTransform());
        auto& bubble = world.CreateEntity(left ? "BubbleLeft" : "BubbleRight", &panel.GetTransform());
        ui::RectOf(bubble);
        auto& text = world.CreateEntity("Text", &bubble.GetTransform());
        (left ? say.AvatarLeft : say.AvatarRight) = &avatar.AddComponent<ui::Image>();
        (left ? say.TextLeft : say.TextRight) = &text.AddComponent<ui::Label>();
        (left ? say.animTextLeft : say.animTextRight) = &bubble.AddComponent<ui::PanelSlide>();
    }
}

// A chest slot: its picture, the three state panels with their labels, the open icon, the ready
// light with its running light, and the arrival animation.
void AddChestSlot(engine::World& world, Entity& entity) {
    auto& slot = entity.AddComponent<SlotChest>();
    auto& button = entity.AddComponent<ui::Button>();
    // The call is bound by name, so "Click" has to stay a callable name of SlotChest.
    button.OnClick().AddCall(slot, "Click");
    auto child = [&](const char* name, Entity& parent) -> Entity& { return Object(world, parent, name); };
    slot.ChestShow = &child("ChestShow", entity).AddComponent<ui::Image>();
    slot.OpenIcon = &child("OpenIcon", entity);
    // The time and arena labels are made under this panel, and the unlocking labels under theirs,
    // so switching a state panel takes its labels along.
    Entity& locked = child("InfoLocked", entity);
    slot.InfoLocked = &locked;
    slot.timeLockTxt = &child("timeLockTxt", locked).AddComponent<ui::Label>();
    slot.ArenaName = &child("ArenaName", locked).AddComponent<ui::Label>();
    Entity& unlocking = child("InfoUnlock", entity);
    slot.InfoUnlock = &unlocking;
    slot.timeUnLockTxt = &child("timeUnLockTxt", unlocking).AddComponent<ui::Label>();
    slot.PriceOpen = &child("PriceOpen", unlocking).AddComponent<ui::Label>();
    slot.InfoOpen = &child("InfoOpen", entity);
    Entity& light = child("ReadyLight", entity);
    slot.LightRun = &child("LightRun", light);
    // The light starts hidden. The slot keeps a handle only to the running light inside it, not to
    // this parent object.
    light.SetActive(false);
    slot.AnimChest = &entity.AddComponent<engine::Animation>();
}

// The chest information popup: title, values, the rarity rows, the two buttons and the picture.
void AddChestPopup(engine::World& world, Entity& entity) {
    auto& popup = entity.AddComponent<ChestOpen>();
    auto child = [&](const char* name, Entity& parent) -> Entity& { return Object(world, parent, name); };
    auto label = [&](const char* name, Entity& parent) { return &child(name, parent).AddComponent<ui::Label>(); };
    popup.Tittle = label("Tittle", entity);
    popup.GoldValue = label("GoldValue", entity);
    popup.CardsValue = label("CardsValue", entity);
    popup.CommonValue = label("CommonValue", entity);
    popup.PriceValue = label("PriceValue", entity);
    Entity& rarity = child("ListRarity", entity);
    popup.ListRarity = &rarity;
    // Each rarity has a row object with its value label inside, and the popup holds both: the row
    // can be hidden as a whole while the label only receives text.
    Entity& rare = child("RowRare", rarity);
    Entity& epic = child("RowEpic", rarity);
    Entity& legendary = child("RowLegendary", rarity);
    popup.RowRare = &rare;
    popup.RowEpic = &epic;
    popup.RowLegendary = &legendary;
    popup.RareValue = label("RareValue", rare);
    popup.EpicValue = label("EpicValue", epic);
    popup.LegendaryValue = label("LegendaryValue", legendary);
    // Each tuple gives the object's name, the popup field that receives it and the operation its
    // click runs. The field is a member pointer, which lets one loop body fill both.
    for (auto [name, field, call] : {std::tuple{"BtnOpen", &ChestOpen::BtnOpen, "Open"},
                                     std::tuple{"BtnUnlock", &ChestOpen::BtnUnlock, "Unlock_click"}}) {
        Entity& e = child(name, entity);
        popup.*field = &e;
        auto& button = e.AddComponent<ui::Button>();
        // The popup's Open button pays: the chests that reach it carry a gem price.
        if (std::string_view(call) == "Open") {
            // The listener holds a handle instead of a reference, so a click that arrives after
            // the popup is gone finds null and does nothing. A listener is needed here because a
            // call by name could not pass the true.
            button.OnClick().AddListener([target = Handle<ChestOpen>(&popup)] {
                if (auto* p = target.Get()) p->Open(true);
            });
        } else {
            button.OnClick().AddCall(popup, call);
        }
    }
    Entity& close = child("BtnClose", entity);
    close.AddComponent<ui::Button>().OnClick().AddCall(popup, "Close");
    popup.animator = &child("ChestPicture", entity).AddComponent<engine::Animator>();
}

// "click" names the hub's operation; "arg", when given, is the whole number it takes (the play
// entry's mode). A call by name carries only the click's values, so one with an argument is a listener.
void BindClick(engine::World& world, ui::Button& button, const json& item, gerenciar_menu1& hub) {
    std::string click = JsonString(item, "click");
    // A button without "click" is valid: it is created, but nothing is bound to it here.
    if (click.empty()) return;
    auto arg = item.find("arg");
    if (arg == item.end()) {
        // The name is passed on as text and is not checked here, so a misspelt "click" in the
        // layout is not reported at this point.
        button.OnClick().AddCall(hub, click);
        return;
    }
    // The range is checked before get<int> narrows the value: 2147483648 is one above the largest
    // int and is refused, and so is 1.0, because JSON holds it as a floating-point number.
    if (!arg->is_number_integer() || *arg < std::numeric_limits<int>::min() || *arg > std::numeric_limits<int>::max()) {
        world.GetLog().Error("menu hub: \"{}\" has an argument that is not a whole number; its click is left unbound",
                             JsonString(item, "name"));
        return;
    }
    // Captures the name and number by value, since the JSON item does not live as long as the
    // button. The hub is held by handle and checked at click time.
    button.OnClick().AddListener([target = Handle<gerenciar_menu1>(&hub), click, value = arg->get<int>()] {
        if (auto* h = target.Get()) h->CallMethod(click, engine::CallArg(value));
    });
}

// Adds the components in the order "ui" lists them, so one object can be, for example, an image
// and a button. The "say", "chestslot", "chestopening" and "chestpopup" kinds go to functions that
// build a whole panel instead of adding a single component.
void AddComponents(engine::World& world, Entity& entity, const json& item, gerenciar_menu1& hub) {
    for (const std::string& kind : Words(item, "ui")) {
        if (kind == "label") {
            entity.AddComponent<ui::Label>(JsonString(item, "text"));
        } else if (kind == "image") {
            entity.AddComponent<ui::Image>();
        } else if (kind == "button") {
            auto& button = entity.AddComponent<ui::Button>();
            BindClick(world, button, item, hub);
        } else if (kind == "slider") {
            entity.AddComponent<ui::Slider>();
        } else if (kind == "scroll") {
            entity.AddComponent<ui::ScrollView>();
        } else if (kind == "animator") {
            entity.AddComponent<engine::Animator>();
        } else if (kind == "slide") {
            entity.AddComponent<ui::PanelSlide>();
        } else if (kind == "input") {
            entity.AddComponent<ui::InputField>();
        } else if (kind == "say") {
            AddDialogue(world, entity);
        } else if (kind == "chestslot") {
            AddChestSlot(world, entity);
        } else if (kind == "chestopening") {
            ChestOpeningBuilder::Build(world, entity);
        } else if (kind == "chestpopup") {
            AddChestPopup(world, entity);
        } else if (kind == "pagesnap") {
            entity.AddComponent<MenuPageSnap>();
        } else if (kind == "camera") {
            // The menu's camera: the achievements canvas, kept across scenes, draws through it.
            entity.AddComponent<engine::Camera>();
            entity.SetTag("MainCamera");
        } else {
            // An unknown kind is logged and skipped; the object and its other components are still
            // made.
            world.GetLog().Warning("menu layout: '{}' has an unknown component '{}'", entity.Name(), kind);
        }
    }
}

// Creates the objects of one array under the given parent and calls itself for each "children"
// array, so a parent always exists before its children. Anything that is not an array is ignored.
void MakeObjects(engine::World& world, const json& items, engine::Transform* parent, gerenciar_menu1& hub, Built& built) {
    if (!items.is_array()) return;
    for (const auto& item : items) {
        std::string name = JsonString(item, "name");
        if (name.empty()) {
            world.GetLog().Warning("menu layout: an object without a name is skipped");
            // Skipping an unnamed object also skips its children, because they are reached only
            // through it.
            continue;
        }
        Entity& entity = world.CreateEntity(name, parent);
        auto& rect = ui::RectOf(entity);
        // A size is used only when it is exactly two numbers; otherwise the rectangle keeps the
        // size it was created with.
        if (auto it = item.find("size"); it != item.end() && it->is_array() && it->size() == 2 &&
                                         (*it)[0].is_number() && (*it)[1].is_number()) {
            rect.SetSizeDelta({(*it)[0].get<float>(), (*it)[1].get<float>()});
        }
        if (auto it = item.find("pos"); it != item.end()) {
            if (auto at = JsonVec3(*it)) entity.GetTransform().SetLocalPosition(*at);
        }
        AddComponents(world, entity, item, hub);
        // Objects from all depths share this one index, and lookups take no path. A name that the
        // code binds should therefore be used only once in the whole layout.
        built.Objects.emplace(name, &entity);
        if (auto it = item.find("children"); it != item.end()) MakeObjects(world, *it, &entity.GetTransform(), hub, built);
        // Applied last, so an object marked inactive still gets its components, its children and
        // its place in the index.
        if (auto it = item.find("active"); it != item.end() && it->is_boolean()) entity.SetActive(it->get<bool>());
    }
}

template <typename T>
Handle<T> Get(const Built& built, std::string_view name) {
    // Gives an empty handle both when no object has the name and when the object lacks a T
    // component. Neither case is logged, so a wrong layout name shows up only as a field that
    // stays empty.
    Entity* entity = built.Find(name);
    return Handle<T>(entity != nullptr ? entity->GetComponent<T>() : nullptr);
}

// Fills the hub's fields from the index, with one table for each handle type. It has to run after
// MakeObjects, since it only looks objects up and creates none.
void BindFields(gerenciar_menu1& hub, const Built& built) {
    for (auto [name, field] : std::initializer_list<std::pair<const char*, Handle<ui::Label> H::*>>{
             {"VictoryTropyTxt", &H::VictoryTropyTxt}, {"nameusertx", &H::nameusertx}, {"Clantxt", &H::Clantxt},
             {"goldtx", &H::goldtx}, {"gematx", &H::gematx}, {"xptx", &H::xptx}, {"leveltx", &H::leveltx},
             {"TotalCardCollect", &H::TotalCardCollect}, {"namearena", &H::namearena},
             {"TimeChestFree", &H::TimeChestFree}, {"TroppyValueQueen", &H::TroppyValueQueen},
             {"TowerPointTx", &H::TowerPointTx}}) {
        hub.*field = Get<ui::Label>(built, name);
    }
    for (auto [name, field] : std::initializer_list<std::pair<const char*, Handle<Entity> H::*>>{
             {"TutorialBattle", &H::TutorialBattle}, {"TranningStep", &H::TranningStep},
             {"TrainningBuild", &H::TrainningBuild}, {"TrainningConquest", &H::TrainningConquest},
             {"TranningPvP", &H::TranningPvP}, {"Hand", &H::Hand}, {"TowerSkill1", &H::TowerSkill1},
             {"TowerSkill2", &H::TowerSkill2}, {"TowerSkill3", &H::TowerSkill3},
             {"UserLvlUpPanel", &H::UserLvlUpPanel}, {"HorScreen", &H::HorScreen}, {"InfoPlayer", &H::InfoPlayer},
             {"chestfreeliberado", &H::chestfreeliberado}, {"chestcoroaliberado", &H::chestcoroaliberado},
             {"FriendlyIcon", &H::FriendlyIcon},
             {"contentShop", &H::contentShop}, {"telabatle", &H::telabatle}, {"teladeck", &H::teladeck},
             {"telaloja", &H::telaloja}, {"arenas_tela", &H::arenas_tela}, {"WaitLoadingPanel", &H::WaitLoadingPanel},
             {"LogPanel", &H::LogPanel}, {"RankPanel", &H::RankPanel}, {"GiftCode", &H::GiftCode},
             {"SettingPanel", &H::SettingPanel}, {"RateMePanel", &H::RateMePanel},
             {"FreeGemsPanel", &H::FreeGemsPanel}, {"FreeGemsReward", &H::FreeGemsReward}}) {
        Entity* entity = built.Find(name);
        hub.*field = Handle<Entity>(entity);
    }
    // Here the object and field names differ: the animator on "ShopBtn" goes to ShopAnimator, and
    // the one on "MainPage" goes to MainPageAnim.
    for (auto [name, field] : std::initializer_list<std::pair<const char*, Handle<engine::Animator> H::*>>{
             {"ShopBtn", &H::ShopAnimator}, {"DeckBtn", &H::DeckAnimator}, {"MainBtn", &H::MainAnimator},
             {"ClanBtn", &H::ClanAnimator}, {"TiviBtn", &H::TiviAnimator}, {"MainPage", &H::MainPageAnim},
             {"AnimTowerGet", &H::AnimTowerGet}, {"AnimGoldGet", &H::AnimGoldGet}, {"AnimGemGet", &H::AnimGemGet}}) {
        hub.*field = Get<engine::Animator>(built, name);
    }
    // "HorScreen" is bound twice: above as the object itself and here as its scroll view, in
    // ScrollRectScreens.
    for (auto [name, field] : std::initializer_list<std::pair<const char*, Handle<ui::ScrollView> H::*>>{
             {"ScrollMain", &H::ScrollMain}, {"HorScreen", &H::ScrollRectScreens}, {"scrollDeck", &H::scrollDeck}}) {
        hub.*field = Get<ui::ScrollView>(built, name);
    }
    hub.barraxp = Get<ui::Slider>(built, "barraxp");
    hub.barracoroa = Get<ui::Slider>(built, "barracoroa");
    hub.ChestOpenPanel = Get<ChestOpen>(built, "ChestOpenPanel");
    hub.OpenChestPanel = Get<abrirbaus>(built, "OpenChestPanel");
    for (std::size_t n = 0; n < hub.GOChestSlot.size(); ++n) {
        // Layout names count from 1 and the array from 0, so "GOChestSlot1" fills GOChestSlot[0].
        hub.GOChestSlot[n] = Get<SlotChest>(built, "GOChestSlot" + std::to_string(n + 1));
    }
    hub.arenas = Get<ui::Image>(built, "arenas");
    hub.UISayPanel = Get<UISay>(built, "UISayPanel");
    hub.AchivementBtn = Get<ui::Button>(built, "AchivementBtn");
    hub.TextGiftCode = Get<ui::InputField>(built, "TextGiftCode");
    hub.CoinTargetRect = Get<ui::RectTransform>(built, "CoinTarget");
    hub.GemTargetRect = Get<ui::RectTransform>(built, "GemTarget");
    hub.ContentDeck = Get<ui::RectTransform>(built, "ContentDeck");
    // The four arrays are parallel: index n in each belongs to the same card. The loop is bounded
    // by card alone, so the other three must be at least as long.
    for (std::size_t n = 0; n < hub.card.size(); ++n) {
        std::string i = std::to_string(n + 1);
        hub.card[n] = Handle<Entity>(built.Find("card" + i));
        hub.button_info[n] = Handle<Entity>(built.Find("button_info" + i));
        hub.barraevolu[n] = Handle<Entity>(built.Find("barraevolu" + i));
        hub.luz[n] = Handle<Entity>(built.Find("luz" + i));
    }
    for (const char* name : {"ScrollShop", "scrollDeck", "ScrollClan", "ScrollTivi"}) {
        // A list that is not found is left out instead of leaving a gap, so the lists after it
        // move up one index.
        if (auto view = Get<ui::ScrollView>(built, name)) hub.ScrollVertScreens.push_back(view);
    }
}

// The strip's scroll view, its content of five pages, and the snapper's additions.
void WireStrip(const Built& built) {
    Entity* strip = built.Find("HorScreen");
    Entity* pages = built.Find("Pages");
    // The strip needs both its frame and its content. If either is missing, the function also
    // leaves without wiring the vertical lists below.
    if (strip == nullptr || pages == nullptr) return;
    auto* view = strip->GetComponent<ui::ScrollView>();
    auto* snap = strip->GetComponent<MenuPageSnap>();
    if (view != nullptr) {
        view->SetContent(&ui::RectOf(*pages));
        // The strip scrolls sideways only, while the lists below have their horizontal movement
        // turned off.
        view->SetVertical(false);
    }
    if (snap != nullptr) {
        // The page count is fixed here and not taken from the layout, so adding or removing a page
        // under "Pages" means changing this number too.
        snap->SetPageCount(5);
        snap->SetStartingPage(2);
        snap->Strip = Handle<Entity>(pages);
        snap->Highlight = Handle<Entity>(built.Find("PageHighlight"));
        snap->ShopAnimator = Get<engine::Animator>(built, "CardShopAnim");
    }
    for (const char* name : {"ScrollShop", "scrollDeck", "ScrollClan", "ScrollTivi"}) {
        Entity* list = built.Find(name);
        auto* scroll = list != nullptr ? list->GetComponent<ui::ScrollView>() : nullptr;
        // The content is searched for under its own list and not in the index, because several
        // lists have a child named "Content".
        Entity* content = list != nullptr ? list->Find("Content") : nullptr;
        if (scroll == nullptr || content == nullptr) continue;
        scroll->SetContent(&ui::RectOf(*content));
        scroll->SetHorizontal(false);
    }
}

// Turns each entry of "effects" into a template registered under the entry's key. No effect object
// is created here; the registered function builds one from the root it is given.
void RegisterEffects(engine::World& world, const json& layout, gerenciar_menu1& hub) {
    auto it = layout.find("effects");
    if (it == layout.end() || !it->is_object()) return;
    for (const auto& [path, effect] : it->items()) {
        auto pieces = effect.find("pieces");
        // An entry without a "pieces" array is skipped entirely, so its "kind" does not reach the
        // hub either.
        if (pieces == effect.end() || !pieces->is_array()) continue;
        std::vector<std::vector<glm::vec3>> paths;
        for (const auto& piece : *pieces) {
            std::vector<glm::vec3> waypoints;
            if (piece.is_array()) {
                for (const auto& w : piece) {
                    // A waypoint that cannot be read is dropped, and the path goes on with the
                    // next one.
                    if (auto at = JsonVec3(w)) waypoints.push_back(*at);
                }
            }
            // Added even when empty, so every piece in the layout keeps its position and its
            // "Piece" number.
            paths.push_back(std::move(waypoints));
        }
        // Captures the paths by copy, because the local vector is gone by the time the template is
        // used.
        world.GetTemplates().Register(path, [paths](Entity& root) {
            engine::World& w = root.GetWorld();
            root.AddComponent<GoldGemEffect>();
            for (std::size_t i = 0; i < paths.size(); ++i) {
                auto& piece = w.CreateEntity("Piece" + std::to_string(i + 1), &root.GetTransform());
                piece.AddComponent<EffectPath>().Waypoints = paths[i];
            }
            w.CreateEntity("Glow", &root.GetTransform());
        });
        std::string kind = JsonString(effect, "kind");
        // The hub keeps the template's key, not an object. If several entries have the same kind,
        // the last one visited wins.
        if (kind == "coin") hub.CoinEffectTemplate = path;
        if (kind == "gem") hub.GemEffectTemplate = path;
    }
}

// The collection tiles and the daily shop card tiles: rows of hidden tiles under their lists.
void MakeTiles(engine::World& world, const json& layout, gerenciar_menu1& hub, const Built& built) {
    auto it = layout.find("tiles");
    if (it == layout.end() || !it->is_object()) return;
    for (auto [list, field] : std::initializer_list<std::pair<const char*, std::vector<Handle<Entity>> H::*>>{
             {"ListCardCollects", &H::ListCardCollects},
             {"ListCardTowerCollects", &H::ListCardTowerCollects},
             {"CardAppear_Shop", &H::CardAppear_Shop}}) {
        Entity* parent = built.Find(list);
        auto count = it->find(list);
        // Both sides are needed: the list object made from the layout and a whole-number count
        // under the same name. Otherwise this list gets no tiles.
        if (parent == nullptr || count == it->end() || !count->is_number_integer()) continue;
        // Limits the count to between 0 and 100: 250 makes 100 tiles and -5 makes none.
        int n = std::clamp(count->get<int>(), 0, 100);
        for (int i = 0; i < n; ++i) {
            // Tiles are numbered from 0, so the name's number equals the index in the hub's
            // vector: "CardAppear_Shop0" is the first entry. They are not added to the index, so
            // Built::Find does not see them.
            Entity& tile = world.CreateEntity(std::string(list) + std::to_string(i), &parent->GetTransform());
            ui::RectOf(tile);
            tile.AddComponent<ui::Image>();
            tile.SetActive(false);
            (hub.*field).emplace_back(&tile);
        }
    }
}

}  // namespace

// Returns null for an unknown name; callers must check before using the result.
Entity* Built::Find(std::string_view name) const {
    auto it = Objects.find(name);
    return it != Objects.end() ? it->second : nullptr;
}

Entity& Object(engine::World& world, Entity& parent, std::string name) {
    return ui::Object(world, std::move(name), &parent.GetTransform());
}

ui::Label& FixedLabel(engine::World& world, Entity& parent, std::string name) {
    // Passes a copy of the name, since it is still needed for the comparison below.
    auto& label = Object(world, parent, name).AddComponent<ui::Label>();
    for (const auto& entry : TranslateMenuScene::Labels()) {
        // A name without an entry in the table leaves the label without text set here.
        if (entry.name == name) label.SetRichText(entry.rich);
    }
    return label;
}

// The hub's parent object, which is also the parent of the layout's top-level objects, as Build
// creates both under the same transform. Null when there is no hub or it was built without a
// parent.
Entity* Built::Top() const {
    if (Hub == nullptr) return nullptr;
    engine::Transform* parent = Hub->GetEntity().GetTransform().Parent();
    return parent != nullptr ? &parent->GetEntity() : nullptr;
}

Built Build(engine::World& world, engine::Transform* parent) {
    Built built;
    Entity& hubObject = world.CreateEntity("gerenciar_menu1", parent);
    ui::RectOf(hubObject);
    auto& hub = hubObject.AddComponent<gerenciar_menu1>();
    built.Hub = &hub;
    auto asset = engine::Resources::LoadText(world, Resource);
    std::string error;
    // A missing resource becomes a null JSON value, so the check below handles it together with
    // text that does not hold an object.
    json layout = asset ? engine::ParseJson(asset->text, &error) : json();
    if (!layout.is_object()) {
        world.GetLog().Error("menu layout: '{}' is missing or not a layout {}", Resource, error);
        // On this path the result still has its hub, but its index is empty and the hub's fields
        // are unbound, so callers cannot take a set Hub as proof that the layout loaded.
        return built;
    }
    if (auto it = layout.find("objects"); it != layout.end()) MakeObjects(world, *it, parent, hub, built);
    BindFields(hub, built);
    MakeTiles(world, layout, hub, built);
    WireStrip(built);
    RegisterEffects(world, layout, hub);
    // Appended in layout order, and that order decides the arena numbers.
    for (const std::string& picture : Words(layout, "arenas")) hub.aren.push_back(picture);
    std::vector<std::string> chests = Words(layout, "chestPictures");
    // Stops at the shorter of the two, so surplus pictures in the layout are ignored and array
    // places without a picture keep their initial value.
    for (std::size_t n = 0; n < chests.size() && n < hub.ImageChest.size(); ++n) {
        hub.ImageChest[n] = engine::Resources::LoadSprite(world, chests[n]);
        if (!hub.ImageChest[n]) world.GetLog().Error("menu layout: no chest picture '{}'", chests[n]);
    }
    // A missing key keeps the hub's own starting value, while a key that is present but unreadable
    // sets the position to zero.
    if (auto it = layout.find("posGoldInit"); it != layout.end()) hub.posGoldInitAt = JsonVec3(*it).value_or(glm::vec3(0.0f));
    if (auto it = layout.find("posGemInit"); it != layout.end()) hub.posGemInitAt = JsonVec3(*it).value_or(glm::vec3(0.0f));
    return built;
}

}  // namespace MenuHubBuilder
