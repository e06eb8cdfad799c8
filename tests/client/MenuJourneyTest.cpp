// A player's way through the menu against a game server that keeps its own book: sign in, a chest
// unlocked and opened, its cards credited, a deck change, an upgrade, a shop purchase and a wheel
// spin, each through the server's replies. At the end the money and cards the server holds are
// what the client holds and the screens show.

#include "social/ClanServerFixture.h"

#include "meta/cards/dados_hero.h"
#include "meta/cards/cardDeckReplace.h"
#include "meta/cards/gerenciarcarta.h"
#include "meta/chests/ChestOpen.h"
#include "meta/chests/SlotChest.h"
#include "meta/chests/abrirbaus.h"
#include "meta/conquest/PanelOpenOpp.h"
#include "meta/shop/BuyHeroSHop.h"
#include "meta/shop/LuckyWheel.h"
#include "meta/shop/ShopMgr.h"
#include "model/state/PaidRequests.h"
#include "model/stores/SaveData.h"
#include "model/ui/GuiSetup.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Button.h"

#include <map>
#include <mutex>
#include <optional>

namespace {

using clan_test::ClanServerTest;
using engine::realtime::ParameterDictionary;
using engine::realtime::Value;
using test_support::ScriptedAnswer;
using test_support::ScriptedGameServer;
using Zentrik::Common::GameLogic::ChestItem;
using Zentrik::Common::GameLogic::GameBase;
using Zentrik::Common::Ptr;
using Zentrik::Common::GameLogic::UserGameKV;
using Zentrik::Common::GameLogic::UserRoleKV;

constexpr int kChestId = 700;
constexpr int kGoldUpHero = 40;
// Copies a card needs to leave level n (entry n), as the sign-in tables give them.
const std::vector<int> kCopiesToLevelUp{2, 4, 10, 20, 50};

// The server's side: the player's record, changed by each request as a server would change it.
// Its rules run on the server's thread.
class ServerBook {
public:
    ServerBook(Ptr<UserGameKV> user, std::vector<int> deck) : user_(std::move(user)), deck_(std::move(deck)) {}

    void Serve(ScriptedGameServer& server) {
        server.OnRequest(
            [](const ScriptedGameServer::Request& r) { return r.OperationCode == 13; },
            [this](const ScriptedGameServer::Request& r) { return Answer(r.Parameters); }, test_support::Times::Always);
    }
    // The unlock end time the next unlock reply names.
    void SetUnlockEnd(std::string utc) {
        std::lock_guard lock(mutex_);
        unlockEnd_ = std::move(utc);
    }

    struct Holding {
        std::int64_t Gold = 0, Gems = 0;
        std::map<int, std::pair<int, int>> Cards;  // id: level, copies
        std::vector<int> Deck;
        int Chests = 0;
        bool operator==(const Holding&) const = default;
    };
    Holding Now() const {
        std::lock_guard lock(mutex_);
        return Of(*user_, deck_);
    }
    static Holding Of(const UserGameKV& user, std::vector<int> deck) {
        Holding h;
        h.Gold = user.Base.Gold;
        h.Gems = user.Base.Gems;
        for (const auto& role : *user.UserRoles) h.Cards[role->Base.RoleId] = {role->Base.Level, role->Base.Exp};
        h.Deck = std::move(deck);
        h.Chests = static_cast<int>(user.ListChest->size());
        return h;
    }
    std::vector<std::string> Refused() const {
        std::lock_guard lock(mutex_);
        return refused_;
    }
    // The reply to the next request of that sub-code is held back (the book changes all the same).
    void Hold(Zentrik::Common::SubCode sub) {
        std::lock_guard lock(mutex_);
        hold_ = static_cast<std::uint8_t>(sub);
    }
    // The reply held back, as a late response.
    std::optional<engine::realtime::OperationResponse> TakeHeld() {
        std::lock_guard lock(mutex_);
        auto held = std::move(held_);
        held_.reset();
        return held;
    }

private:
    static int Int(const ParameterDictionary& p, std::uint8_t key) { return clan_test::IntKey(p, key); }
    UserRoleKV& Role(int id) {
        for (auto& role : *user_->UserRoles) {
            if (role->Base.RoleId == id) return *role;
        }
        auto role = std::make_shared<UserRoleKV>();
        role->SetId(id * 10);
        role->Base.RoleId = id;
        role->Base.Level = 1;
        user_->UserRoles->push_back(role);
        return *role;
    }
    ScriptedAnswer Answer(const ParameterDictionary& request) {
        using Zentrik::Common::SubCode;
        std::lock_guard lock(mutex_);
        const auto* subByte = request.Get<std::uint8_t>(0);
        if (subByte == nullptr) return {};
        const auto sub = static_cast<SubCode>(*subByte);
        ParameterDictionary reply;
        reply.Set(0, Value(*subByte));
        auto withRecord = [&] { reply.Set(19, replytest::Packed(user_)); };
        auto& base = user_->Base;
        switch (sub) {
            case SubCode::UpdateChest: {  // unlock
                for (auto& chest : *user_->ListChest) {
                    if (chest->Id() != Int(request, 1)) continue;
                    chest->Base.status = 1;
                    chest->Base.TimeOpen = unlockEnd_;
                }
                reply.Set(1, replytest::I(Int(request, 1)));
                reply.Set(2, replytest::I(1));
                reply.Set(67, replytest::T(unlockEnd_));
                break;
            }
            case SubCode::OpenChest: {
                auto& list = *user_->ListChest;
                std::erase_if(list, [&](const auto& c) { return c->Id() == Int(request, 4); });
                reply.Set(1, replytest::I(Int(request, 1)));
                withRecord();
                break;
            }
            case SubCode::UpdateGoldGems:
                base.Gold += Int(request, 1);
                base.Gems += Int(request, 2);
                if (base.Gold < 0 || base.Gems < 0) refused_.push_back("money below zero");
                withRecord();
                break;
            case SubCode::RoleUpExp:
                Role(Int(request, 22)).Base.Exp += Int(request, 1);
                break;
            case SubCode::RoleUpStar: {
                auto& role = Role(Int(request, 22)).Base;
                const int need = kCopiesToLevelUp.at(static_cast<std::size_t>(role.Level));
                const int cost = kGoldUpHero * role.Level;
                if (role.Exp < need || base.Gold < cost) {
                    refused_.push_back("upgrade of card " + std::to_string(role.RoleId));
                } else {
                    role.Exp -= need;
                    role.Level += 1;
                    base.Gold -= cost;
                }
                withRecord();
                break;
            }
            case SubCode::RequireNextCard:
                if (base.Gold < Int(request, 3)) {
                    refused_.push_back("purchase of card " + std::to_string(Int(request, 1)));
                } else {
                    Role(Int(request, 1)).Base.Exp += Int(request, 2);
                    base.Gold -= Int(request, 3);
                }
                withRecord();
                break;
            case SubCode::DungeonBegin:  // the conquest opponents: none
                reply.Set(71, replytest::PackedList<UserGameKV>({}));
                reply.Set(67, replytest::T(""));
                break;
            case SubCode::RoleSel:  // the deck
                deck_ = {Int(request, 1), Int(request, 2), Int(request, 3), Int(request, 4)};
                for (std::uint8_t key : {72, 73, 74, 75}) {
                    const auto* f = request.Get<float>(key);
                    deck_.push_back(f != nullptr ? static_cast<int>(*f) : -999);
                }
                deck_.push_back(std::stoi(clan_test::TextKey(request, 68)));
                return {};  // the game does not answer a deck
            default:
                return {};
        }
        if (hold_ == *subByte) {
            hold_.reset();
            held_.emplace();
            held_->OperationCode = 13;
            held_->Parameters = std::move(reply);
            return {};
        }
        return ScriptedGameServer::Reply(std::move(reply));
    }

    mutable std::mutex mutex_;
    Ptr<UserGameKV> user_;
    std::vector<int> deck_;
    std::string unlockEnd_;
    std::vector<std::string> refused_;
    std::optional<std::uint8_t> hold_;
    std::optional<engine::realtime::OperationResponse> held_;
};

class MenuJourneyTest : public ClanServerTest {
protected:
    int Clients() const override { return 1; }
    Ptr<UserGameKV> SignInRecord(int) override { return Record(); }
    // The player as the server first knows it; the sign-in decks put cards 1..8 and 1001 in deck 1.
    static Ptr<UserGameKV> Record() {
        auto user = clan_test::ServerPlayer(0, 6000);
        user->Base.Gems = 50;
        user->Base.TutorStep = 10;
        user->Base.Level = 5;
        for (auto& role : *user->UserRoles) {
            if (role->Base.RoleId == 7) role->Base.Exp = 12;  // level 2: ten copies go up a level
        }
        user->UserRoles->push_back(replytest::Card(4, 1, 0));  // owned, not in the deck
        user->ListChest->clear();
        auto chest = std::make_shared<ChestItem>();
        chest->SetId(kChestId);
        chest->Base.Type = 1;
        chest->Base.Slot = 1;
        chest->Base.TimeOpen = "60";
        chest->Base.Arena = 9;  // copies of owned cards only
        chest->Base.GoldValueMin = chest->Base.GoldValueMax = 35;
        chest->Base.CardValue = 5;
        user->ListChest->push_back(chest);
        return user;
    }
    Ptr<GameBase> SignInTables() override {
        auto tables = replytest::Tables();
        tables->Base.GoldUpHero = kGoldUpHero;
        tables->Base.GoldPack1 = 500;
        tables->Base.PriceGoldPack1 = 10;
        return tables;
    }
    void SetUp() override {
        battle_test::BattleEntryTest::SetUp();
        AddClient();
        // What the client's start gives the menu: the card base and the shared UI.
        On(0, [&] {
            auto base = engine::Resources::LoadText("Config/cardbase");
            ASSERT_TRUE(base);
            SaveData::actorBaseContainer() = SaveData::LoadActorBaseXML(base->text);
            auto* recording = GuiMessages::Of(h.World(0));
            GuiSetup::CreateGuiManager(h.World(0));
            if (auto* gui = dynamic_cast<battle_test::RecordingGui*>(recording)) GuiMessages::Register(h.World(0), *gui);
        });
        book_ = std::make_unique<ServerBook>(Record(), std::vector<int>{1, 2, 3, 26, 5, 6, 7, 8, 1001});
        book_->Serve(Server(0));
        SignIn(0);
        // Signed in, the login leaves for the menu.
        h.World(0).GetScenes().LoadScene(menuscenes::MenuScene);
        ASSERT_TRUE(Until([&] { return Find<gerenciar_menu1>(0) != nullptr && Hub(0).InLobby(); }));
        StepFor(gerenciar_menu1::kArenaCheckDelaySeconds);
    }

    ServerBook::Holding Client() {
        DataManager& data = Data(0);
        const auto& deck = data.DeckBattleList1;
        return ServerBook::Of(*data.User, std::vector<int>(deck.begin(), deck.end()));
    }
    // Steps until the client holds what the server's book holds.
    bool Settled() {
        return Until([&] { return Client() == book_->Now(); });
    }
    SlotChest& Slot1() { return *Hub(0).GOChestSlot[0]; }
    abrirbaus& Opening() { return *Hub(0).OpenChestPanel; }
    // Taps through an opening on show until it has closed.
    void TapThroughOpening() {
        for (int tap = 0; tap < 40 && Opening().GetEntity().ActiveSelf(); ++tap) {
            On(0, [&] { Opening().TabScreen_click(); });
            StepFor(1.0f);
        }
        ASSERT_FALSE(Opening().GetEntity().ActiveSelf()) << "the opening never closed";
    }
    gerenciarcarta* Tile(std::int32_t id) {
        for (auto* list : {&Hub(0).ListCardCollects, &Hub(0).ListCardTowerCollects}) {
            for (auto& object : *list) {
                auto* tile = object ? object->GetComponent<gerenciarcarta>() : nullptr;
                if (tile != nullptr && object->ActiveSelf() && tile->myInt == id) return tile;
            }
        }
        return nullptr;
    }

    std::unique_ptr<ServerBook> book_;
};

TEST_F(MenuJourneyTest, ChestDeckUpgradeShopAndWheelEndWithTheServersBook) {
    ASSERT_TRUE(Settled());
    const auto start = book_->Now();

    // The chest: unlocked by the server with 30 s to go, ready under a minute, opened and revealed.
    On(0, [&] {
        book_->SetUnlockEnd(engine::DateTime::UtcNow().AddSeconds(30).ToString());
        Hub(0).ShowChest();
        Slot1().Click();
        Hub(0).ChestOpenPanel->Unlock_click();
    });
    ASSERT_TRUE(Until([&] { return Slot1().Chest && Slot1().Chest->Base.status == 2; })) << "the chest never turned ready";
    On(0, [&] { Slot1().Click(); });
    ASSERT_TRUE(Until([&] { return Data(0).User->ListChest->empty() && book_->Now().Chests == 0; }));
    ASSERT_TRUE(Opening().GetEntity().ActiveSelf());
    TapThroughOpening();
    ASSERT_TRUE(Settled());
    auto afterChest = book_->Now();
    EXPECT_EQ(afterChest.Gold, start.Gold + 35);
    int copies = 0;
    for (const auto& [id, card] : afterChest.Cards) copies += card.second - start.Cards.at(id).second;
    EXPECT_EQ(copies, 5) << "the chest's five cards are credited once";

    // The deck: card 4 into slot 5.
    On(0, [&] {
        auto* tile = Tile(4);
        ASSERT_NE(tile, nullptr);
        tile->open();
        tile->carta();
    });
    StepFor(0.1f);
    On(0, [&] {
        Hub(0).socket5_hero();
        Hub(0).ShowCardReplace->GetComponent<cardDeckReplace>()->Replace();
    });
    ASSERT_TRUE(Settled());
    EXPECT_EQ(book_->Now().Deck, (std::vector<int>{1, 2, 3, 26, 4, 6, 7, 8, 1001}));

    // The upgrade of card 7, pressed twice: one request, one level.
    const int level7 = book_->Now().Cards.at(7).first;
    On(0, [&] { Tile(7)->ViewInfo(); });
    auto* info = Find<dados_hero>(0);
    ASSERT_NE(info, nullptr);
    On(0, [&] { info->evoluir1(); });
    StepFor(0.1f);
    On(0, [&] { info->evoluir1(); });
    StepFor(0.5f);
    // The request may still be on its way to the server's thread: the book is waited for.
    ASSERT_TRUE(WaitReceived(0, Zentrik::Common::SubCode::RoleUpStar, 1));
    ASSERT_TRUE(Until([&] { return book_->Now().Cards.at(7).first == level7 + 1; }));
    StepFor(0.5f);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(book_->Now().Cards.at(7).first, level7 + 1);
    EXPECT_EQ(Received(0, Zentrik::Common::SubCode::RoleUpStar).size(), 1u);

    // A shop card bought once, pressed twice before the reply.
    On(0, [&] { ShopMgr::Instance()->BuyCard1(); });
    StepFor(0.1f);
    auto* panel = Hub(0).HeroBuyPanel->GetComponent<BuyHeroSHop>();
    ASSERT_NE(panel, nullptr);
    On(0, [&] {
        panel->Buyx1();
        panel->Buyx1();
    });
    StepFor(2.5f);
    ASSERT_TRUE(WaitReceived(0, Zentrik::Common::SubCode::RequireNextCard, 1));
    StepFor(0.5f);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Received(0, Zentrik::Common::SubCode::RequireNextCard).size(), 1u);

    // A gold spin and whatever it brings, a chest included.
    const auto beforeSpin = book_->Now();
    On(0, [&] {
        Hub(0).contentShop->Find("LuckyWheelBtn")->GetComponent<engine::ui::Button>()->Press();
    });
    StepFor(0.1f);
    On(0, [&] { LuckyWheel::instance()->SpinUsingGold(); });
    StepFor(6.0f);
    if (Opening().GetEntity().ActiveSelf()) TapThroughOpening();
    ASSERT_TRUE(Settled());
    EXPECT_LT(book_->Now().Gold, beforeSpin.Gold + 500 - 2500 + 1);

    // What the screens show is the server's book.
    EXPECT_TRUE(book_->Refused().empty()) << book_->Refused().front();
    const auto end = book_->Now();
    StepFor(0.1f);
    EXPECT_EQ(Hub(0).goldtx->Text(), std::to_string(end.Gold));
    EXPECT_EQ(Hub(0).gematx->Text(), std::to_string(end.Gems));
    On(0, [&] { Tile(7)->ViewInfo(); });
    EXPECT_EQ(info->RoleUp.Base.Level, end.Cards.at(7).first);
    EXPECT_EQ(info->RoleUp.Base.Exp, end.Cards.at(7).second);
}

// Every paid panel pressed twice before its reply pays once; a reply that never comes is given up
// after the time-out (the player told, the panel usable again), and the reply that then comes late
// leaves one payment in all. The panel then sells again.
TEST_F(MenuJourneyTest, PaidPressesPayOnceAndAnUnansweredOneIsGivenUp) {
    using Zentrik::Common::SubCode;
    ASSERT_TRUE(Settled());
    auto* info = static_cast<dados_hero*>(nullptr);
    struct Case {
        std::string panel;
        SubCode held;
        std::function<void()> press;
        bool again;  // whether the panel can be paid once more
    };
    const Case cases[] = {
        {"conquest refresh", SubCode::DungeonBegin, [&] { Hub(0).RefreshConquest(); }, true},
        {"gold pack", SubCode::UpdateGoldGems, [&] { ShopMgr::Instance()->BuyGoldPack1(); }, true},
        {"card purchase", SubCode::RequireNextCard,
         [&] {
             auto* panel = Hub(0).HeroBuyPanel->GetComponent<BuyHeroSHop>();
             if (!Hub(0).HeroBuyPanel->ActiveSelf()) ShopMgr::Instance()->BuyCard1();
             panel->Buyx1();
         },
         true},
        {"opponent preview", SubCode::UpdateGoldGems,
         [&] {
             auto& opponent = *Hub(0).PanelOppConquest;
             if (!opponent.UserOpp) opponent.SetUser(clan_test::ServerPlayer(1, 100));
             opponent.PreviewOpp_click();
         },
         true},
        {"card upgrade", SubCode::RoleUpStar,
         [&] {
             if (info == nullptr) {
                 Tile(7)->ViewInfo();
                 info = Find<dados_hero>(0);
             }
             info->evoluir1();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        const std::size_t before = Received(0, c.held).size();
        book_->Hold(c.held);
        On(0, c.press);
        StepFor(0.1f);
        On(0, c.press);
        StepFor(1.0f);
        ASSERT_TRUE(WaitReceived(0, c.held, before + 1));
        StepFor(0.5f);
        EXPECT_EQ(Received(0, c.held).size(), before + 1) << "a second press paid again";
        Toasts(0).clear();
        StepFor(static_cast<float>(PaidRequests::kTimeoutSeconds));
        EXPECT_TRUE(PaidRequests::Of(h.World(0)).PendingNames().empty());
        ASSERT_FALSE(Toasts(0).empty());
        EXPECT_EQ(Toasts(0).back(), Text("RequestTimeout"));

        auto late = book_->TakeHeld();
        ASSERT_TRUE(late);
        Server(0).PushResponse(*late);
        ASSERT_TRUE(Settled()) << "the client holds what the server charged once";
        EXPECT_EQ(Received(0, c.held).size(), before + 1);
        if (!c.again) continue;
        On(0, c.press);
        ASSERT_TRUE(WaitReceived(0, c.held, before + 2)) << "the panel takes a press again";
        ASSERT_TRUE(Settled());
    }
    EXPECT_TRUE(book_->Refused().empty()) << book_->Refused().front();
}

}  // namespace
