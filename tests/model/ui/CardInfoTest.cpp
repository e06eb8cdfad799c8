#include "support/CardFixture.h"

#include "model/ui/CardInfo.h"
#include "model/ui/CardTileHooks.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {

using engine::ui::Image;
using engine::ui::Label;

// A tile with every optional part wired.
class CardTile : public CardFixture {
protected:
    // The tile's own picture sits on the same entity as CardInfo and is not assigned to it, while
    // the other parts are child entities handed over through handles.
    CardTile() {
        auto& object = world_->CreateEntity("tile");
        icon_ = &object.AddComponent<Image>();
        tile_ = &object.AddComponent<CardInfo>();
        auto part = [&](const char* name) -> engine::Entity& { return world_->CreateEntity(name, &object.GetTransform()); };
        rarity_ = &part("rarity").AddComponent<Image>();
        tile_->Rarity = *rarity_;
        for (auto [handle, name] : {std::pair{&tile_->Name, "name"}, {&tile_->Type, "type"}, {&tile_->TimeRequest, "cost"},
                                    {&tile_->PriceTxt, "price"}, {&tile_->LvlTxt, "level"}, {&tile_->TxtCount, "count"}}) {
            *handle = part(name).AddComponent<Label>();
        }
        fill_ = &part("fill").AddComponent<Image>();
        tile_->Slider = *fill_;
        // Starts the fill at zero, so that a later nonzero amount can only come from the tile.
        fill_->SetFillAmount(0.0f);
    }
    std::string Shown(const engine::Handle<Label>& label) const { return label ? label->Text() : "<none>"; }

    Image* icon_ = nullptr;
    Image* rarity_ = nullptr;
    Image* fill_ = nullptr;
    CardInfo* tile_ = nullptr;
};

TEST_F(CardTile, PricesOfOwnedAndUnownedCards) {
    tile_->SetCard(2, 0);
    EXPECT_EQ(Shown(tile_->PriceTxt), "150");
    EXPECT_EQ(Shown(tile_->Name), "Knight");
    EXPECT_EQ(Shown(tile_->Type), "common");
    EXPECT_EQ(Shown(tile_->TimeRequest), "3");
    EXPECT_EQ(Shown(tile_->TxtCount), "x0");
    EXPECT_EQ(icon_->SpriteName(), "2");
    EXPECT_EQ(rarity_->SpriteName(), "common");

    CardInfo& shop = world_->CreateEntity("shop").AddComponent<CardInfo>();
    shop.PriceTxt = world_->CreateEntity("price").AddComponent<Label>();
    // The same card without an owner shows a different price text through the shop fill than
    // through SetCard.
    shop.SetCardShop(2);
    EXPECT_EQ(Shown(shop.PriceTxt), "Unlock: 30");

    Own(2, 1, 4);
    // Filling with the id already shown does nothing, so both tiles go through card 3 first to
    // make them read the new ownership of card 2.
    tile_->SetCard(3, 0);
    tile_->SetCard(2, 0);
    shop.SetCardShop(3);
    shop.SetCardShop(2);
    EXPECT_EQ(Shown(tile_->PriceTxt), "3");
    EXPECT_EQ(Shown(tile_->LvlTxt), "Lvl 1");
    EXPECT_EQ(Shown(shop.PriceTxt), "3");
}

TEST_F(CardTile, SameIdAndUnknownIdChangeNothing) {
    tile_->SetCard(2, 3);
    // The second count is ignored because the id is the same; the tile keeps x3.
    tile_->SetCard(2, 7);
    EXPECT_EQ(Shown(tile_->TxtCount), "x3");

    tile_->SetCard(77, 1);  // not in the card database: the tile keeps its look
    // The unknown id is remembered although nothing is drawn. The tile therefore still shows card
    // 2 while IdCard says 77, and it refuses to be enabled even at 10.
    EXPECT_EQ(tile_->IdCard(), 77);
    EXPECT_EQ(icon_->SpriteName(), "2");
    EXPECT_EQ(Shown(tile_->TxtCount), "x3");
    EXPECT_FALSE(tile_->CheckCardEnable(10.0f));
    tile_->SetCardShop(77);  // the same id again: still nothing
    EXPECT_EQ(icon_->SpriteName(), "2");
}

TEST_F(CardTile, CopiesOfCollectionStyleTiles) {
    auto bar = &world_->CreateEntity("exp").AddComponent<Image>();
    // With this bar wired, SetCard shows owned copies against the copies needed, instead of the
    // plain "x" count.
    tile_->SliderExpDonate = *bar;
    tile_->UpdateCard();  // nothing shown yet, nothing owned
    EXPECT_EQ(Shown(tile_->LvlTxt), "0/0");
    EXPECT_EQ(fill_->FillAmount(), 0.0f);

    Own(2, 2, 5);
    Own(3, 4, 12);  // the top level: no entry in the copies table
    tile_->SetCard(2, 0);
    EXPECT_EQ(Shown(tile_->TxtCount), "5/20");
    // 5 of 20 copies gives 0.25. SetCard writes the ratio to the count label and this bar, while
    // UpdateCard below writes it to the level label and the tile's own fill.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    tile_->UpdateCard();
    EXPECT_EQ(Shown(tile_->LvlTxt), "5/20");
    EXPECT_FLOAT_EQ(fill_->FillAmount(), 0.25f);
    tile_->SetCard(3, 0);
    // Without an entry in the copies table there is nothing to divide by, so the label shows only
    // the number of copies and the bar is full.
    EXPECT_EQ(Shown(tile_->TxtCount), "12");
    EXPECT_EQ(bar->FillAmount(), 1.0f);
}

TEST_F(CardTile, CheckCardEnableShowsTheShortfall) {
    tile_->SetCard(1001, 0);  // costs 4
    EXPECT_FALSE(tile_->CheckCardEnable(3.0f));
    EXPECT_EQ(icon_->SpriteName(), "1001a");
    // The fill is the missing share of the cost: with 3 of 4 it is 1 - 3/4 = 0.25. Exactly 4 is
    // enough, and then the fill is empty and the normal picture returns.
    EXPECT_FLOAT_EQ(fill_->FillAmount(), 0.25f);
    EXPECT_TRUE(tile_->CheckCardEnable(4.0f));
    EXPECT_EQ(icon_->SpriteName(), "1001");
    EXPECT_EQ(fill_->FillAmount(), 0.0f);
}

TEST_F(CardTile, PlayerAndDisabledFills) {
    UserRoleKV other;
    other.Base.RoleId = 2;
    other.Base.Level = 7;
    // The level comes from the record passed in, not from the client's own cards, none of which
    // were set up here.
    tile_->SetCardPlayer(other);
    EXPECT_EQ(Shown(tile_->Type), "Troop");
    EXPECT_EQ(Shown(tile_->LvlTxt), "Lvl 7");
    tile_->SetCardDisable(26);
    EXPECT_EQ(icon_->SpriteName(), "26a");
    EXPECT_EQ(Shown(tile_->Type), "Epic");
    EXPECT_EQ(Shown(tile_->LvlTxt), "Lvl 7");  // left as it was
}

// The conquest attack around the hand tiles.
struct Conquest final : engine::Component, card_tile::ConquestHand {
    CardInfo* selected = nullptr;
    std::vector<std::int32_t> spawned;
    int skillsBound = 0;
    bool heroHasSkill = true;
    engine::Handle<engine::Entity> hero;
    // Registering here is what lets the tile find the attack; the last test leaves this out on
    // purpose.
    void Awake() override { CardTileHooks::Of(GetWorld()).Conquest = *this; }
    void SelectCard(CardInfo& tile) override { selected = &tile; }
    void ClearSelection() override { selected = nullptr; }
    // Records every request and returns the hero entity, or null when a test has not set one.
    engine::Entity* SpawnCard(std::int32_t index) override {
        spawned.push_back(index);
        return hero.Get();
    }
    void ShowTutorialPointers(bool, bool) override {}
    bool HasSkillIcon(engine::Entity&) const override { return heroHasSkill; }
    void SetSkillForHero(engine::Entity&) override { ++skillsBound; }
};

TEST_F(CardTile, ConquestSingleUnitCardLocksUntilReEnabled) {
    auto& conquest = world_->CreateEntity("conquest").AddComponent<Conquest>();
    conquest.hero = world_->CreateEntity("hero");
    auto& skillButton = world_->CreateEntity("skill");
    // Switched off beforehand so that the spawn can be seen to switch it on.
    skillButton.SetActive(false);
    tile_->skill = skillButton;
    // The stored record and the count passed to SetCard both say 2, so exactly two spawns are
    // possible.
    Own(2, 1, 0)->Base.Energy = 2;
    tile_->SetCard(2, 2);

    tile_->SpawnCard();
    EXPECT_EQ(conquest.selected, tile_);
    // A single-unit card locks itself after a spawn: the count drops by one, the pictures turn to
    // their grey versions and the skill is bound to the returned hero.
    tile_->BeginSpawn();
    EXPECT_EQ(conquest.spawned, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(Shown(tile_->TxtCount), "x1");
    EXPECT_TRUE(tile_->Locked());
    EXPECT_EQ(icon_->SpriteName(), "2a");
    EXPECT_EQ(rarity_->SpriteName(), "mono");
    EXPECT_TRUE(skillButton.ActiveSelf());
    EXPECT_EQ(conquest.skillsBound, 1);

    // A locked tile reports "Limit" and neither spawns nor uses up a troop.
    tile_->BeginSpawn();
    EXPECT_EQ(conquest.spawned.size(), 1u);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Limit"}));
    tile_->ReEnableCard();
    EXPECT_FALSE(tile_->Locked());
    EXPECT_EQ(rarity_->SpriteName(), "common");
    tile_->BeginSpawn();
    EXPECT_EQ(conquest.spawned.size(), 2u);
    EXPECT_EQ(Shown(tile_->TxtCount), "x0");

    // No troops left: refused and the selection cleared.
    conquest.selected = tile_;
    tile_->ReEnableCard();
    EXPECT_TRUE(tile_->Locked());  // no troop to unlock for
    // The tile is still locked here, yet the message is "No troops" and not "Limit", so the empty
    // count is checked before the lock.
    tile_->BeginSpawn();
    EXPECT_EQ(conquest.selected, nullptr);
    EXPECT_EQ(Messages().back(), "No troops");
}

// A multi-unit card does not lock; it waits for its fill to run down. After 2 s a spawn is still
// refused with "Wait", and after 5.2 s in all the fill is 0 and the next one goes through. No hero
// is set, so SpawnCard returns null, and the cooldown has to start all the same.
TEST_F(CardTile, ConquestMultiUnitCardCoolsDown) {
    auto& conquest = world_->CreateEntity("conquest").AddComponent<Conquest>();
    Own(26, 1, 0)->Base.Energy = 3;
    tile_->SetCard(26, 3);
    tile_->BeginSpawn();
    EXPECT_FALSE(tile_->Locked());
    EXPECT_FLOAT_EQ(fill_->FillAmount(), 0.98f);
    StepFor(2.0f, 0.1f);
    tile_->BeginSpawn();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Wait"}));
    EXPECT_EQ(conquest.spawned.size(), 1u);
    StepFor(3.2f, 0.1f);
    EXPECT_EQ(fill_->FillAmount(), 0.0f);
    tile_->BeginSpawn();
    EXPECT_EQ(conquest.spawned.size(), 2u);
}

TEST_F(CardTile, WithoutItsSideACallIsLoggedAndDoesNothing) {
    Own(2, 1, 0)->Base.Energy = 1;
    tile_->SetCard(2, 1);
    tile_->SpawnCard();
    tile_->BeginSpawn();
    tile_->SelectDonate();
    // The troop is not spent when there is nothing to spawn it.
    EXPECT_EQ((*data_->User->UserRoles)[0]->Base.Energy, 1);
    EXPECT_TRUE(Logged("no conquest attack"));
    EXPECT_TRUE(Logged("no card picker"));
}

}  // namespace
