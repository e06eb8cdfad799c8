/*
 * Sells copies of a daily shop card for gold. Show reads the slot's card and stock from the
 * preferences and works out the prices. A purchase passes MayBuy, opens a paid press in Begin,
 * takes the gold from the local record and sends the request; Bought then redraws with the
 * requested copies held back. The outcome reaches Confirmed, which lowers the stored stock if it
 * was accepted, while Begin's other callback goes straight to Answered and leaves the stock alone.
 * WaitForServer and awaited_ carry the purchase between these steps.
 */
#include "meta/shop/BuyHeroSHop.h"

#include "meta/hub/gerenciar_menu1.h"
#include "model/records/RoleConfig.h"
#include "model/state/DataManager.h"
#include "model/state/PaidRequests.h"
#include "model/state/TextTable.h"
#include "model/ui/CardInfo.h"
#include "model/ui/CardView.h"
#include "model/ui/GuiManager.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <limits>

namespace {

using engine::ui::SetText;

std::string StockKey(int slot) { return "Card" + std::to_string(slot) + "ShopTotal"; }

// Prices are 64-bit but the request takes an int: a larger value is held at the int limit instead
// of wrapping.
int ClampInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

BuyHeroSHop* BuyHeroSHop::Instance(engine::World& world) { return engine::WorldInstance<BuyHeroSHop>::Of(world); }
BuyHeroSHop* BuyHeroSHop::Instance() { return engine::WorldInstance<BuyHeroSHop>::Current(); }

void BuyHeroSHop::Start() {
    engine::WorldInstance<BuyHeroSHop>::Set(*this);
    ReplyScreens::Of(GetWorld()).HeroShop = *this;
}

void BuyHeroSHop::OnDestroy() {
    engine::WorldInstance<BuyHeroSHop>::Clear(*this);
}

// A negative stock counts as 0. For a price of 100 and a stock of 5, an owned card gives 100 and
// 500; a card not owned gives 1000 for one and 1000 + 4 * 100 = 1400 for the stock, since only the
// first copy carries the unlock factor.
BuyHeroSHop::Prices BuyHeroSHop::PriceOf(float price, int stock, bool owned) {
    std::int64_t p = card_view::WholePrice(price);
    std::int64_t s = std::max(stock, 0);
    if (owned) return {p, s * p};
    return {kUnlockFactor * p, kUnlockFactor * p + (s - 1) * p};
}

void BuyHeroSHop::Show(int idxShop) {
    auto& log = GetWorld().GetLog();
    if (idxShop < 1 || idxShop > kShopSlots) {
        log.Error("card purchase: no shop slot {}", idxShop);
        return;
    }
    Idx = idxShop;
    // These objects stay hidden while the panel is open; Close shows them again.
    for (auto& hidden : ListHide) {
        if (auto* e = hidden.Get()) e->SetActive(false);
    }
    // The bar fills from empty after each Show, redraws included.
    OldExp = 0.0f;
    GetEntity().SetActive(true);
    IDCard = engine::PlayerPrefs::GetInt("Card" + std::to_string(idxShop) + "Shop");
    indexShop = idxShop;
    auto definition = card_view::Definition(IDCard);
    TotalCard = engine::PlayerPrefs::GetInt(StockKey(idxShop));
    // The stock is written once the server confirms a purchase; until then the copies asked for
    // are not offered again.
    if (WaitForServer && awaited_.Slot == idxShop && awaited_.Card == IDCard) TotalCard = std::max(TotalCard - awaited_.Count, 0);
    if (!definition) {
        // Nothing is sold for a card the card database lacks.
        log.Error("card purchase: shop slot {} holds card {}, which has no definition", idxShop, IDCard);
        // A stock of 0 is what blocks the sale, because MayBuy refuses it.
        TotalCard = 0;
    }
    SetText(NameCard, definition ? text_table::Text(definition->name.value_or("")) : std::string());
    SetText(CardLeft, std::to_string(TotalCard));
    auto own = card_view::OwnRecord(IDCard);
    Prices prices = PriceOf(definition ? definition->price : 0.0f, TotalCard, own != nullptr);
    Price1x = prices.One;
    Priceall = prices.All;
    SetText(PriceAllTxt, std::to_string(Priceall));
    SetText(Price1xTxt, std::to_string(Price1x));
    if (auto* icon = IconCard.Get()) icon->SetSprite(card_view::Picture(IDCard));
    if (auto* rarity = RarityCard.Get()) {
        rarity->SetSprite(definition ? card_view::RarityFrame(definition->RarityDesc) : std::nullopt);
    }
    const auto& config = Zentrik::Common::Config::RoleConfig::Instance();
    if (own) {
        // An unknown need becomes 0, which FixedUpdate treats as an empty bar instead of dividing
        // by it.
        maxp = card_view::ExpNeed(*own).value_or(0);
        Exp = own->Base.Exp;
        SetText(ExpTxt, std::to_string(Exp) + "/" + std::to_string(maxp));
    } else {
        Exp = 0;
        maxp = config.ExpNeed(1).value_or(0);
        SetText(ExpTxt, "0/" + std::to_string(maxp));
    }
    if (auto* tile = CardShopSelected.Get()) tile->UpdateCard();
}

// Each step closes a share of the gap between the shown fill and the target. The share is a
// thousandth of the clock reading, held between 0 and 1: a reading of 100 closes a tenth of the
// gap.
void BuyHeroSHop::FixedUpdate() {
    float target = maxp > 0 ? static_cast<float>(Exp) / static_cast<float>(maxp) : 0.0f;
    float factor = std::clamp(0.001f * GetWorld().GetTime().RealtimeSinceStartup(), 0.0f, 1.0f);
    float fill = OldExp + (target - OldExp) * factor;
    if (auto* bar = ExpFill.Get()) bar->SetFillAmount(fill);
    OldExp = fill;
}

// Gold equal to the price is enough. Only a shortage of gold tells the player with a message box;
// the other refusals are silent.
bool BuyHeroSHop::MayBuy(std::int64_t price) {
    if (TotalCard <= 0 || WaitForServer || PaidRequests::Of(GetWorld()).Pending(kPress)) return false;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return false;
    if (data->User->Base.Gold < price) {
        if (GuiManager* gui = GuiManager::Instance(GetWorld())) {
            gui->LoadMsgBox(text_table::Text("ContentOutofGold"), "Not enought Gold", nullptr, "", true, true);
        }
        return false;
    }
    return true;
}

PaidRequests::Press BuyHeroSHop::Begin(int count) {
    auto press = PaidRequests::Of(GetWorld()).Begin(
        std::string(kPress), *this, [this] { Answered(); }, [this](bool accepted) { Confirmed(accepted); });
    // Slot, card and count are noted now because the panel may show another slot by the time the
    // reply comes. A press that was not granted leaves the earlier note alone.
    if (press) awaited_ = {indexShop, IDCard, count};
    return press;
}

void BuyHeroSHop::Send(std::int64_t price, int count) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->NetControl) data->NetControl->SendRequireCard(IDCard, count, ClampInt(price));
}

void BuyHeroSHop::Bought(int flying) {
    // The flag must be set before Show, which subtracts the awaited copies only while it is set:
    // with 5 in store, buying one redraws as 4.
    WaitForServer = true;
    JustBuy = true;
    Show(Idx);
    StartSequence("FlyCards", FlyCards(flying));
}

void BuyHeroSHop::Confirmed(bool accepted) {
    // The copies leave the stock of the slot they were bought from, unless it was renewed meanwhile.
    const std::string key = StockKey(awaited_.Slot);
    if (accepted && engine::PlayerPrefs::GetInt("Card" + std::to_string(awaited_.Slot) + "Shop") == awaited_.Card) {
        // The stock is read afresh and held at 0 or above.
        engine::PlayerPrefs::SetInt(key, std::max(engine::PlayerPrefs::GetInt(key) - awaited_.Count, 0));
    }
    Answered();
}

// Clears the note and the flag before the redraw, so that Show does not subtract copies that
// Confirmed has just taken from the stored stock. A closed panel is not redrawn, because Show
// would open it again.
void BuyHeroSHop::Answered() {
    awaited_ = {};
    WaitForServer = false;
    if (GetEntity().ActiveSelf() && Idx >= 1) Show(Idx);
}

void BuyHeroSHop::Buyx1() {
    if (!MayBuy(Price1x)) return;
    auto press = Begin(1);
    if (!press) return;
    Send(Price1x, 1);
    // Used without a null test: MayBuy has already found the DataManager and its User.
    DataManager::Instance(GetWorld())->User->Base.Gold -= Price1x;
    Bought(1);
}

// Priceall and TotalCard must be used before Bought, whose Show works both out again for the
// reduced stock.
void BuyHeroSHop::BuyAll() {
    if (!MayBuy(Priceall)) return;
    auto press = Begin(TotalCard);
    if (!press) return;
    DataManager::Instance(GetWorld())->User->Base.Gold -= Priceall;
    Send(Priceall, TotalCard);
    // Four cards fly whatever the number of copies bought.
    Bought(4);
}

void BuyHeroSHop::Refresh() {
    // The purchase's own reply has settled it already; any other one (a wheel card) only redraws.
    WaitForServer = PaidRequests::Of(GetWorld()).Pending(kPress);
    Show(Idx);
}

// Waits 0.2 seconds before each card, so four cards start at about 0.2, 0.4, 0.6 and 0.8 seconds.
// Only the first is moved to the fixed start position.
engine::Sequence BuyHeroSHop::FlyCards(int count) {
    co_await engine::Seconds{0.2f};
    FlyOne(true);
    for (int n = 1; n < count; ++n) {
        co_await engine::Seconds{0.2f};
        FlyOne(false);
    }
}

void BuyHeroSHop::FlyOne(bool atStart) {
    auto& world = GetWorld();
    engine::Entity* parent = ParentCard.Get();
    engine::Entity* card = world.Instantiate(HeroIconTemplate, parent != nullptr ? &parent->GetTransform() : nullptr);
    if (card == nullptr) {
        world.GetLog().Warning("card purchase: no flying card template '{}'", HeroIconTemplate);
        return;
    }
    if (atStart) card->GetTransform().SetLocalPosition({-214.0f, 51.0f, 0.0f});
    card->SetActive(true);
    card->SetName("HeroIcon (1)");
    auto* icon = IconCard.Get();
    // The flying card takes the picture and frame the panel shows at that moment.
    if (auto* picture = card->GetComponent<engine::ui::Image>(); picture != nullptr && icon != nullptr) {
        picture->SetSprite(icon->GetSprite());
    }
    auto* rarity = RarityCard.Get();
    if (engine::Entity* frame = card->Find("Rarity"); frame != nullptr && rarity != nullptr) {
        if (auto* picture = frame->GetComponent<engine::ui::Image>()) picture->SetSprite(rarity->GetSprite());
    }
    world.Destroy(*card, 2.0f);
}

void BuyHeroSHop::Close() {
    if (auto* camera = Camera3d.Get()) camera->SetActive(false);
    if (auto* model = Card3d.Get()) GetWorld().Destroy(*model);
    for (auto& hidden : ListHide) {
        if (auto* e = hidden.Get()) e->SetActive(true);
    }
    // The hub's card lists are rebuilt only if something was bought since the last close.
    if (JustBuy) {
        if (auto* hub = gerenciar_menu1::Instance(GetWorld())) {
            hub->UpdateCardListCollect();
            hub->LoadCardJoinBattle();
        }
    }
    JustBuy = false;
    GetEntity().SetActive(false);
}

const engine::CallTable* BuyHeroSHop::Callables() const {
    static const auto table = engine::CallTable::Of<BuyHeroSHop>()
                                  .Add("Buyx1", &BuyHeroSHop::Buyx1)
                                  .Add("BuyAll", &BuyHeroSHop::BuyAll)
                                  .Add("Close", &BuyHeroSHop::Close);
    return &table;
}
