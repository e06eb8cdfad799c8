#include "ClanFixture.h"

#include "locale/CountryData.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

using namespace clan_test;

class ScrollListFamilyTest : public ClanTest {
protected:
    static std::vector<std::string> RowNames(ScrollListMember& list) {
        std::vector<std::string> names;
        for (auto* h : list._ItemsAdapter->VisibleHolders()) names.push_back(h->root.Get() ? h->root->Name() : "<empty>");
        return names;
    }
    static std::size_t Holders(ScrollListMember& list) { return list._ItemsAdapter->VisibleHolders().size(); }
};

// The location list shows the whole country table in order, "Unknown" last; a row recycled by
// scrolling shows (and is named for) its new country, and picking it writes the location texts.
TEST_F(ScrollListFamilyTest, CountryListShowsTheWholeTable) {
    clanManager& hub = ClanHub();
    On(0, [&] { hub.OpenLocationList(); });
    countryList& list = *hub.CountryListView;
    EXPECT_TRUE(list._Data->empty());  // waits 0.2 s
    StepFor(0.3f);
    ASSERT_NE(list._ItemsAdapter, nullptr);
    ASSERT_EQ(list._ItemsAdapter->GetItemsCount(), 251);
    EXPECT_EQ(list._Data->back().objectName, "250");
    const std::size_t rows = Holders(list);
    EXPECT_LT(rows, 20u);
    On(0, [&] { list._ItemsAdapter->ScrollTo(250); });
    auto* last = list._ItemsAdapter->GetItemViewsHolderIfVisible(250);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->root->Name(), "Unknown");
    EXPECT_EQ(Holders(list), rows);
    On(0, [&] { last->root->GetComponent<countryItem>()->SelectCountry(); });
    EXPECT_FALSE(Shown(hub.CountryList));
    EXPECT_EQ(Label(hub.LocationTxt), "Unknown");
}

// An empty refresh keeps the friends' rows but drops the clan cards; rows of the guild list stand
// at 85 %.
TEST_F(ScrollListFamilyTest, EmptyRefreshFollowsEachMembersRule) {
    clanManager& hub = ClanHub();
    Data().ListFriend->assign({Player(1, "a"), Player(2, "b")});
    Data().ListClanSearch->assign({MakeClan(1, "x"), MakeClan(2, "y"), MakeClan(3, "z")});
    FriendList& friends = *hub.Friends;
    clanList& guilds = *hub.ListGuild;
    On(0, [&] {
        friends.GetEntity().SetActive(true);
        hub.LoadListFriend();
        hub.LoadGuilds();
    });
    StepFor(0.6f);
    EXPECT_EQ(Holders(friends), 2u);
    EXPECT_EQ(RowNames(guilds), (std::vector<std::string>{"0", "1", "2"}));
    auto* row = guilds._ItemsAdapter->VisibleHolders()[1]->root.Get();
    EXPECT_FLOAT_EQ(row->GetTransform().LocalScale().x, 0.85f);
    EXPECT_FLOAT_EQ(row->GetTransform().LocalScale().z, 1.0f);
    EXPECT_EQ(row->GetComponent<ClanInfo>()->IDClan, 2);

    Data().ListFriend->clear();
    Data().ListClanSearch->clear();
    On(0, [&] {
        friends.UpdateItem();
        guilds.UpdateItem();
    });
    EXPECT_EQ(Holders(friends), 2u);
    EXPECT_TRUE(friends._Data->empty());
    EXPECT_EQ(Holders(guilds), 0u);

    // A refill hands the kept rows their new entries.
    Data().ListClanSearch->assign({MakeClan(8, "w")});
    On(0, [&] { guilds.UpdateItem(); });
    ASSERT_EQ(Holders(guilds), 1u);
    EXPECT_EQ(guilds._ItemsAdapter->VisibleHolders()[0]->root->GetComponent<ClanInfo>()->IDClan, 8);
}

// The clan members list fills the next frame, at 90 %, with the roles and places of its clan.
TEST_F(ScrollListFamilyTest, ListMemClanFillsFromItsClan) {
    ListMemClan* list = nullptr;
    On(0, [&] {
        engine::World& world = h.World(0);
        engine::World::BuildScope build(world);
        engine::Entity& view = world.CreateEntity("ListMemClan");
        view.AddComponent<engine::ui::RectTransform>(glm::vec2{600, 400});
        engine::Entity& content = world.CreateEntity("Content", &view.GetTransform());
        content.AddComponent<engine::ui::RectTransform>(glm::vec2{600, 0});
        auto& scroll = view.AddComponent<engine::ui::ScrollView>();
        scroll.SetContent(content.GetComponent<engine::ui::RectTransform>());
        scroll.SetViewport(view.GetComponent<engine::ui::RectTransform>());
        scroll.SetHorizontal(false);
        engine::Entity& row = world.CreateEntity("row", &view.GetTransform());
        row.AddComponent<engine::ui::RectTransform>(glm::vec2{600, 100});
        auto& member = row.AddComponent<memberclan>();
        member.MemberLeader = &world.CreateEntity("MemberLeader", &row.GetTransform()).AddComponent<engine::ui::Label>();
        row.SetActive(false);
        list = &view.AddComponent<ListMemClan>();
        list->_AdapterParams.scrollRect = &scroll;
        list->_AdapterParams.content = content.GetComponent<engine::ui::RectTransform>();
        list->_AdapterParams.ItemPrefab = &row;
    });
    auto clan = MakeClan(7, "w", {Player(1, "a"), Player(2, "b"), Player(3, "c")});
    clan->Base.Leader = 2;
    clan->Base.coLeader = 2;
    On(0, [&] { list->StartSequence(list->StartUpdate(clan)); });
    EXPECT_EQ(Holders(*list), 0u);
    StepFor(0.05f);
    ASSERT_EQ(Holders(*list), 3u);
    auto holders = list->_ItemsAdapter->VisibleHolders();
    EXPECT_EQ(Label(holders[1]->root->GetComponent<memberclan>()->MemberLeader), "Leader");
    EXPECT_FLOAT_EQ(holders[0]->root->GetTransform().LocalScale().y, 0.9f);
    EXPECT_EQ(list->_ItemsAdapter->TemplateSize(), 100.0f);
    // An empty clan keeps the rows shown.
    On(0, [&] { list->UpdateItem(MakeClan(8, "e")); });
    EXPECT_EQ(list->_ItemsAdapter->GetItemsCount(), 3);
}
