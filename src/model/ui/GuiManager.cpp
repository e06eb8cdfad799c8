/*
 * Serves the screens with toasts, message boxes, card pictures and rarity frames from one shared
 * component. Toasts and boxes are instantiated from templates, given their text, then moved under
 * ParentUI, so that handle has to follow the current scene. Card pictures go through per-id caches
 * that remember successful loads. Awake publishes the instance and indexes the attribute rows, so
 * ListAtribCard must be filled before it runs.
 */
#include "model/ui/GuiManager.h"

#include "model/state/ReplyScreens.h"
#include "model/ui/msgFly.h"
#include "model/ui/msgbox.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/PanelSlide.h"

#include <string>

GuiManager* GuiManager::Instance(engine::World& world) { return engine::WorldInstance<GuiManager>::Of(world); }
GuiManager* GuiManager::Instance() { return engine::WorldInstance<GuiManager>::TryCurrent(); }

const engine::CallTable* GuiManager::Callables() const {
    // Built once and shared by all instances; being static, it stays valid behind the returned
    // pointer. The strings are the names callers use, so renaming a method here does not change
    // them.
    static const auto table = engine::CallTable::Of<GuiManager>()
                                  .Add("MoveTest", &GuiManager::MoveTest)
                                  .Add("MoveOutTest", &GuiManager::MoveOutTest);
    return &table;
}

void GuiManager::Awake() {
    auto& world = GetWorld();
    engine::WorldInstance<GuiManager>::Set(*this);
    // The index is rebuilt from nothing, and emplace never overwrites: with two rows for eDamage
    // the first stays and the second is just logged. The entries are copies, so later edits to
    // ListAtribCard do not reach DictCardAtrib.
    DictCardAtrib.clear();
    for (const auto& row : ListAtribCard) {
        if (!DictCardAtrib.emplace(row.atrrib, row).second) {
            world.GetLog().Warning("GuiManager: card attribute {} is listed twice; the first row is kept",
                                   static_cast<int>(row.atrrib));
        }
    }
    // These settings belong to the World, not to this component, so they apply to sliding panels
    // of other screens as well.
    auto& slides = engine::ui::PanelSlide::Settings(world);
    slides.Speed = 4.0f;
    slides.AutoAnimate = false;
}

void GuiManager::Start() {
    auto& world = GetWorld();
    if (auto* test = TestMove.Get()) {
        auto p = test->GetTransform().LocalPosition();
        world.GetLog().Info("GuiManager: TestMove at ({}, {}, {})", p.x, p.y, p.z);
    }
    world.DontDestroyOnLoad(GetEntity());
    if (auto* animator = TestAnimator.Get()) animator->Play("emotion4");
}

engine::Entity* GuiManager::Place(engine::Entity* made) {
    if (made != nullptr) made->GetTransform().SetParent(ParentUI.Get(), false);
    return made;
}

engine::Entity* GuiManager::LoadMsg(std::string_view text) {
    engine::Entity* toast = GetWorld().Instantiate(ToastTemplate);
    if (toast == nullptr) return nullptr;
    // A template without msgFly still yields a toast, but without the text; LoadMsgError logs that
    // case.
    if (auto* fly = toast->GetComponent<msgFly>()) fly->SetMsg(std::string(text));
    return Place(toast);
}

// The prefab is a pointer because the caller's handle may be empty; that ends in a warning with
// the lost text and a null result, not a failed instantiation.
engine::Entity* GuiManager::LoadMsgError(std::string_view text, const engine::Entity* prefab) {
    auto& world = GetWorld();
    if (prefab == nullptr) {
        world.GetLog().Warning("GuiManager: no toast template for the message '{}'", text);
        return nullptr;
    }
    engine::Entity* toast = world.Instantiate(*prefab);
    if (toast == nullptr) return nullptr;
    if (auto* fly = toast->GetComponent<msgFly>()) {
        fly->SetMsg(std::string(text));
    } else {
        world.GetLog().Warning("GuiManager: the toast template '{}' has no msgFly", prefab->Name());
    }
    return Place(toast);
}

engine::Entity* GuiManager::LoadMsgBox(std::string_view text, std::string_view tittle, engine::Entity* GOSendMsg,
                                       std::string_view funcallback, bool OkEnable, bool CloseEnable) {
    engine::Entity* box = GetWorld().Instantiate(MsgBoxTemplate);
    if (box == nullptr) return nullptr;
    if (auto* msg = box->GetComponent<msgbox>()) {
        msg->SetMsg(std::string(text), std::string(tittle), GOSendMsg, std::string(funcallback), OkEnable,
                    CloseEnable);
    }
    return Place(box);
}

std::optional<int> GuiManager::GetCurScreen() const {
    const auto* hub = ReplyScreens::Of(GetWorld()).MenuHub.Get();
    if (hub == nullptr) return std::nullopt;
    return hub->CurScreen();
}

void GuiManager::MoveTest() {
    auto& time = GetWorld().GetTime();
    // Any value other than 0 goes to 0, so a scale of 0.5 becomes 0 on the first call and 1 on the
    // second; the earlier scale is not remembered.
    time.SetTimeScale(time.TimeScale() == 0.0f ? 1.0f : 0.0f);
}

void GuiManager::MoveOutTest() {
    if (auto* test = TestMove.Get()) {
        if (auto* slide = test->GetComponent<engine::ui::PanelSlide>()) slide->MoveOut();
    }
}

std::optional<engine::Sprite> GuiManager::CachedCardSprite(std::map<int, std::optional<engine::Sprite>>& cache,
                                                           int iID, std::string_view suffix) {
    auto it = cache.find(iID);
    // An entry holding no sprite does not count as a hit, so a picture that was missing is looked
    // up again on each request and appears once the resource can be loaded.
    if (it != cache.end() && it->second) return it->second;
    // The suffix picks the variant: id 26 with "a" loads "cards/26a". Each variant needs its own
    // cache, since the key is the id alone.
    auto sprite = engine::Resources::LoadSprite(GetWorld(), "cards/" + std::to_string(iID) + std::string(suffix));
    cache[iID] = sprite;
    return sprite;
}

std::optional<engine::Sprite> GuiManager::GetCardSpriteByID(int iID) { return CachedCardSprite(ListCardSprite, iID, ""); }

std::optional<engine::Sprite> GuiManager::GetCardSpriteMonoByID(int iID) {
    return CachedCardSprite(ListCardMonoSprite, iID, "a");
}

std::optional<engine::Sprite> GuiManager::GetCardSpriteJoinByID(int iID) const {
    return engine::Resources::LoadSprite(GetWorld(), "cards/" + std::to_string(iID) + "b");
}

// The spellings differ in case: "common" matches, "Common" gives none. An empty result can also
// mean a known rarity whose frame was not loaded.
std::optional<engine::Sprite> GuiManager::GetSpriteRarity(std::string_view ratityType) const {
    if (ratityType == "common") return RarityCommon;
    if (ratityType == "Rare") return RarityRare;
    if (ratityType == "Epic") return RarityEpic;
    if (ratityType == "Legendary") return RarityLegendary;
    if (ratityType == "Mono") return RarityMono;
    return std::nullopt;
}

std::optional<engine::Sprite> GuiManager::GetSpriteRarity(const std::optional<std::string>& ratityType) const {
    // An absent text has to be caught here, before the dereference below.
    if (!ratityType) return std::nullopt;
    return GetSpriteRarity(std::string_view(*ratityType));
}
