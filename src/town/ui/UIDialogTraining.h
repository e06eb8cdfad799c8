#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "town/TownNeighbours.h"
#include "town/ui/UIDialogBase.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class Entity;
class Transform;
namespace ui {
class Image;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace HX {

struct ArmyDef;
class ArmyType;
class Building;
class BuildingDef;
class BuildingType;
class GenQueItem;
class UIDialogTraining;

// One trainable card of the training dialog; a press pays its training price in gold and queues a
// troop.
class UIUnitItem : public engine::Component {
public:
    UIUnitItem() = default;
    UIUnitItem(const UIUnitItem&) = default;

    engine::Handle<UIDialogTraining> uiTraining;
    int unitID = 0;
    std::shared_ptr<ArmyType> at;
    std::shared_ptr<ArmyDef> ad;
    engine::Handle<engine::ui::Image> UnitIcon;
    engine::Handle<engine::Entity> Joined;
    engine::Handle<engine::ui::Label> Price, Level;
    bool mouseDown = false;
    float timeMouseDown = 0.0f, fInc = 0.0f, fCurrent = 0.0f;

    void OnCopied(const engine::CopyMap& map) override;
    void Init(UIDialogTraining& dialog, int unitID);
    void ClickTrain();
    void OnButtonInfo();
    void OnMouseUp();
    const engine::CallTable* Callables() const override;
};

// One entry of the camp's training queue: the card, its count and the progress of the troop in
// training. A press takes one troop off the entry.
class UIUnitQueItem : public engine::Component {
public:
    UIUnitQueItem() = default;
    UIUnitQueItem(const UIUnitQueItem&) = default;

    engine::Handle<UIDialogTraining> uiTraining;
    bool Initialized = false;
    std::shared_ptr<GenQueItem> item;
    engine::Handle<engine::ui::Image> UnitIcon, Progress;
    engine::Handle<engine::ui::Label> Count, TimeLeft;

    void OnCopied(const engine::CopyMap& map) override;
    void Update() override;
    void Init(UIDialogTraining& dialog, std::shared_ptr<GenQueItem> entry);
    void OnButtonClicked();
    const engine::CallTable* Callables() const override;
};

// The army panel's tile of an owned card: its trained troops.
class uiUnitTrained : public engine::Component {
public:
    uiUnitTrained() = default;
    uiUnitTrained(const uiUnitTrained&) = default;

    engine::Handle<engine::ui::Label> Level, Amount;
    engine::Handle<engine::ui::Image> Icon;
    engine::Handle<engine::Entity> Joined;

    void OnCopied(const engine::CopyMap& map) override;
    void Init(int unitID);
};

// The unit page of the training dialog. It shows only the name of army type 0.
class UIDialogUnitInfo : public engine::Component {
public:
    UIDialogUnitInfo() = default;
    UIDialogUnitInfo(const UIDialogUnitInfo&) = default;

    static UIDialogUnitInfo* instance();
    static UIDialogUnitInfo* instance(engine::World& world);
    static void Show(int unitID);
    static void Hide() {}

    int unitID = -1;
    std::shared_ptr<ArmyType> at;
    engine::Handle<UIDialogTraining> scriptUITraining;
    engine::Handle<engine::ui::Image> Dialog;
    engine::Handle<engine::ui::Label> textTitle;

    void Awake() override;
    void OnCopied(const engine::CopyMap& map) override;
    void _Show(int unitID);
    void Reset();
    void OnButtonBack();
    void OnButtonExit();
    const engine::CallTable* Callables() const override;
};

// The hero camp's training dialog: every card of the game as a trainable tile (deck cards first),
// the camp's queue with its instant gem finish, the army panel, and the tutorial's guided
// training.
class UIDialogTraining : public UIDialogBase, public town_neighbours::TrainingDialog {
public:
    static constexpr int QueueEntriesMax = 6;
    static constexpr int ExcludedCard = 21;

    UIDialogTraining() = default;
    UIDialogTraining(const UIDialogTraining& other);

    static UIDialogTraining* instance();
    static UIDialogTraining* instance(engine::World& world);
    static void Show(Building& building);
    // The gems that finish a queue with this many seconds left: 1 under a minute, else whole minutes.
    static int InstantGems(int secondsLeft);

    engine::Handle<Building> building;
    std::shared_ptr<BuildingType> bt;
    std::shared_ptr<BuildingDef> bd;
    engine::Handle<engine::ui::Label> TrainingInfo, CapacityInfo, TimeLeft, GemCount, Progresslabel, Armylabel,
        TrainedTittle;
    engine::Handle<engine::Entity> prefUnitItem, prefUnitQueItem, prefUnitTrained;
    engine::Handle<engine::ui::RectTransform> rtUnitList, rtUnitQueList, rtUnitArmyList;
    engine::Handle<UIDialogUnitInfo> scriptUnitInfo;
    std::vector<engine::Handle<UIUnitQueItem>> queItems;
    engine::Handle<engine::Entity> ProgressPanel, ArmyPanel;
    int CountClick = 0;
    int indexCard = 0;
    engine::Handle<engine::Transform> InstantBtn, CloseBtn, BackHomeBtn;

    void Awake() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;

    void _Show(Building& building);
    void Reset();
    void Hide();
    void OnButtonOk();
    void ShowProgressPanel();
    void ShowArmyPanel();
    void UnitGenAdd(int unitID);
    void UnitGenRemove(GenQueItem& entry);
    void ItemRemove(int unitID);
    void TrainingItemRemove(int unitID) override;
    void OnButtonInstant();
    void UnitInfo(int unitID);
    void UnitCreated(int unitID);
    const engine::CallTable* Callables() const override;

private:
    UIUnitQueItem* AddQueueTile(std::shared_ptr<GenQueItem> entry, std::size_t index);
    void PlaceHand(engine::Transform* parent, glm::vec3 local);
    int QueueSecondsLeft() const;
};

}  // namespace HX
