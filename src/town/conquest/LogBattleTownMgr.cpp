/*
 * Fills the raid log window from DataManager's battle list and reacts to its tabs. On start it
 * tries the unseen raids, which opens the window as a popup only if there are some. The tabs go
 * through the same Show with another filter, which destroys the old rows, creates new ones from
 * the template, sizes the content and starts the scroll. Showing unseen raids changes the shared
 * entries, so they do not pop up a second time.
 */
#include "town/conquest/LogBattleTownMgr.h"

#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Build.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "town/conquest/itemLogTown.h"

#include <algorithm>
#include <vector>

using engine::ui::SetActive;
using engine::ui::SetText;

namespace {

// The comparison is exact, including case: "Attack" has a capital and "defense" has none. An
// unseen raid is also a defence, so it appears under both New and Def.
bool Matches(const LogTown& entry, eFilterBattleTown filter) {
    switch (filter) {
        case eFilterBattleTown::Atk: return entry.Mode == "Attack";
        case eFilterBattleTown::Def: return entry.Mode == "defense";
        case eFilterBattleTown::New: return entry.Checked == "No" && entry.Mode == "defense";
    }
    return false;
}

}  // namespace

LogBattleTownMgr* LogBattleTownMgr::Instance(engine::World& world) { return engine::WorldInstance<LogBattleTownMgr>::Of(world); }

void LogBattleTownMgr::Start() {
    // Registered first, so Instance finds this window in its world from here on.
    engine::WorldInstance<LogBattleTownMgr>::Set(*this);
    engine::World& world = GetWorld();
    SetText(AttackLabel, text_table::TextLogged(world, "Attack"));
    SetText(DefenseLabel, text_table::TextLogged(world, "defense"));
    SetText(Alert, text_table::TextLogged(world, "AlertAttacked"));
    Show(eFilterBattleTown::New);
}

// Returns null when the caption is unset or has no parent; Show then works without a header.
engine::Entity* LogBattleTownMgr::PopupHeader() const {
    auto* alert = Alert.Get();
    engine::Transform* parent = alert != nullptr ? alert->GetTransform().Parent() : nullptr;
    return parent != nullptr ? &parent->GetEntity() : nullptr;
}

void LogBattleTownMgr::Show(eFilterBattleTown filter) {
    engine::World& world = GetWorld();
    DataManager* data = DataManager::Instance(world);
    // With no entries at all it returns before touching anything, so rows and panel stay as they
    // are.
    if (data == nullptr || data->ListBattleTown.empty()) return;
    engine::Entity* header = PopupHeader();
    // Every call first returns to the tab layout, with the header hidden and tabs visible; the
    // popup case below reverses it. Without this, a tab opened after the popup would keep the
    // popup's header.
    if (header != nullptr) header->SetActive(false);
    SetActive(Btns, true);
    auto* content = Content.Get();
    if (content != nullptr) {
        for (engine::Transform* row : content->GetTransform().Children()) world.Destroy(row->GetEntity());
    }

    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < data->ListBattleTown.size(); ++i) {
        if (Matches(data->ListBattleTown[i], filter)) shown.push_back(i);
    }
    // The old rows are already gone here, so a tab without matches shows an empty list, and a
    // start without unseen raids does not open the panel.
    if (shown.empty()) return;
    if (filter == eFilterBattleTown::New) {
        if (header != nullptr) header->SetActive(true);
        SetActive(Btns, false);
        SetActive(GoPanel, true);
    }
    if (content == nullptr) return;
    int rows = 0;
    for (std::size_t i : shown) {
        engine::Entity* row = world.Instantiate(ItemTemplate, &content->GetTransform());
        auto* item = row != nullptr ? row->GetComponent<itemLogTown>() : nullptr;
        if (item == nullptr) {
            world.GetLog().Error("raid log: the row template '{}' is missing or has no row", ItemTemplate);
            if (row != nullptr) world.Destroy(*row);
            return;
        }
        row->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        row->SetActive(true);
        // A reference into DataManager's list, not a copy, so that the mark set below lasts and
        // the next New filter skips this entry.
        LogTown& entry = data->ListBattleTown[i];
        item->Show(entry);
        if (filter == eFilterBattleTown::New) entry.Checked = "Yes";
        ++rows;
    }
    if (auto* grid = GridLayout.Get()) {
        // There is one gap fewer than rows: 3 rows of 110 with a spacing of 6 need 3 * 110 + 2 * 6
        // = 342. At least one row exists here, so the gap count is never negative.
        const float height = static_cast<float>(rows) * grid->CellSize().y + static_cast<float>(rows - 1) * grid->Spacing().y;
        content->SetSizeDelta({ContentWidth, height});
    }
    // A scroll still running from an earlier call is stopped first, or two sequences would move
    // the same view.
    StopSequence("ScrollToTop");
    StartSequence("ScrollToTop", ScrollToTop());
}

// Moves the normalized position from 0 to 1 over kScrollSeconds. With frames of 0.05 seconds each
// step adds 0.05 / 0.2 = 0.25, so it takes four frames; min keeps a long frame from overshooting.
engine::Sequence LogBattleTownMgr::ScrollToTop() {
    float position = 0.0f;
    if (auto* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(position);
    while (position < 1.0f) {
        co_await engine::NextFrame{};
        position = std::min(1.0f, position + GetWorld().GetTime().DeltaTime() / kScrollSeconds);
        // Looked up again after each wait, because the view may have been destroyed between
        // frames.
        auto* view = scrollRect.Get();
        if (view == nullptr) co_return;
        view->SetVerticalNormalizedPosition(position);
    }
}

void LogBattleTownMgr::TabShow(int filter) {
    // The cast below does not check its value, so the number is held to the range from 0 to New
    // first.
    if (filter < 0 || filter > static_cast<int>(eFilterBattleTown::New)) {
        GetWorld().GetLog().Warning("raid log: no tab {}", filter);
        return;
    }
    // Opened before Show, which opens the panel itself only for unseen raids; a tab with no
    // entries still appears.
    SetActive(GoPanel, true);
    Show(static_cast<eFilterBattleTown>(filter));
}

// Rows and filter state are left alone; the next Show with entries in the list replaces the rows.
void LogBattleTownMgr::Close() { SetActive(GoPanel, false); }

const engine::CallTable* LogBattleTownMgr::Callables() const {
    using L = LogBattleTownMgr;
    static const auto table = engine::CallTable::Of<L>().Add("TabShow", &L::TabShow).Add("Close", &L::Close);
    return &table;
}
