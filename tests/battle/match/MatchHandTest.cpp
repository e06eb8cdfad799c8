/*
 * Checks the player's hand during a battle: how elixir and skill mana grow, which card is drawn
 * next, when a card can be dragged and how a used slot is refilled. It also covers the lanes that
 * open when side towers fall and the raising of a chosen slot. The fixture makes each card's cost
 * equal to its id, so card 3 costs 3 elixir. Tests set the elixir or the hand directly and step,
 * as pictures, segments and the next card are brought up to date by the frame.
 */
#include "battle/MatchTestWorld.h"

#include "model/records/UserRoleKV.h"
#include "model/stores/SaveData.h"
#include "model/ui/CardInfo.h"
#include "platform/ui/Image.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"

namespace {

using Zentrik::Common::GameLogic::UserGameKV;
using Zentrik::Common::GameLogic::UserRoleKV;

// A battle whose deck is cards 1 .. 8 costing 1 .. 8 elixir, past the clock's zeroing.
struct MatchHand : ::testing::Test {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld m{world};
    engine::World::Scope scope{world};

    void SetUp() override {
        // The same eight cards go into the card database and into the user's roles, both with the
        // cost, and further down into the match's deck.
        auto db = std::make_shared<ActorBaseContainer>();
        auto user = std::make_shared<UserGameKV>();
        user->UserRoles = std::make_shared<std::vector<std::shared_ptr<UserRoleKV>>>();
        for (int id = 1; id <= 8; ++id) {
            auto card = std::make_shared<CardBase>();
            card->id = id;
            card->timeRequest = id;
            db->actors.push_back(card);
            auto role = std::make_shared<UserRoleKV>();
            role->Base.RoleId = id;
            role->Attrib.TimeRequest = static_cast<float>(id);
            user->UserRoles->push_back(role);
        }
        SaveData::actorBaseContainer() = db;
        MainController::instance(world)->myUser = user;
        auto& match = m.Match();
        // soket is the whole deck and card_int the four cards in hand, so the next card can only
        // be one of 5 to 8.
        match.soket = {1, 2, 3, 4, 5, 6, 7, 8};
        match.card_int = {1, 2, 3, 4};
        m.StepFor(2.1f);
    }

    // The name is the card's id, with an "a" added when the card is greyed.
    std::string Picture(int slot) { return m.Match().SlotPictureName(slot); }
};

TEST_F(MatchHand, ElixirRegeneratesFasterInTheLastMinuteAndIsNotClamped) {
    auto& match = m.Match();
    match.elixir = 2.0f;
    // Each frame is longer than the 0.1 s between ticks, so ten frames give ten ticks of 0.025,
    // from 2 to 2.25. In the last minute a tick is worth 0.05, which gives 2.5.
    for (int i = 0; i < 10; ++i) m.Step(0.11f);  // a tick every frame
    EXPECT_NEAR(match.elixir, 2.25f, 1e-4f);
    match.timeStartLoad = 125.0f;
    m.Step(0.11f);  // the display reaches "00 : 55"; the next ticks are doubled
    match.elixir = 2.0f;
    for (int i = 0; i < 10; ++i) m.Step(0.11f);
    EXPECT_NEAR(match.elixir, 2.5f, 1e-4f);
    // One doubled tick lifts this to 10.04, and the other four frames add nothing. Growth stops
    // once 10 is reached, but the tick that crosses it is not cut back.
    match.elixir = 9.99f;
    for (int i = 0; i < 5; ++i) m.Step(0.11f);
    EXPECT_NEAR(match.elixir, 10.04f, 1e-4f);
}

TEST_F(MatchHand, ElixirTicksAtMostOnceATenthOfASecond) {
    auto& match = m.Match();
    match.elixir = 2.0f;
    for (int i = 0; i < 60; ++i) m.Step(1.0f / 60.0f);  // one second: a tick every seventh frame
    // Sixty frames hold eight or nine ticks, depending on where the first one falls, so the
    // tolerance is just over one tick of 0.025.
    EXPECT_NEAR(match.elixir, 2.0f + 8 * 0.025f, 0.026f);
}

TEST_F(MatchHand, SegmentKIsLitFromExactlyKElixir) {
    auto& match = m.Match();
    match.elixir = 3.0f;
    // Moves the time of the next tick far ahead, so that the elixir stays at exactly 3.
    match.regenerador = world.GetTime().Seconds() + 100.0f;  // no tick
    m.Step();
    m.Step();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(m.Shown(match.ListHealthRow[k]), k < 3) << k;
    EXPECT_EQ(m.Text(match.valorelixir), "3");
}

TEST_F(MatchHand, NextCardIsADeckCardNotInTheHand) {
    auto& match = m.Match();
    for (int i = 0; i < 30; ++i) {
        m.Step();
        EXPECT_GE(match.nextsoket, 5) << i;
    }
    EXPECT_EQ(match.cardnext->GetComponent<CardInfo>()->IdCard(), match.nextsoket);
    match.elixir = 3.5f;
    m.Step();
    EXPECT_EQ(Picture(3), "3");
    EXPECT_EQ(Picture(4), "4a");  // 4 costs more than the elixir
}

TEST_F(MatchHand, TheDrawRepeatsWithTheSameSeed) {
    auto run = [](std::uint64_t seed) {
        TempDataFolder own;
        engine::Settings settings = own.Settings();
        // The seed has to be in the settings before the World is built from them. Each run has its
        // own folder and World, so only the seed links the two sequences.
        settings.Set(std::string(engine::setting::Seed), std::to_string(seed));
        engine::World w(settings);
        MatchTestWorld client(w);
        client.Match().soket = {11, 12, 13, 14, 15, 16, 17, 18};
        std::vector<int> draws;
        for (int i = 0; i < 20; ++i) {
            client.Step();
            draws.push_back(client.Match().nextcard);
        }
        return draws;
    };
    EXPECT_EQ(run(7), run(7));
}

TEST_F(MatchHand, PressingACardStartsTheDragOnlyWithEnoughElixir) {
    auto& match = m.Match();
    auto* controller = MainController::instance(world);
    match.elixir = 3.0f;
    m.Step();
    ASSERT_EQ(Picture(3), "3");
    // Elixir equal to the cost is enough. The card's picture is hidden in the slot while it is
    // dragged.
    match.carta3();  // exactly the cost
    EXPECT_EQ(controller->DragRequests, 1);
    EXPECT_FALSE(match.card3->GetComponent<engine::ui::Image>()->Enabled());
    EXPECT_TRUE(m.Shown(match.todaarea));
    EXPECT_EQ(match.CardIndexSelect, 3);

    // No step follows, so the picture is still "3". The press must therefore check the elixir
    // itself and show the notice instead of starting a drag.
    match.elixir = 2.9f;  // the picture still shows the card coloured
    match.carta3();
    EXPECT_EQ(controller->DragRequests, 1);
    EXPECT_TRUE(m.Shown(match.noelixir));
    m.StepFor(2.0f);
    EXPECT_FALSE(m.Shown(match.noelixir));

    match.nadaarea();
    match.elixir = 0.5f;
    m.Step();
    ASSERT_EQ(Picture(3), "3a");
    // After a step at 0.5 elixir the picture is "3a". A greyed card starts no drag and gives no
    // notice, but the area is still shown.
    match.carta3();  // a greyed card
    EXPECT_EQ(controller->DragRequests, 1);
    EXPECT_FALSE(m.Shown(match.noelixir));
    EXPECT_TRUE(m.Shown(match.todaarea));
}

TEST_F(MatchHand, ChargingAPlacedCardRefillsItsSlotWithTheNextCard) {
    auto& match = m.Match();
    match.elixir = 5.0f;
    m.Step();
    // Kept now, because the match draws a new next card once this one has moved into the hand.
    const int next = match.nextsoket;
    // CardIndexSelect counts slots from 1 and card_int from 0, so slot 2 is card_int[1]. It holds
    // card 2, and 5 elixir less its cost leaves 3, with some room for a tick.
    match.CardIndexSelect = 2;
    match.CardDaDat();
    EXPECT_NEAR(match.elixir, 3.0f, 0.06f);
    // The slot's number is 0 at first, although its CardInfo already shows the new card. The next
    // frame writes the number.
    EXPECT_EQ(match.card_int[1], 0);
    EXPECT_EQ(match.card2->GetComponent<CardInfo>()->IdCard(), next);
    m.Step();
    EXPECT_EQ(match.card_int[1], next);
    // The next card is drawn again until it is one the hand does not hold.
    for (int i = 0; i < 20; ++i) m.Step();
    for (int card : match.card_int) EXPECT_NE(match.nextsoket, card);
    EXPECT_TRUE(m.Logged(" dat card ?"));
}

TEST_F(MatchHand, SkillManaFillsInTwoHundredSecondsAndClamps) {
    auto& match = m.Match();
    match.SetFillMana(-2.0f);
    EXPECT_EQ(match.GetFillMana(), 0.0f);
    // 100 of the 200 seconds fill half. Values set from outside are held between 0 and 1: -2
    // became 0 above, and 3 becomes 1 below.
    m.StepFor(100.0f, 0.5f);
    EXPECT_NEAR(match.GetFillMana(), 0.5f, 0.01f);
    match.SetFillMana(3.0f);
    EXPECT_EQ(match.GetFillMana(), 1.0f);
}

TEST_F(MatchHand, OpenLanesFollowTheOpponentsSideTowers) {
    auto& match = m.Match();
    struct Case {
        bool aDown, bDown;
        bool full, left, right, end;
        bool completa, esq, dir, semnada;
    };
    const Case cases[] = {
        {false, false, true, false, false, false, true, false, false, false},
        {true, false, false, true, false, false, false, false, true, true},
        {false, true, false, false, true, false, false, true, false, true},
        {true, true, false, false, false, true, false, false, false, true},
    };
    for (const auto& c : cases) {
        // Each case sets both towers, so none depends on the one before. Exactly one of the four
        // lock areas is shown each time, and semnada1 appears as soon as one tower is down.
        match.dest2a->SetActive(c.aDown);
        match.dest2b->SetActive(c.bDown);
        m.Step();
        EXPECT_EQ(m.Shown(match.AreaLockFullPlayer), c.full);
        EXPECT_EQ(m.Shown(match.AreaLockLeftPlayer), c.left);
        EXPECT_EQ(m.Shown(match.AreaLockRightPlayer), c.right);
        EXPECT_EQ(m.Shown(match.AreaLockEndPlayer), c.end);
        EXPECT_EQ(m.Shown(match.areacompleta1), c.completa);
        EXPECT_EQ(m.Shown(match.areaesq1), c.esq);
        EXPECT_EQ(m.Shown(match.areadir1), c.dir);
        EXPECT_EQ(m.Shown(match.semnada1), c.semnada);
    }
}

TEST_F(MatchHand, RaisingASlotLowersTheOthers) {
    auto& match = m.Match();
    match.select2();
    // 1 stands for the raised slot and 2 for a lowered one. The animator states follow: "c2" for
    // the raised slot, and "c3a" with the added letter for a lowered one.
    EXPECT_EQ(match.position_card, (std::array<int, 4>{2, 1, 2, 2}));
    EXPECT_EQ(match.b2->GetComponent<engine::Animator>()->CurrentStateName(), "c2");
    EXPECT_EQ(match.b3->GetComponent<engine::Animator>()->CurrentStateName(), "c3a");
}

}  // namespace
