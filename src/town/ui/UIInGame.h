#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Entity;
class Transform;
namespace ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace ui
}  // namespace engine

namespace HX {

class Building;

// One widget that follows an object of the town.
struct InGameUI {
    engine::Handle<engine::Transform> trObject;
    engine::Handle<engine::Transform> trUI;
    float depth = 0.0f;
};

// The screen-space widgets that follow the town's objects: moved every frame to the screen point
// one unit above their object and ordered so that nearer objects' widgets are drawn on top.
class UIInGame : public engine::Component {
public:
    UIInGame() = default;
    UIInGame(const UIInGame& other) : Component(other), InGameUIRoot(other.InGameUIRoot) {}

    static UIInGame* instance();
    static UIInGame* instance(engine::World& world);

    engine::Handle<engine::Transform> InGameUIRoot;
    std::vector<InGameUI> InGameUIs;

    void Awake() override;
    void LateUpdate() override;
    void OnCopied(const engine::CopyMap& map) override { InGameUIRoot = map.Map(InGameUIRoot); }

    engine::Entity* AddInGameUI(engine::Entity& prefab, engine::Transform& trObject);
    // The first entry of that object: its widget goes back to the pool.
    void RemoveInGameUI(engine::Transform& trObject);
    // The entry of a widget leaves the list (its widget is returned by its owner).
    void Forget(engine::Transform& trUI);
    void SortInGameUI();
};

// A building's label: name and level while it is lifted, the upgrade timer, the collect bubble.
class UIInfo : public engine::Component {
public:
    UIInfo() = default;
    UIInfo(const UIInfo&) = default;

    engine::Handle<engine::ui::CanvasGroup> groupRoot, groupInfo, groupProgress, groupCollect;
    engine::Handle<engine::ui::Label> Name, Level, TimeLeft;
    engine::Handle<engine::ui::Image> Progress, Icon, CollectDialog, CollectIcon;
    engine::Handle<Building> building;

    void OnCopied(const engine::CopyMap& map) override;
    void OnButtonCollect();
    const engine::CallTable* Callables() const override;
};

// The amount collected, rising from the building for a second.
class UICollect : public engine::Component {
public:
    UICollect() = default;
    UICollect(const UICollect&) = default;

    engine::Handle<engine::ui::CanvasGroup> groupRoot;
    engine::Handle<engine::ui::Label> Name;
    engine::Handle<engine::Transform> tr;
    glm::vec3 vSpeed{0.0f, 3.0f, 0.0f};
    float fLife = 1.0f;
    float fAge = 0.0f;
    engine::Handle<engine::Transform> trObject;
    glm::vec3 vOffset{0.0f};

    void Awake() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;
    void Init(engine::Transform& trTarget, const glm::vec3& offset);
    void UpdateMovement(float dt);
};

}  // namespace HX
