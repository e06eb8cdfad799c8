#pragma once

#include "model/state/ReplyScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Entity;
namespace ui {
class InputField;
class Label;
class ListView;
class ListViewItem;
}  // namespace ui
}  // namespace engine
class clanListSearch;

// A clan search panel: filters by minimum members, minimum clan points, joinability, location and
// name, and shows the shared result list DataManager::ListClanSearch. The hub holds two, one on the
// guilds tab and one on the search tab; the one that woke last is ClanSearch.Instance.
class ClanSearch : public engine::Component, public screens::ClanSearch {
public:
    static ClanSearch* Instance();
    static ClanSearch* Instance(engine::World& world);

    ClanSearch() = default;
    ClanSearch(const ClanSearch&) = default;

    engine::Handle<engine::Entity> PanelAdv, ShowAdvBtn, CloseAdvBtn, List;
    engine::Handle<engine::ui::InputField> ClanName;
    int CountMinMember = 1;
    int CountClanPoint = 0;
    bool On = false;
    engine::Handle<engine::ui::Label> MinMember, ClanPoint, OnlyClanCanJoin, Location, Result;
    engine::Handle<clanListSearch> clanList;
    engine::Handle<engine::ui::Label> lblSearchBtn, lblTitleSearch, lblAdvSearch, lblDesc, LblMember, LblClanPoint,
        LblOnlyJoin, LblLocation, LblSelLocation;

    void Awake() override;
    void Start() override;
    const engine::CallTable* Callables() const override;

    void ShowAdv_click();
    void Close_click();
    void NextMinMember();
    void BackMinMember();
    void NextClanPoint();
    void BackClanPoint();
    void OnOffOnlyJoin();
    void Search_click();
    void LoadListClan() override;

private:
    void ShowToggle();
};

// The search result list: clan cards ("ClanPrefab" rows) of DataManager::ListClanSearch.
class clanListSearch : public engine::Component {
public:
    static clanListSearch* Instance();
    static clanListSearch* Instance(engine::World& world);
    clanListSearch() = default;
    clanListSearch(const clanListSearch&) = default;

    engine::Handle<engine::ui::ListView> List;
    engine::Handle<engine::Entity> Panel;

    void Start() override;
    void RefeshList();
    void MoveToPosition(int itemIndex);
    void Close_click();
    engine::ui::ListViewItem* OnGetItemByIndex(engine::ui::ListView& list, int index);
};
