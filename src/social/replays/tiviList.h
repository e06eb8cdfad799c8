#pragma once

#include "social/lists/ScrollListFamily.h"

// The shared battles (DataManager::BattlesTivi) as a list of the scroll-list family: every shared
// battle in the list's order, as battle rows without the share button and the result. Nothing
// starts it: a control of the scene calls UpdateItem (or runs StartUpdate).
class tiviList : public ScrollListMember {
public:
    tiviList() = default;
    tiviList(const tiviList&) = default;
    int SourceCount() const override;
    void FillRow(engine::Entity& row, int index) override;
    const engine::CallTable* Callables() const override;
};
