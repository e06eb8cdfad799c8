#pragma once

#include "platform/core/Handle.h"
#include "town/ui/ProgressInfo.h"
#include "town/ui/UIDialogBase.h"

#include <memory>
#include <vector>

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

namespace HX {

class Building;
class BuildingType;

// Fills the value bars of a building dialog by the building's type (current values, or current
// and next with `withNext`), shows the range and target lines of the towers that have them, and
// hides the bars from `hideFrom` on. A type without bars of its own (8) is left as it stands.
void FillBuildingBars(const Building& building, std::vector<ProgressInfo>& bars, bool withNext, int hideFrom,
                      engine::ui::Label* range, engine::ui::Label* target);

// The bars' references after a copy of their dialog.
void MapBars(std::vector<ProgressInfo>& bars, const engine::CopyMap& map);

// A building's name, level, picture, description and value bars.
class UIDialogInfo : public UIDialogBase {
public:
    UIDialogInfo() = default;
    UIDialogInfo(const UIDialogInfo&) = default;

    static UIDialogInfo* instance();
    static UIDialogInfo* instance(engine::World& world);
    static void Show(Building& building);
    static void Hide();

    engine::Handle<Building> building;
    std::shared_ptr<BuildingType> bt;
    engine::Handle<engine::ui::Label> textTitle, textLevel, textInfo, Range, TargetType;
    engine::Handle<engine::ui::Image> imgIcon;
    std::vector<ProgressInfo> progresses;

    void Awake() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;

    void _Show(Building& building);
    void Reset();
    void OnButtonOk();
    const engine::CallTable* Callables() const override;
};

}  // namespace HX
