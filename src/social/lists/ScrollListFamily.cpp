/*
 * Runs the recycling lists of the social screens. UpdateItem makes sure the adapter exists, writes
 * one index model per source entry into _Data, which list and adapter share, and passes the count
 * to the adapter. For a visible holder the adapter turns the model back into an index, builds or
 * reuses a row and calls the list's FillRow, which reads the live source. LateUpdate keeps the
 * adapter following the scroll position, and StartUpdate is UpdateItem after a wait.
 */
#include "social/lists/ScrollListFamily.h"

#include "locale/CountryData.h"
#include "locale/CountryDetection.h"
#include "model/state/DataManager.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Build.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "social/clan/ClanCommon.h"
#include "social/clan/ClanProfile.h"
#include "social/clan/ClanSearch.h"
#include "social/clan/TopRank.h"
#include "social/clan/clanManager.h"

#include <charconv>

namespace {

// Yields null as soon as one link of the chain is missing. countryList::SourceCount turns that
// into 0 rows, which is why its FillRow can dereference the result.
const std::vector<CountryInfo>* Countries() {
    DataManager* data = DataManager::Instance();
    CountryDetection* detect = data != nullptr ? data->countryDetect.Get() : nullptr;
    CountryData* table = detect != nullptr ? detect->countryData.Get() : nullptr;
    return table != nullptr ? &table->countryInfo() : nullptr;
}

}  // namespace

// ---- the adapter ----

MyListAdapter::MyListAdapter(std::shared_ptr<std::vector<SampleObjectModel>> data, const MyParams& params,
                             ScrollListMember& list)
    : params_(params), _Data(std::move(data)), list_(list) {
    Init(params_);
    if (auto* prefab = params_.ItemPrefab.Get()) {
        if (auto* rect = prefab->GetComponent<engine::ui::RectTransform>()) {
            // Takes the template's extent along the scroll direction: a 640 by 260 template gives
            // 260 in a vertical list and 640 in a horizontal one. Without a template or its
            // RectTransform the size stays 0.
            templateSize_ = Horizontal() ? rect->SizeDelta().x : rect->SizeDelta().y;
        }
    }
    InitSizes(false);
}

void MyListAdapter::InitSizes(bool /*random*/) {
    _ItemsSizessToUse.assign(_Data->size(), templateSize_);
}

void MyListAdapter::ChangeItemCountTo(int itemsCount) {
    // The sizes are counted from _Data, not from itemsCount, so Rebuild has to refill _Data before
    // calling this. They are ready before the base class takes over, as it gets sizes through
    // GetItemHeight and GetItemWidth.
    if (_ItemsSizessToUse.size() != _Data->size()) _ItemsSizessToUse.assign(_Data->size(), templateSize_);
    std::fill(_ItemsSizessToUse.begin(), _ItemsSizessToUse.end(), templateSize_);
    RecyclingAdapter::ChangeItemCountTo(itemsCount);
}

float MyListAdapter::SizeAt(int index) const {
    // An index past the sizes falls back to the template's size: with 5 entries, both -1 and 5 do.
    if (index < 0 || static_cast<std::size_t>(index) >= _ItemsSizessToUse.size()) return templateSize_;
    return _ItemsSizessToUse[static_cast<std::size_t>(index)];
}

float MyListAdapter::GetItemHeight(int index) { return SizeAt(index); }
float MyListAdapter::GetItemWidth(int index) { return SizeAt(index); }

void MyListAdapter::InitOrUpdateItemViewHolder(engine::ui::BaseItemViewsHolder& h) {
    if (h.ItemIndex < 0 || static_cast<std::size_t>(h.ItemIndex) >= _Data->size()) return;
    const SampleObjectModel& model = (*_Data)[static_cast<std::size_t>(h.ItemIndex)];
    int index = -1;
    const char* first = model.objectName.data();
    const char* last = first + model.objectName.size();
    // The whole text must be a non-negative number: "12" passes, while "12a" stops short of the
    // end and is refused.
    if (auto [end, error] = std::from_chars(first, last, index); error != std::errc() || end != last || index < 0) return;
    // The source can shrink after Rebuild. If 10 models were made and 7 entries remain, rows 7 to
    // 9 stop here; the FillRow methods index their source without a check of their own and rely on
    // this.
    if (index >= list_.SourceCount()) return;
    if (engine::Entity* built = h.root.Get(); built != nullptr && !list_.RowSuits(*built, index)) {
        built->SetActive(false);
        list_.GetWorld().Destroy(*built);
        // Emptying the holder sends it into the build branch below, which picks the template that
        // fits the new index.
        h.root = nullptr;
    }
    if (h.root.Get() == nullptr) {
        engine::Entity* prefab = list_.RowTemplate(index);
        engine::ui::RectTransform* content = params_.content.Get();
        if (prefab == nullptr) {
            list_.GetWorld().GetLog().Warning("{}: no row template; the row stays empty", list_.GetEntity().Name());
            return;
        }
        engine::Entity* row = list_.GetWorld().Instantiate(*prefab, content != nullptr ? &content->GetTransform() : nullptr);
        if (row == nullptr) return;
        row->SetActive(true);
        if (list_.NamesRows()) row->SetName(model.objectName);
        const float scale = list_.Scale();
        // Only the drawing is scaled, not the space reserved: at 0.9 a 200-high template draws 180
        // high in a 200-high place.
        row->GetTransform().SetLocalScale({scale, scale, 1.0f});
        h.root = engine::Handle<engine::Entity>(row);
        h.CollectViews();
    } else if (list_.NamesRows()) {
        h.root->SetName(model.objectName);
    }
    // Filling comes after naming, so a name that FillRow gives the row wins.
    list_.FillRow(*h.root, index);
}

// ---- the list component ----

void ScrollListMember::OnCopied(const engine::CopyMap& map) {
    // The copy constructor takes over nothing but these parameters. A copied list therefore starts
    // with its own empty _Data and no adapter, and builds one against the mapped objects.
    _AdapterParams.scrollRect = map.Map(_AdapterParams.scrollRect);
    _AdapterParams.content = map.Map(_AdapterParams.content);
    _AdapterParams.ItemPrefab = map.Map(_AdapterParams.ItemPrefab);
}

// Awake and Start split the members by BuildsOnAwake. Lists that override Awake without calling
// this one still get their adapter from Start, as long as BuildsOnAwake is false.
void ScrollListMember::Awake() {
    if (BuildsOnAwake()) BuildAdapter();
}

void ScrollListMember::Start() {
    if (!BuildsOnAwake()) BuildAdapter();
}

void ScrollListMember::BuildAdapter() {
    // Makes the call repeatable: if UpdateItem ran before Start, Start returns here and the rows
    // already listed survive the clear below.
    if (_ItemsAdapter) return;
    _Data->clear();
    _ItemsAdapter = std::make_unique<MyListAdapter>(_Data, _AdapterParams, *this);
}

void ScrollListMember::LateUpdate() {
    if (_ItemsAdapter) _ItemsAdapter->Update();
}

engine::Sequence ScrollListMember::StartUpdate() {
    // The list may be destroyed during the wait, so after it the sequence goes through the handle
    // and not through this.
    engine::Handle<ScrollListMember> self(this);
    if (Delay() > 0.0f) {
        co_await engine::Seconds{Delay()};
    } else {
        co_await engine::NextFrame{};
    }
    if (auto* list = self.Get()) list->UpdateItem();
}

void ScrollListMember::Rebuild(int count) {
    _Data->clear();
    _Data->reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) _Data->push_back(SampleObjectModel{std::to_string(i)});
    GetWorld().GetLog().Info("{}: {} rows", GetEntity().Name(), count);
    if (!_ItemsAdapter) return;
    // With OnlyWhenAny a count of 0 is not passed on: the adapter keeps its former count while
    // _Data is already empty, and any fill then ends at the adapter's first check.
    if (Rule() == CountRule::Always || count > 0) _ItemsAdapter->ChangeItemCountTo(count);
}

void ScrollListMember::UpdateItem() {
    BuildAdapter();
    Rebuild(SourceCount());
}

// ---- ListMemClan ----

ListMemClan* ListMemClan::Instance(engine::World& world) { return engine::WorldInstance<ListMemClan>::Of(world); }
ListMemClan* ListMemClan::Instance() { return engine::WorldInstance<ListMemClan>::Current(); }

ListMemClan::ClanPtr& ListMemClan::clanIt() {
    struct Slot {
        ClanPtr clan;
    };
    // The clan lives in a slot of the world, not in the component, so it is shared by the
    // ListMemClan objects of that world.
    return engine::World::Current().Slot<Slot>().clan;
}

void ListMemClan::Awake() {
    engine::WorldInstance<ListMemClan>::Set(*this);
    // Needed because BuildsOnAwake is true here: without this call Start would skip the build too,
    // leaving it to the first refresh.
    ScrollListMember::Awake();
}

engine::Sequence ListMemClan::StartUpdate(ClanPtr clan) {
    engine::Handle<ListMemClan> self(this);
    co_await engine::NextFrame{};
    if (auto* list = self.Get()) list->UpdateItem(std::move(clan));
}

void ListMemClan::UpdateItem(ClanPtr clan) {
    // The clan is taken by value because UpdateItem() passes clanIt() itself; the assignment never
    // works on its own source.
    clanIt() = std::move(clan);
    BuildAdapter();
    // Here clanIt is already the new clan while _Data still lists the old one. Going from 30
    // members to 12, a fill for entries 12 to 29 is stopped by the adapter's SourceCount check.
    _ItemsAdapter->ResetItems(_ItemsAdapter->GetItemsCount());
    Rebuild(SourceCount());
}

int ListMemClan::SourceCount() const {
    const ClanPtr& clan = clanIt();
    return clan && clan->MemberUsers ? static_cast<int>(clan->MemberUsers->size()) : 0;
}

void ListMemClan::FillRow(engine::Entity& row, int index) {
    const ClanPtr& clan = clanIt();
    const auto& member = (*clan->MemberUsers)[static_cast<std::size_t>(index)];
    if (!member) return;
    // The member's position is passed counting from 1, so entry 0 gets 1.
    if (auto* view = row.GetComponent<memberclan>()) view->LoadInfo(member, clan_common::Role(*clan, *member), index + 1);
}

// ---- FriendList ----

FriendList* FriendList::Instance(engine::World& world) { return engine::WorldInstance<FriendList>::Of(world); }
FriendList* FriendList::Instance() { return engine::WorldInstance<FriendList>::Current(); }

void FriendList::Awake() { engine::WorldInstance<FriendList>::Set(*this); }

int FriendList::SourceCount() const {
    DataManager* data = DataManager::Instance(GetWorld());
    return data != nullptr && data->ListFriend ? static_cast<int>(data->ListFriend->size()) : 0;
}

void FriendList::FillRow(engine::Entity& row, int index) {
    // No null check is needed for the manager or the list: the adapter has just compared index
    // with SourceCount, which is 0 when either is missing.
    const auto& user = (*DataManager::Instance(GetWorld())->ListFriend)[static_cast<std::size_t>(index)];
    if (!user) return;
    if (auto* view = row.GetComponent<InfoUserRank>()) view->SetInfo(user, index);
}

// ---- the clan card lists ----

int ClanCardList::SourceCount() const {
    DataManager* data = DataManager::Instance(GetWorld());
    return data != nullptr && data->ListClanSearch ? static_cast<int>(data->ListClanSearch->size()) : 0;
}

void ClanCardList::FillRow(engine::Entity& row, int index) {
    // Both card lists read this same search result, but each shows a new one only after its own
    // refresh.
    const auto& clan = (*DataManager::Instance(GetWorld())->ListClanSearch)[static_cast<std::size_t>(index)];
    if (!clan) return;
    if (auto* card = row.GetComponent<ClanInfo>()) card->SetInfo(*clan);
}

clanList* clanList::Instance(engine::World& world) { return engine::WorldInstance<clanList>::Of(world); }
clanList* clanList::Instance() { return engine::WorldInstance<clanList>::Current(); }
void clanList::Awake() { engine::WorldInstance<clanList>::Set(*this); }

void clanList::ClearAll() {
    engine::ui::RectTransform* content = _AdapterParams.content.Get();
    if (content == nullptr) return;
    // The adapter and _Data stay as they are. A holder whose row is gone builds a new one from the
    // template on its next fill.
    for (engine::Transform* child : content->GetTransform().Children()) GetWorld().Destroy(child->GetEntity());
}

guildsList* guildsList::Instance(engine::World& world) { return engine::WorldInstance<guildsList>::Of(world); }
guildsList* guildsList::Instance() { return engine::WorldInstance<guildsList>::Current(); }
void guildsList::Awake() { engine::WorldInstance<guildsList>::Set(*this); }

// ---- the location picker ----

countryList* countryList::Instance(engine::World& world) { return engine::WorldInstance<countryList>::Of(world); }
countryList* countryList::Instance() { return engine::WorldInstance<countryList>::Current(); }
void countryList::Awake() { engine::WorldInstance<countryList>::Set(*this); }

int countryList::SourceCount() const {
    const auto* countries = Countries();
    return countries != nullptr ? static_cast<int>(countries->size()) : 0;
}

void countryList::FillRow(engine::Entity& row, int index) {
    const auto& info = (*Countries())[static_cast<std::size_t>(index)];
    if (auto* item = row.GetComponent<countryItem>()) item->SetInfo(info.countryName);
}

void countryList::Close() { engine::ui::SetActive(parent, false); }

const engine::CallTable* countryList::Callables() const {
    static const auto table = engine::CallTable::Of<countryList>().Add("Close", &countryList::Close);
    return &table;
}

void countryItem::OnCopied(const engine::CopyMap& map) { Name = map.Map(Name); }

void countryItem::SetInfo(const std::string& countryName) {
    if (auto* label = Name.Get()) label->SetText(countryName);
    // The row object is named after the country, which is why countryList turns NamesRows off;
    // otherwise the adapter would first name it by its index.
    GetEntity().SetName(countryName);
}

void countryItem::SelectCountry() {
    // The pick is read back from the label, so what the player sees is what is handed on; a row
    // without a label passes an empty name.
    std::string name = Name.Get() != nullptr ? Name->Text() : std::string();
    if (clanManager* hub = clanManager::Instance(GetWorld())) hub->PickLocation(name);
}

const engine::CallTable* countryItem::Callables() const {
    static const auto table = engine::CallTable::Of<countryItem>().Add("SelectCountry", &countryItem::SelectCountry);
    return &table;
}
