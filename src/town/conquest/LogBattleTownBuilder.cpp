/*
 * Creates the raid log window and registers the template its rows are made from. Layout values are
 * read first, with defaults for what is missing or malformed, because the row size is used by both
 * the template and the grid. The window is then assembled around a LogBattleTownMgr, whose handles
 * are filled here and which later creates the rows itself from the registered path.
 */
#include "town/conquest/LogBattleTownBuilder.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "town/conquest/LogBattleTownMgr.h"
#include "town/conquest/itemLogTown.h"

#include <nlohmann/json.hpp>

#include <string>

namespace LogBattleTownBuilder {
namespace {

using engine::Entity;
using engine::Transform;
using engine::World;
namespace ui = engine::ui;
using ui::Object;
using ui::Widget;

constexpr const char* kDefaultRow = "Town/UI/itemLogTown";

// Accepts only an array of exactly two numbers. Anything else, such as [523] or ["523", 110], is
// logged and replaced by the fallback as a whole, never half of it.
glm::vec2 Pair(World& world, const nlohmann::json& values, const char* key, glm::vec2 fallback) {
    auto it = values.find(key);
    if (it != values.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    world.GetLog().Warning("raid log: the town scene resource has no '{}'; it takes ({}, {})", key, fallback.x, fallback.y);
    return fallback;
}

void RegisterRow(World& world, const std::string& path, glm::vec2 cell) {
    // The cell size is captured by value, since the template's builder can run long after this
    // function has returned.
    world.GetTemplates().Register(path, [cell](Entity& root) {
        ui::RectOf(root).SetSizeDelta(cell);
        auto& item = root.AddComponent<itemLogTown>();
        item.bgResult = &Widget<ui::Image>(root, "bgResult");
        item.User = &Widget<ui::Label>(root, "User");
        item.AttackerLabel = &Widget<ui::Label>(root, "AttackerLabel");
        item.Mode = &Widget<ui::Label>(root, "Mode");
        item.Result = &Widget<ui::Label>(root, "Result");
        item.Time = &Widget<ui::Label>(root, "Time");
        item.TotalDmg = &Widget<ui::Label>(root, "TotalDmg");
        // The size of item.Stars sets how many stars are made. Names count from 1, so Stars[0] is
        // "Star1". They start hidden.
        for (std::size_t i = 0; i < item.Stars.size(); ++i) {
            auto& star = Widget<ui::Image>(root, "Star" + std::to_string(i + 1));
            star.GetEntity().SetActive(false);
            item.Stars[i] = &star.GetEntity();
        }
        Entity& fight = Object(root, "FightBtn", false);
        fight.AddComponent<ui::Image>();
        // The call is bound to this row's own item, so a press acts on the entry that row shows.
        fight.AddComponent<ui::Button>().OnClick().AddCall(item, "Fight");
        item.FightBtn = &fight;
        item.FIGHTlabel = &Widget<ui::Label>(fight, "FIGHTlabel");
    });
}

}  // namespace

LogBattleTownMgr& Build(World& world, const nlohmann::json& layout, Transform* canvas) {
    // Static so that the reference below stays valid, and so that its address can mark the case of
    // a missing entry. An empty object written in the layout has another address and does not give
    // the 'raidLog' warning.
    static const nlohmann::json none = nlohmann::json::object();
    auto it = layout.find("raidLog");
    const nlohmann::json& values = it != layout.end() && it->is_object() ? *it : none;
    if (&values == &none) world.GetLog().Warning("raid log: the town scene resource has no 'raidLog' values");
    // The key is checked first because operator[] on a const JSON object must not be used with an
    // absent key. A missing row path takes the default without a log line.
    std::string rowPath = values.contains("row") && values["row"].is_string() ? values["row"].get<std::string>() : kDefaultRow;
    const glm::vec2 cell = Pair(world, values, "cellSize", {523.0f, 110.0f});
    const glm::vec2 spacing = Pair(world, values, "spacing", {0.0f, 6.0f});
    const glm::vec2 view = Pair(world, values, "viewSize", {540.0f, 600.0f});
    // Registered before the window exists, so the path stored in ItemTemplate can already be
    // instantiated when the log first shows entries.
    RegisterRow(world, rowPath, cell);

    Entity& holder = Object(world, "LogBattle", canvas);
    auto& log = holder.AddComponent<LogBattleTownMgr>();
    log.ItemTemplate = rowPath;
    if (auto w = values.find("contentWidth"); w != values.end() && w->is_number()) log.ContentWidth = w->get<float>();

    // Only this panel is hidden and shown. The component sits on the holder above it, which stays
    // active while the window is closed.
    Entity& panel = Object(world, "GoPanel", &holder.GetTransform(), false);
    panel.AddComponent<ui::Image>();
    log.GoPanel = &panel;
    Transform* p = &panel.GetTransform();
    Entity& header = Object(world, "AlertHeader", p, false);
    // The caption must be a direct child of the header: LogBattleTownMgr finds the header as the
    // parent of Alert.
    log.Alert = &Widget<ui::Label>(header, "Alert");
    Entity& tabs = Object(world, "Btns", p);
    log.Btns = &tabs;
    // The tab listeners hold a handle instead of a reference, and look it up on each press, so a
    // press after the log is gone does nothing.
    engine::Handle<LogBattleTownMgr> self(&log);
    // Unseen raids have no tab; that filter is used by the log itself when it starts.
    for (auto [name, caption, tabFilter] : {std::tuple{"AttackTab", "AttackLabel", eFilterBattleTown::Atk},
                                            std::tuple{"DefenseTab", "DefenseLabel", eFilterBattleTown::Def}}) {
        const eFilterBattleTown filter = tabFilter;  // a structured binding cannot be captured everywhere
        Entity& tab = Object(tabs, name);
        tab.AddComponent<ui::Image>();
        tab.AddComponent<ui::Button>().OnClick().AddListener([self, filter] {
            if (auto* l = self.Get()) l->TabShow(static_cast<int>(filter));
        });
        (filter == eFilterBattleTown::Atk ? log.AttackLabel : log.DefenseLabel) = &Widget<ui::Label>(tab, caption);
    }
    ui::AddImageButton(world, "CloseBtn", p, log, "Close");

    Entity& scroll = Object(world, "Scroll", p);
    ui::RectOf(scroll).SetSizeDelta(view);
    auto& scrollView = scroll.AddComponent<ui::ScrollView>();
    scrollView.SetHorizontal(false);
    Entity& content = Object(scroll, "Content");
    auto& rect = ui::RectOf(content);
    // The height starts at 0 and is set by LogBattleTownMgr::Show from the number of rows.
    rect.SetSizeDelta({log.ContentWidth, 0.0f});
    scrollView.SetContent(&rect);
    auto& grid = content.AddComponent<ui::GridLayout>();
    grid.SetCellSize(cell);
    grid.SetSpacing(spacing);
    // One column is what Show's height calculation relies on, as it counts every entry as a row of
    // its own.
    grid.SetConstraint(ui::GridConstraint::FixedColumnCount, 1);
    log.Content = &rect;
    log.GridLayout = &grid;
    log.scrollRect = &scrollView;
    return log;
}

}  // namespace LogBattleTownBuilder
