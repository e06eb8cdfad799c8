#pragma once

#include "platform/core/Handle.h"
#include "town/ui/ProgressInfo.h"
#include "town/ui/UIDialogBase.h"

#include <memory>
#include <vector>

namespace engine {
class Entity;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

namespace HX {

class Building;
class BuildingDef;
class BuildingType;

// The next level of a building: its values beside the current ones, its price and build time, and
// either the town-hall level it needs or the two ways to upgrade (normally, or at once for gems).
class UIDialogUpgradeAsk : public UIDialogBase {
public:
    UIDialogUpgradeAsk() = default;
    UIDialogUpgradeAsk(const UIDialogUpgradeAsk&) = default;

    static UIDialogUpgradeAsk* instance();
    static UIDialogUpgradeAsk* instance(engine::World& world);
    static void Show(Building& building);
    static void Hide();
    // The gems of an instant upgrade of that build time: whole minutes, rounded from the second
    // before.
    static int InstantGems(int buildTime) { return (buildTime + 1) / 60; }

    engine::Handle<Building> building;
    std::shared_ptr<BuildingType> bt;
    std::shared_ptr<BuildingDef> bdNext;
    bool Available = true;
    bool TownLevelOk = true;
    engine::Handle<engine::ui::Label> textTitle, textBuildTime, NoteInfo, Price, PriceGem, InstantLabel, UpgradeLabel,
        Range, TargetType;
    engine::Handle<engine::ui::Image> imgIcon, PriceIcon, InstantIcon;
    std::vector<ProgressInfo> progresses;
    engine::Handle<engine::Entity> goNote, goNormal;
    int GemCount = 0;

    void Awake() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;

    void _Show(Building& building);
    void Reset();
    void OnButtonOk();
    void OnButtonInstant();
    const engine::CallTable* Callables() const override;
};

}  // namespace HX
