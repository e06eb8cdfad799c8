#pragma once

#include "model/records/Clan.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/ui/RecyclingAdapter.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Label;
}

// The recycling scroll lists of the social screens. Every list keeps one row model per shown entry
// naming the entry's index, gives every row the default template's size, and builds a row from the
// template on a holder's first fill; what differs is each member's row of the table below, which
// its class supplies (source count, fill, scale, delay, count rule).

// One row: the index of the shown entry in the list's source, as decimal text.
struct SampleObjectModel {
    std::string objectName;
};

struct MyParams : engine::ui::BaseParams {
    engine::Handle<engine::Entity> ItemPrefab;  // the default row template
};

class MyItemsViewHolder : public engine::ui::BaseItemViewsHolder {
public:
    void CollectViews() override { BaseItemViewsHolder::CollectViews(); }
};

class ScrollListMember;

class MyListAdapter : public engine::ui::RecyclingAdapter {
public:
    MyListAdapter(std::shared_ptr<std::vector<SampleObjectModel>> data, const MyParams& params, ScrollListMember& list);

    void InitSizes(bool random);
    void ChangeItemCountTo(int itemsCount) override;
    float GetItemHeight(int index) override;
    float GetItemWidth(int index) override;
    void InitOrUpdateItemViewHolder(engine::ui::BaseItemViewsHolder& newOrRecycled) override;

    float TemplateSize() const { return templateSize_; }

protected:
    std::unique_ptr<engine::ui::BaseItemViewsHolder> CreateViewsHolder() override {
        return std::make_unique<MyItemsViewHolder>();
    }

private:
    float SizeAt(int index) const;

    MyParams params_;
    float templateSize_ = 0.0f;
    std::vector<float> _ItemsSizessToUse;
    std::shared_ptr<std::vector<SampleObjectModel>> _Data;
    ScrollListMember& list_;
};

// The list component a member derives from: it builds its adapter once (at Start, or at Awake for
// the members that say so), refreshes through StartUpdate or UpdateItem, and lets the adapter
// follow the scroll position every late update.
class ScrollListMember : public engine::Component {
public:
    enum class CountRule { Always, OnlyWhenAny };

    ScrollListMember() = default;
    ScrollListMember(const ScrollListMember& other) : Component(other), _AdapterParams(other._AdapterParams) {}

    MyParams _AdapterParams;
    std::shared_ptr<std::vector<SampleObjectModel>> _Data = std::make_shared<std::vector<SampleObjectModel>>();
    std::unique_ptr<MyListAdapter> _ItemsAdapter;

    // Waits the member's delay, then UpdateItem. Run it on the caller's component.
    engine::Sequence StartUpdate();
    virtual void UpdateItem();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnCopied(const engine::CopyMap& map) override;

    // The member's row of the table.
    virtual int SourceCount() const = 0;
    virtual void FillRow(engine::Entity& row, int index) = 0;
    virtual float Scale() const { return 1.0f; }
    // Seconds before a refresh; 0 waits for the next frame.
    virtual float Delay() const { return 0.2f; }
    virtual CountRule Rule() const { return CountRule::Always; }
    virtual bool BuildsOnAwake() const { return false; }
    // Rows take their model's name (a member may rename them while filling).
    virtual bool NamesRows() const { return true; }
    // The template of the row that is to show entry `index`: the default one, unless a member builds
    // its rows by the entry's kind.
    virtual engine::Entity* RowTemplate(int /*index*/) { return _AdapterParams.ItemPrefab.Get(); }
    // Whether a row built earlier may show entry `index`; one that may not is destroyed and built
    // again from RowTemplate(index).
    virtual bool RowSuits(const engine::Entity& /*row*/, int /*index*/) const { return true; }

protected:
    void BuildAdapter();
    void Rebuild(int count);
};

// The clan members list (of the clan given to the refresh; kept in clanIt until the next one).
class ListMemClan : public ScrollListMember {
public:
    using ClanPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::Clan>;
    static ListMemClan* Instance();
    static ListMemClan* Instance(engine::World& world);
    ListMemClan() = default;
    ListMemClan(const ListMemClan&) = default;

    static ClanPtr& clanIt();
    engine::Sequence StartUpdate(ClanPtr clan);
    void UpdateItem(ClanPtr clan);
    void UpdateItem() override { UpdateItem(clanIt()); }

    void Awake() override;
    int SourceCount() const override;
    void FillRow(engine::Entity& row, int index) override;
    float Scale() const override { return 0.9f; }
    float Delay() const override { return 0.0f; }
    CountRule Rule() const override { return CountRule::OnlyWhenAny; }
    bool BuildsOnAwake() const override { return true; }
};

// The friends (DataManager::ListFriend) as ranking rows.
class FriendList : public ScrollListMember {
public:
    static FriendList* Instance();
    static FriendList* Instance(engine::World& world);
    FriendList() = default;
    FriendList(const FriendList&) = default;
    void Awake() override;
    int SourceCount() const override;
    void FillRow(engine::Entity& row, int index) override;
    float Delay() const override { return 0.5f; }
    CountRule Rule() const override { return CountRule::OnlyWhenAny; }
};

// The clans of DataManager::ListClanSearch as clan cards: the guilds tab's own list (clanList) and
// the other guild list (guildsList).
class ClanCardList : public ScrollListMember {
public:
    ClanCardList() = default;
    ClanCardList(const ClanCardList&) = default;
    int SourceCount() const override;
    void FillRow(engine::Entity& row, int index) override;
    float Scale() const override { return 0.85f; }
};

class clanList : public ClanCardList {
public:
    static clanList* Instance();
    static clanList* Instance(engine::World& world);
    clanList() = default;
    clanList(const clanList&) = default;
    void Awake() override;
    // Destroys every row object of the content area.
    void ClearAll();
};

class guildsList : public ClanCardList {
public:
    static guildsList* Instance();
    static guildsList* Instance(engine::World& world);
    guildsList() = default;
    guildsList(const guildsList&) = default;
    void Awake() override;
};

// The location picker: every country of the country table, in table order.
class countryList : public ScrollListMember {
public:
    static countryList* Instance();
    static countryList* Instance(engine::World& world);
    countryList() = default;
    countryList(const countryList&) = default;
    engine::Handle<engine::Entity> parent;
    void Awake() override;
    int SourceCount() const override;
    void FillRow(engine::Entity& row, int index) override;
    bool NamesRows() const override { return false; }
    void Close();
    const engine::CallTable* Callables() const override;
};

// A location row: the country's name, written on pick into the clan screens' location texts.
class countryItem : public engine::Component {
public:
    countryItem() = default;
    countryItem(const countryItem&) = default;
    engine::Handle<engine::ui::Label> Name;
    void SetInfo(const std::string& countryName);
    void SelectCountry();
    const engine::CallTable* Callables() const override;
    void OnCopied(const engine::CopyMap& map) override;
};
