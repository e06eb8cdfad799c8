/*
 * Feeds hand-built XML logs and button calls to the clan chat view, then checks its rows, labels
 * and sent requests. The setup fixes the clock and puts the user in a clan with known leader ids,
 * which the role tags are checked against. A loaded log needs a short time step before its rows
 * are read back by their index in the feed. Work on the client runs inside On(0, ...), while the
 * checks mostly read the resulting widgets from outside.
 */
#include "ClanFixture.h"

#include "social/ChatClan.h"
#include "platform/ui/RectTransform.h"
#include "social/ItemClanEvent.h"

using namespace clan_test;

namespace {

// The texts go into the XML unescaped, so callers must pass nicks and content without markup
// characters. The date is fixed at 40 seconds before the clock set in SetUp, which is why chat
// rows end in "0m ago".
std::string Entry(int id, int kind, const std::string& nick, int user, const std::string& content, int mode = 0,
                  const std::string& receiver = "") {
    return "<Log><ID>" + std::to_string(id) + "</ID><idEvent>" + std::to_string(kind) + "</idEvent><idUserSendLog>" +
           std::to_string(user) + "</idUserSendLog><nickSendEvent>" + nick + "</nickSendEvent><contentEvent>" + content +
           "</contentEvent><dateTimeEvent>2026-05-01 11:59:20</dateTimeEvent><idUserReceive>0</idUserReceive><nickReceive>" +
           receiver +
           "</nickReceive><idBattleLog>0</idBattleLog><resultBattle>0</resultBattle><idCardRequest>7</idCardRequest>"
           "<totalCardRequest>10</totalCardRequest><totalCardReceive>0</totalCardReceive><quantityCardSend>0</quantityCardSend>"
           "<arena>1</arena><mode>" +
           std::to_string(mode) + "</mode></Log>";
}

}  // namespace

class ClanChatTest : public ClanTest {
protected:
    void SetUp() override {
        ClanTest::SetUp();
        SetNow(engine::DateTime(2026, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc));
        auto clan = MakeClan(7, "Wolves");
        // User 100 is tagged Leader and user 5 coLeader in the feed; another id, such as 11, falls
        // back to Member.
        clan->Base.Leader = 100;
        clan->Base.coLeader = 5;
        Join(clan);
        // A view tall enough to show every row of these feeds.
        List().GetComponent<engine::ui::RectTransform>()->SetSizeDelta({600.0f, 4000.0f});
    }
    engine::ui::ListView& List() { return *Chat(0).ListChat; }
    // Gives null for an entry that has no row, which the tests use to prove that a kind is not
    // drawn.
    engine::ui::ListViewItem* Row(int i) { return List().GetShownItemByItemIndex(i); }
    ItemClanEvent* Item(int i) { return Row(i) ? Row(i)->GetComponent<ItemClanEvent>() : nullptr; }
    // Replaces the feed rather than adding to it; an empty string makes a document without
    // entries. The time step lets the list build its rows before they are read.
    void Load(const std::string& logs) {
        On(0, [&] { Chat(0).LoadClanLogFromXml("<ClanLogs>" + logs + "</ClanLogs>"); });
        StepFor(0.1f);
    }
};

// Every kind of entry gets its own row: the chat template by nick, the role tag by user id, the kick
// on the left template, the battle result empty, invitations and unknown modes without a row.
TEST_F(ClanChatTest, FeedRowsByKind) {
    // Nick and id are crossed on purpose: the first line has the player's nick with id 5, the
    // second has Bob with id 100. A template chosen by id, or a role chosen by nick, would fail
    // here.
    Load(Entry(1, 4, "nick0", 5, "mine") + Entry(2, 4, "Bob", 100, "theirs") + Entry(3, 6, "Cy", 9, "") +
         Entry(4, 7, "Di", 9, "") + Entry(5, 3, "Ed", 9, "", 0, "Fay") + Entry(6, 2, "Gus", 9, "") +
         Entry(7, 1, "Hal", 9, "") + Entry(8, 10, "Ivy", 9, "", 3) + Entry(9, 4, "Jo", 11, "x"));
    struct Case {
        int index;
        std::string templateName, text, nick, role;
    };
    // Indexes count entries, not drawn rows: the last line stays at 8 although entries 6 and 7
    // draw nothing. An empty nick marks a row whose nick and role labels are not compared.
    const std::vector<Case> cases{
        {0, "UserChat", "mine\n 0m ago", "nick0", "coLeader"},
        {1, "OtherChat", "theirs\n 0m ago", "Bob", "Leader"},
        {2, "JoinGuild", "Cy Join Guild", "", ""},
        {3, "LeftGuild", "Di Left Guild", "", ""},
        {4, "LeftGuild", "Ed Kick Fay", "", ""},
        {5, "BattleResult", "", "", ""},
        {8, "OtherChat", "x\n 0m ago", "Jo", "Member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_NE(Row(c.index), nullptr);
        EXPECT_EQ(Row(c.index)->TemplateName(), c.templateName);
        // Leaves before the item is looked up, so a battle result row is checked for its template
        // alone.
        if (c.templateName == "BattleResult") continue;
        ASSERT_NE(Item(c.index), nullptr);
        EXPECT_EQ(Label(Item(c.index)->mMsgText), c.text);
        if (!c.nick.empty()) {
            EXPECT_EQ(Label(Item(c.index)->NickTxt), c.nick);
            EXPECT_EQ(Label(Item(c.index)->MemberTxt), c.role);
            EXPECT_EQ(Item(c.index)->ItemIndex(), c.index);
        }
    }
    EXPECT_EQ(Row(6), nullptr);
    EXPECT_EQ(Row(7), nullptr);
}

// A chat row is as high as its text plus 80, never below 120; the bubble follows the text.
TEST_F(ClanChatTest, ChatRowHeightFollowsTheText) {
    std::string longLine(400, 'w');
    Load(Entry(1, 4, "Bob", 3, "short") + Entry(2, 4, "Bob", 3, longLine));
    for (int i : {0, 1}) {
        ItemClanEvent* item = Item(i);
        ASSERT_NE(item, nullptr);
        // The height is taken from the label itself, so the expected sizes don't depend on font
        // metrics. With a text height of 30 the bubble would be 110 and the row 120; with 60 both
        // would be 140.
        float text = item->mMsgText->PreferredHeight();
        EXPECT_FLOAT_EQ(item->mItemBg->GetComponent<engine::ui::RectTransform>()->SizeDelta().y, text + 80.0f);
        EXPECT_FLOAT_EQ(item->GetComponent<engine::ui::RectTransform>()->SizeDelta().y, std::max(text + 80.0f, 120.0f));
    }
    // Proves that the long line really outgrew the minimum; otherwise both rows could sit at 120
    // and the growth would go untested.
    EXPECT_GT(Item(1)->GetComponent<engine::ui::RectTransform>()->SizeDelta().y, 120.0f);
}

// Rows animate once per entry: a redraw does not replay them, a new entry plays once, and a fresh
// document makes every row play again.
TEST_F(ClanChatTest, RowsAnimateOncePerEntry) {
    Load(Entry(1, 6, "Cy", 9, "") + Entry(2, 4, "Bob", 3, "hi"));
    ASSERT_NE(Item(0), nullptr);
    ASSERT_NE(Item(1), nullptr);
    EXPECT_EQ(Item(0)->Anim->CurrentStateName(), "UserChat");
    EXPECT_EQ(Item(1)->Anim->CurrentStateName(), "OtherChat1");
    // Sums the plays over the whole list, counting an entry without an item as 0, so one replayed
    // row is enough to change the total.
    auto plays = [&] {
        int total = 0;
        for (int i = 0; i < List().ItemCount(); ++i) total += Item(i) ? Item(i)->Anim->PlayCount() : 0;
        return total;
    };
    int before = plays();
    On(0, [&] { Chat(0).RefeshList(true); });
    EXPECT_EQ(plays(), before);
    // The list holds entry ids, not row positions: further down, a feed with a single entry of id
    // 3 gives {3}, not {0}.
    EXPECT_EQ(Chat(0).indexinList(), (std::vector<int>{1, 2}));

    auto line = Zentrik::Common::NewShared<Zentrik::Common::GameLogic::LogUser>();
    line->SetId(3);
    line->Base.idLog = 7;
    line->Base.nicksend = "Di";
    // Pushed straight into the shared log instead of going through Load, which would reset the
    // record of played entries and make the old rows play again.
    Data().EventGuild->push_back(line);
    On(0, [&] { Chat(0).RefeshList(false); });
    ASSERT_NE(Item(2), nullptr);
    EXPECT_EQ(Item(2)->Anim->PlayCount(), 1);
    On(0, [&] { Chat(0).RefeshList(false); });
    EXPECT_EQ(Item(2)->Anim->PlayCount(), 1);

    // Id 3 has already played, yet the record ends as {3} and not {1, 2, 3}: loading a document
    // drops the earlier ids.
    Load(Entry(3, 7, "Di", 9, ""));
    EXPECT_EQ(Chat(0).indexinList(), (std::vector<int>{3}));
    Load("");
    EXPECT_EQ(List().ItemCount(), 0);
}

// The feed's time-ago text: minutes always, days and hours only when not 0.
TEST_F(ClanChatTest, FeedTimeAgo) {
    // From 09:55 the day before to 12:00 is 26 hours 5 minutes, so "1d 2h 5m"; from 11:57 it is
    // one day and 3 minutes, and the zero hours are left out. A date ahead of the clock gives
    // negative minutes, and text that is no date gives an empty string.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"2026-05-01 11:59:20", "0m ago"},     {"2026-04-30 09:55:00", "1d 2h 5m ago"},
        {"2026-04-30 11:57:00", "1d 3m ago"},  {"2026-05-01 09:00:00", "3h 0m ago"},
        {"2026-05-01 12:10:00", "-10m ago"},   {"not a date", ""},
    };
    for (const auto& [date, text] : cases) {
        On(0, [&] { EXPECT_EQ(ClanFeedTimeAgo(date), text) << date; });
    }
}

// A line is tested trimmed but sent as typed; a blank line sends nothing and keeps the input open.
TEST_F(ClanChatTest, ChatLineIsSentAsTyped) {
    engine::ui::InputField& input = *Chat(0).mChatInput;
    // The click comes first so that the input is open; the check after the blank line relies on
    // that.
    On(0, [&] {
        Chat(0).SendChat_click();
        input.SetText("   ");
        Chat(0).StartSendCHat();
    });
    EXPECT_TRUE(Named("SendChatClan").empty());
    EXPECT_TRUE(input.GetEntity().ActiveSelf());
    On(0, [&] {
        input.SetText(" hello ");
        Chat(0).StartSendCHat();
    });
    EXPECT_EQ(Named("SendChatClan"), (std::vector<SentRequest>{{"SendChatClan", {" hello "}}}));
    EXPECT_EQ(input.Text(), "");
    EXPECT_FALSE(input.GetEntity().ActiveSelf());
    // Sending adds nothing to the local log. A null list passes as well as an empty one, since
    // this test loads no feed.
    EXPECT_FALSE(Data().EventGuild && !Data().EventGuild->empty());
}

// The offer's arena stays within 1 and the highest unlocked arena; only "2 vs 2" starts a 2 vs 2 room.
TEST_F(ClanChatTest, FriendlyOfferArenaAndMode) {
    Data().User->Base.ArenaUnlock = 3;
    ChatClan& chat = Chat(0);
    struct Case {
        int add, arena;
    };
    On(0, [&] {
        Hub(0).SetInLobby(true);
        chat.FriendlyBattle_click();
    });
    EXPECT_EQ(chat.ArenaSelect, 1);
    EXPECT_EQ(Label(chat.ArenaIdxTx), "Arena 1");
    // Each step starts from the arena the last one left: 1 - 1 is held at 1, then 2, 3, 3 + 1 held
    // at 3, and 3 - 5 held at 1.
    for (const Case& c : std::vector<Case>{{-1, 1}, {1, 2}, {1, 3}, {1, 3}, {-5, 1}}) {
        On(0, [&] { chat.ArenaSel_click(c.add); });
        EXPECT_EQ(chat.ArenaSelect, c.arena) << c.add;
    }
    EXPECT_EQ(Label(chat.ArenaLabelTx), Text("ArenaName1"));
    // The caption is compared exactly: the trailing space in the first one is enough to send mode
    // 1, and the second sends 2. Both requests carry arena 1, where the steps above ended.
    for (const char* caption : {"2 vs 2 ", "2 vs 2"}) {
        On(0, [&] {
            chat.ModeLabelTx->SetText(caption);
            chat.FriendlyStart_click();
        });
    }
    EXPECT_EQ(Named("SendFriendLyBattle"),
              (std::vector<SentRequest>{{"SendFriendLyBattle", {"1", "1"}}, {"SendFriendLyBattle", {"1", "2"}}}));
}
