/*
 * Keeps screen-space widgets attached to objects of the 3D town. AddInGameUI takes a widget from
 * the pool and lists it with its object; LateUpdate then places and orders the listed widgets.
 * UICollect moves itself and ends its own life, so it must leave the shared list through Forget
 * before it goes back to the pool.
 */
#include "town/ui/UIInGame.h"

#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "town/Building.h"
#include "kit/HXObjectPool.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace HX {

UIInGame* UIInGame::instance(engine::World& world) { return engine::WorldInstance<UIInGame>::Of(world); }
UIInGame* UIInGame::instance() { return engine::WorldInstance<UIInGame>::TryCurrent(); }

void UIInGame::Awake() { engine::WorldInstance<UIInGame>::Set(*this); }

engine::Entity* UIInGame::AddInGameUI(engine::Entity& prefab, engine::Transform& trObject) {
    // The widget waits at a far-off position until the next SortInGameUI gives it its real one.
    engine::Entity* widget = HXObjectPool::Spawn(prefab, InGameUIRoot.Get(), glm::vec3(1000.0f), glm::quat(1, 0, 0, 0));
    if (widget == nullptr) return nullptr;
    widget->GetTransform().SetLocalScale(glm::vec3(1.0f));
    InGameUIs.push_back({&trObject, &widget->GetTransform(), 0.0f});
    return widget;
}

void UIInGame::RemoveInGameUI(engine::Transform& trObject) {
    for (auto it = InGameUIs.begin(); it != InGameUIs.end(); ++it) {
        if (it->trObject.Get() != &trObject) continue;
        // The widget is read before the erase, which invalidates the iterator; that is also why
        // the loop returns here instead of going on.
        engine::Transform* widget = it->trUI.Get();
        InGameUIs.erase(it);
        if (widget != nullptr) HXObjectPool::Unspawn(widget->GetEntity());
        return;
    }
}

void UIInGame::Forget(engine::Transform& trUI) {
    std::erase_if(InGameUIs, [&](const InGameUI& entry) { return entry.trUI.Get() == &trUI; });
}

// Runs after the Update calls of the frame, so the widgets use positions that objects and camera
// have already reached.
void UIInGame::LateUpdate() { SortInGameUI(); }

void UIInGame::SortInGameUI() {
    // An entry whose object or widget is gone (or whose widget went back to the pool) leaves the list.
    std::erase_if(InGameUIs, [](const InGameUI& entry) {
        return !entry.trObject || !entry.trUI || !entry.trUI->GetEntity().ActiveSelf();
    });
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (camera == nullptr) return;
    glm::vec3 eye = camera->GetTransform().Position();
    for (auto& entry : InGameUIs) {
        glm::vec3 p = entry.trObject->Position() + glm::vec3(0.0f, 1.0f, 0.0f);
        // A collect pop-up places itself as it rises; the pass only orders it.
        if (entry.trUI->GetEntity().GetComponent<UICollect>() == nullptr) {
            glm::vec3 screen = camera->WorldToScreenPoint(p);
            screen.z = 0.0f;
            entry.trUI->SetPosition(screen);
        }
        // The distance is negated so that an ascending sort puts far entries first: 10 units away
        // gives -10, 5 units gives -5. The nearer widget gets the higher sibling index and is
        // drawn later, on top.
        entry.depth = -glm::length(p - eye);
    }
    // Farthest first; entries at the same distance keep their order.
    std::stable_sort(InGameUIs.begin(), InGameUIs.end(), [](const InGameUI& a, const InGameUI& b) { return a.depth < b.depth; });
    for (std::size_t i = 0; i < InGameUIs.size(); ++i) InGameUIs[i].trUI->SetSiblingIndex(static_cast<int>(i));
}

void UIInfo::OnCopied(const engine::CopyMap& map) {
    for (auto* g : {&groupRoot, &groupInfo, &groupProgress, &groupCollect}) *g = map.Map(*g);
    for (auto* l : {&Name, &Level, &TimeLeft}) *l = map.Map(*l);
    for (auto* i : {&Progress, &Icon, &CollectDialog, &CollectIcon}) *i = map.Map(*i);
}

void UIInfo::OnButtonCollect() {
    if (auto* b = building.Get()) b->Collect();
}

const engine::CallTable* UIInfo::Callables() const {
    static const engine::CallTable table = engine::CallTable::Of<UIInfo>().Add("OnButtonCollect", &UIInfo::OnButtonCollect);
    return &table;
}

void UICollect::Awake() { tr = &GetTransform(); }

void UICollect::OnCopied(const engine::CopyMap& map) {
    groupRoot = map.Map(groupRoot);
    Name = map.Map(Name);
}

// Resets the age because a pooled widget may have lived before, and the zero step places it at
// once instead of a frame late.
void UICollect::Init(engine::Transform& trTarget, const glm::vec3& offset) {
    trObject = &trTarget;
    vOffset = offset;
    fAge = 0.0f;
    UpdateMovement(0.0f);
}

void UICollect::Update() { UpdateMovement(GetWorld().GetTime().DeltaTime()); }

void UICollect::UpdateMovement(float dt) {
    fAge += dt;
    if (fAge > fLife) {
        // The entry goes first: once unspawned, the widget may be handed out again, and a stale
        // entry would then tie it to the old object.
        if (auto* labels = UIInGame::instance(GetWorld())) labels->Forget(GetTransform());
        HXObjectPool::Unspawn(GetEntity());
        return;
    }
    // Stays opaque for the first two thirds of its life, then fades: with a life of 1, age 0.5
    // gives 1.5, clamped to 1, and age 0.9 gives 0.3.
    if (auto* group = groupRoot.Get()) group->SetAlpha(std::clamp((1.0f - fAge / fLife) * 3.0f, 0.0f, 1.0f));
    vOffset += vSpeed * dt;
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    // Ageing has already happened above, so a pop-up that lost its target still expires.
    if (camera == nullptr || !trObject) return;
    glm::vec3 screen = camera->WorldToScreenPoint(trObject->Position() + vOffset);
    screen.z = 0.0f;
    GetTransform().SetPosition(screen);
}

}  // namespace HX
