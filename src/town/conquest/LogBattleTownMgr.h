#pragma once

#include "model/state/LogTown.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <string>

namespace engine {
class Entity;
class World;
namespace ui {
class GridLayout;
class Label;
class RectTransform;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The town raid log window: the conquest battles that touched the player, filtered by tab (own
// attacks, defences) or, as a popup with its own header, the raids on the own town not seen yet.
// Entries come from DataManager::ListBattleTown; the window only shows them and marks the unread
// raids it showed.
class LogBattleTownMgr : public engine::Component {
public:
    static constexpr float kScrollSeconds = 0.2f;

    static LogBattleTownMgr* Instance(engine::World& world);

    LogBattleTownMgr() = default;
    LogBattleTownMgr(const LogBattleTownMgr&) = default;

    engine::Handle<engine::Entity> GoPanel;
    engine::Handle<engine::ui::RectTransform> Content;
    std::string ItemTemplate;  // the row's template path
    engine::Handle<engine::ui::GridLayout> GridLayout;
    engine::Handle<engine::ui::ScrollView> scrollRect;
    engine::Handle<engine::ui::Label> Alert;  // the popup's caption; its parent is the popup header
    engine::Handle<engine::Entity> Btns;
    engine::Handle<engine::ui::Label> AttackLabel, DefenseLabel;
    float ContentWidth = 523.0f;

    void Start() override;
    void Show(eFilterBattleTown filter);
    void TabShow(int filter);
    void Close();

    const engine::CallTable* Callables() const override;

private:
    engine::Entity* PopupHeader() const;
    engine::Sequence ScrollToTop();
};
