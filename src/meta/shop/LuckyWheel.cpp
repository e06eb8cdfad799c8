/*
 * Runs a prize wheel: it loads the reward table, takes video, gold or free spins, turns the wheel
 * and grants the prize. OnEnable reads the stored wheel cards, which Start then writes into the
 * table, so it has to come first. The spin paths meet in Spin, which draws the sector before the
 * turn begins and sets is_rotating. The end of the turn, or OnDisable, calls Claim, which grants
 * the prize and clears the flag. EvenTrigger holds small actions for animation events, one of
 * which readies the wheel through EnableAllButton.
 */
#include "meta/shop/LuckyWheel.h"

#include "meta/hub/MenuDates.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/audio/AudioManager.h"
#include "model/state/DataManager.h"
#include "model/ui/CardView.h"
#include "model/ui/GuiManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

using engine::PlayerPrefs;

namespace {

// Kept in a World slot looked up by this type, so the flag belongs to the World and not to one
// wheel.
struct FreeSpinFlag {
    bool value = false;
};

// The chance of each sector in percent. They must add up to 100, because Spin draws from 0 to 99.
// Start turns them into the running sums 3, 4, 14, 24, 36, 48, 58, 68, 78, 88, 98 and 100.
constexpr std::array<int, LuckyWheel::totalPart> kWeights{3, 1, 10, 10, 12, 12, 10, 10, 10, 10, 10, 2};

std::string CardKey(int n) { return "cardspin" + std::to_string(n); }
std::string CardTotalKey(int n) { return "cardspin" + std::to_string(n) + "Total"; }

void Interactable(const engine::Handle<engine::ui::Button>& button, bool on) {
    if (auto* b = button.Get()) b->SetInteractable(on);
}

void Lights(const engine::Handle<engine::Entity>& lights, bool on) {
    auto* object = lights.Get();
    auto* animator = object != nullptr ? object->GetComponent<engine::Animator>() : nullptr;
    if (animator != nullptr) animator->SetEnabled(on);
}

// Passes a null parent on and gives null for a missing child, so callers can hand the result
// straight to SetPicture.
engine::Entity* Child(engine::Entity* parent, int index) {
    if (parent == nullptr) return nullptr;
    engine::Transform* child = parent->GetTransform().GetChild(index);
    return child != nullptr ? &child->GetEntity() : nullptr;
}

// A type that is none of the fixed words is tried as a card id, which is why Start stores wheel
// cards as id text. An unknown type gives no picture.
std::optional<engine::Sprite> PictureOf(const LuckyWheel::Reward& prize) {
    GuiManager* gui = GuiManager::Instance();
    if (prize.type == "gold") return gui != nullptr ? gui->GoldSprite : std::nullopt;
    if (prize.type == "gem") return gui != nullptr ? gui->GemSprite : std::nullopt;
    if (prize.type == "ChestFree") return engine::Resources::LoadSprite("cards/c1001");
    if (prize.type == "ChestQueen") return engine::Resources::LoadSprite("cards/c1003");
    if (auto id = DataXMl::CardIdOf(prize.type)) return card_view::Picture(*id);
    return std::nullopt;
}

void SetPicture(engine::Entity* object, std::optional<engine::Sprite> picture) {
    auto* image = object != nullptr ? object->GetComponent<engine::ui::Image>() : nullptr;
    // An empty picture is passed on as well, so the image does not keep the one from an earlier
    // prize.
    if (image != nullptr) image->SetSprite(std::move(picture));
}

using engine::ui::SetText;

// The gold range of a wheel chest by its arena.
std::pair<int, int> ChestGold(int arena) {
    if (arena < 1 || arena > 4) return {0, 0};
    // Arena 1 gives 10 to 20 and arena 4 gives 40 to 50.
    return {10 * arena, 10 * arena + 10};
}

}  // namespace

LuckyWheel* LuckyWheel::instance(engine::World& world) { return engine::WorldInstance<LuckyWheel>::Of(world); }
LuckyWheel* LuckyWheel::instance() { return engine::WorldInstance<LuckyWheel>::Current(); }

bool& LuckyWheel::start_free_spin() { return engine::World::Current().Slot<FreeSpinFlag>().value; }

void LuckyWheel::Awake() {
    engine::WorldInstance<LuckyWheel>::Set(*this);
    if (Admob* ads = Admob::admob_instance(GetWorld())) {
        // startWatch names this same key before it asks for a video; the two must stay equal.
        ads->registerAdmobListener("LuckyWheel", this);
    } else {
        GetWorld().GetLog().Warning("lucky wheel: no video adverts; video spins give nothing");
    }
}

void LuckyWheel::OnDestroy() {
    if (Admob* ads = Admob::admob_instance(GetWorld()); ads != nullptr) {
        auto it = ads->listenerContainer.find("LuckyWheel");
        // Removed only while the entry is still this wheel, so another wheel registered under the
        // same key keeps its place.
        if (it != ads->listenerContainer.end() && it->second == this) ads->unregisterAdmobListener("LuckyWheel");
    }
    engine::WorldInstance<LuckyWheel>::Clear(*this);
}

void LuckyWheel::OnEnable() {
    // A turn started while hidden (a video report) goes on to its claim; killing it would strand
    // the wheel with `is_rotating` set.
    if (!is_rotating) {
        if (auto* wheel = mainWheel.Get()) engine::ui::Tweens::Of(GetWorld()).Kill(*wheel);
    }
    // This also reads the stored wheel cards into listCard, which Start relies on.
    EnableAllButton();
}

void LuckyWheel::Start() {
    auto& log = GetWorld().GetLog();
    auto text = engine::Resources::LoadText(DataXMl::SpinRewardData::ResourcePath);
    // Stands for a missing resource, where the parser does not run to give its own reason.
    std::string error = "the resource is missing";
    auto table = text ? DataXMl::XMLManager::GetInstance().LoadDataSpinReward(text->text, error) : std::nullopt;
    if (!table) {
        log.Error("lucky wheel: the reward table '{}' does not read ({}); the wheel does not spin",
                  DataXMl::SpinRewardData::ResourcePath, error);
        // Keeps CanSpin false and makes later calls to EnableAllButton leave the spin buttons off.
        usable_ = false;
        SetSpinButtons(false);
        return;
    }
    DataRewards = std::move(*table);
    for (auto& prize : DataRewards.rewards) {
        // The table marks wheel cards by a number that starts at 1. Each mark is replaced by the
        // stored card's id as text and its stored number of copies, the form PictureOf and Grant
        // read.
        if (auto n = DataXMl::WheelCardNumber(prize.type)) {
            prize.type = std::to_string(listCard[static_cast<std::size_t>(*n - 1)]);
            prize.total = listCardTotal[static_cast<std::size_t>(*n - 1)];
        }
    }
    ItemRewardWheel.clear();
    if (auto* content = contentRewards.Get()) {
        for (int i = 0; i < totalPart && i < content->GetTransform().ChildCount(); ++i) {
            ItemRewardWheel.emplace_back(&content->GetTransform().GetChild(i)->GetEntity());
        }
    }
    FillSectors();
    Interactable(bt_freespin, true);
    int running = 0;
    // Stores running sums, so that SectorOf can compare a draw with them directly.
    for (std::size_t i = 0; i < kWeights.size(); ++i) Probability_LuckyWheel[i] = running += kWeights[i];
}

// Relies on the order of a sector's children: the picture is child 0 and the amount child 1.
void LuckyWheel::FillSectors() {
    for (std::size_t i = 0; i < ItemRewardWheel.size() && i < DataRewards.rewards.size(); ++i) {
        engine::Entity* sector = ItemRewardWheel[i].Get();
        SetPicture(Child(sector, 0), PictureOf(DataRewards.rewards[i]));
        SetText(Child(sector, 1), std::to_string(DataRewards.rewards[i].total));
    }
}

void LuckyWheel::OnDisable() {
    if (is_rotating) {
        // The spin was paid for: its drawn sector is claimed now rather than lost with the tween.
        if (auto* wheel = mainWheel.Get()) {
            engine::ui::Tweens::Of(GetWorld()).Kill(*wheel);
            // Claim reads the sector from the wheel's angle, so the wheel is put at its drawn rest
            // before the claim.
            wheel->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, restAngle_});
        }
        Claim();
    }
    // The hub's card lists are redrawn whether or not a prize was claimed here.
    if (auto* hub = gerenciar_menu1::Instance(GetWorld())) {
        hub->LoadCardJoinBattle();
        hub->UpdateCardListCollect();
    }
}

void LuckyWheel::FixedUpdate() {
    if (auto* label = NewRewardSpinTx.Get()) {
        engine::TimeSpan left = DatetimeCardNewShop - engine::DateTime::Now();
        label->SetText(fmt::format("New Rewards in : {}h {}m  ", left.Hours(), left.Minutes()));
    }
}

void LuckyWheel::SetSpinButtons(bool on) {
    for (auto* button : {&start_spin, &bt_watchvideo, &bt_spin_gold, &bt_freespin}) Interactable(*button, on);
}

// With a limit of 3 and one spin used, the label reads "Free x2" and the button stays on; at the
// limit the button goes off.
void LuckyWheel::ShowVideoSpinsLeft(int used) {
    Interactable(bt_watchvideo, usable_ && used < kVideoSpinsADay);
    if (auto* label = freeAdsTx.Get()) label->SetText("Free x" + std::to_string(kVideoSpinsADay - used));
}

void LuckyWheel::CountVideoSpinsOfToday() {
    engine::DateTime now = engine::DateTime::Now();
    auto stored = MenuDates::Read("TimeSpinDay");
    if (!stored) {
        // With no stored day, today is written down and the count is left as it is.
        MenuDates::Store("TimeSpinDay", now);
        stored = now;
    }
    // A new calendar day, not only another day of the month, gives the three spins again.
    if (stored->Date() != now.Date()) {
        PlayerPrefs::SetInt("spinCount", 0);
        MenuDates::Store("TimeSpinDay", now);
    }
    // Read after the possible store above, so the field matches what is saved.
    strTimeSpinDay = PlayerPrefs::GetString("TimeSpinDay");
}

void LuckyWheel::DrawWheelCards() {
    DataManager* data = DataManager::Instance();
    // Without a card list nothing is written, and the stored draw stays.
    if (data == nullptr || data->ListAllCardInGame.empty()) return;
    const auto& cards = data->ListAllCardInGame;
    for (int n = 1; n <= kWheelCards; ++n) {
        // Each place is drawn on its own, so one card can appear more than once.
        int index = engine::Random::Range(0, static_cast<int>(cards.size()));
        PlayerPrefs::SetInt(CardKey(n), cards[static_cast<std::size_t>(index)]);
        // The upper bound is exclusive: 5 to 10 copies.
        PlayerPrefs::SetInt(CardTotalKey(n), engine::Random::Range(5, 11));
    }
}

// Loads the drawn cards and their deadline, draws anew when there are none or one is unknown, and
// renews the deadline once it has passed. Runs from EnableAllButton whenever the wheel is idle.
void LuckyWheel::ReadWheelCards() {
    auto read = [this] {
        for (int k = 0; k < kWheelCards; ++k) {
            listCard[static_cast<std::size_t>(k)] = PlayerPrefs::GetInt(CardKey(k + 1));
            listCardTotal[static_cast<std::size_t>(k)] = PlayerPrefs::GetInt(CardTotalKey(k + 1));
        }
    };
    DatetimeCardNewShop = MenuDates::ReadOrCreate("TimeCardNewSpin", timeCardNewLeft, strCardNewShop);
    // Testing the first key is enough, since DrawWheelCards writes the whole set in one go.
    if (!PlayerPrefs::HasKey(CardKey(1))) DrawWheelCards();
    read();
    // The stored cards come from the device's disk: one the card database lacks means a new draw.
    DataManager* data = DataManager::Instance(GetWorld());
    for (int k = 0; data != nullptr && k < kWheelCards; ++k) {
        int id = listCard[static_cast<std::size_t>(k)];
        if (!data->GetCardBase(id)) {
            GetWorld().GetLog().Warning("lucky wheel: stored wheel card {} ({}) is no card; the wheel cards are drawn anew",
                                        k + 1, id);
            DrawWheelCards();
            read();
            // One unknown card renews the whole set, so the remaining ones need no test.
            break;
        }
    }
    TimeDeltaCardNew = DatetimeCardNewShop - engine::DateTime::Now();
    // Below zero means the deadline has passed. The next one counts from now and not from the old
    // one, so a long absence brings one new draw, not several.
    if (TimeDeltaCardNew.Ticks() < 0) {
        DatetimeCardNewShop = engine::DateTime::Now().AddMinutes(timeCardNewLeft);
        MenuDates::Store("TimeCardNewSpin", DatetimeCardNewShop);
        // The field takes the value as it reads back from storage, with the computed one as a
        // fallback.
        DatetimeCardNewShop = MenuDates::Read("TimeCardNewSpin").value_or(DatetimeCardNewShop);
        strCardNewShop = PlayerPrefs::GetString("TimeCardNewSpin");
        DrawWheelCards();  // the sectors keep what was read above
    }
}

// Returns the wheel to its idle state, or keeps it locked while a turn runs. Besides the buttons
// it settles the advert after a free spin, the daily video count and the wheel cards.
void LuckyWheel::EnableAllButton() {
    if (is_rotating) {
        // The turn under way keeps the wheel busy until its reward is claimed.
        Lights(Led_gameobject, true);
        Interactable(backtoMain, false);
        SetSpinButtons(false);
        return;
    }
    Lights(Led_gameobject, false);
    if (auto* display = reward.Get()) display->SetActive(false);
    Interactable(backtoMain, true);
    // Has to come before ShowVideoSpinsLeft, which switches the video button off again when the
    // day's spins are used up.
    SetSpinButtons(usable_);
    if (start_free_spin()) {
        // The draws 0 to 79 pass, so an advert follows 80 of 100 free spins on average. The flag
        // is cleared either way, which leaves one chance for each free spin.
        if (engine::Random::Range(0, 100) <= 79) Admob::ShowInterstitial();
        start_free_spin() = false;
    }
    CountVideoSpinsOfToday();
    ShowVideoSpinsLeft(PlayerPrefs::GetInt("spinCount"));
    Interactable(bt_freespin, usable_);
    ReadWheelCards();
}

void LuckyWheel::EnableFreeSpin() {
    // Ignored during a turn and on an unusable wheel, so a late call cannot unlock the buttons.
    if (is_rotating || !usable_) return;
    Interactable(bt_freespin, true);
    Interactable(start_spin, true);
}

void LuckyWheel::EnableWatchFree() {
    if (is_rotating || !usable_) return;
    // Switched on without looking at the daily count; startWatch tests the limit itself.
    Interactable(bt_watchvideo, true);
    Interactable(start_spin, true);
}

void LuckyWheel::ClickStartSpin() {
    if (AudioManager* audio = AudioManager::instance(GetWorld())) audio->ClickEffect();
    startWatch();
}

// The table must have exactly one prize for each sector, because Claim indexes it with the
// sector's number.
bool LuckyWheel::CanSpin() const {
    return usable_ && !is_rotating && DataRewards.rewards.size() == static_cast<std::size_t>(totalPart);
}

void LuckyWheel::startWatch() {
    if (!CanSpin()) return;
    int used = PlayerPrefs::GetInt("spinCount");
    if (used >= kVideoSpinsADay) return;
    // Counted before the video plays: a video that is not watched to the end still uses it.
    PlayerPrefs::SetInt("spinCount", ++used);
    ShowVideoSpinsLeft(used);
    Admob* ads = Admob::admob_instance(GetWorld());
    if (ads == nullptr) {
        GetWorld().GetLog().Warning("lucky wheel: no video adverts to watch");
        return;
    }
    // Set before the video is asked for, naming the listener that Awake registered.
    ads->keyListener = "LuckyWheel";
    ads->ShowRewardBasedVideo();
}

void LuckyWheel::onRewardedVideo() {
    if (!CanSpin()) {
        // The video's daily spin was taken when it was asked for; a spin that cannot start gives it back.
        int used = PlayerPrefs::GetInt("spinCount");
        if (used > 0) PlayerPrefs::SetInt("spinCount", --used);
        GetWorld().GetLog().Warning("lucky wheel: a watched video finds the wheel unable to spin; its daily spin is kept");
        // During a turn the label and button are left alone, since this call could switch the
        // video button back on.
        if (!is_rotating) ShowVideoSpinsLeft(used);
        return;
    }
    Spin();
}

// CanSpin is asked before the gold is taken, so Spin's own test does not turn down a spin already
// paid for. Gold equal to the price is enough.
void LuckyWheel::SpinUsingGold() {
    if (!CanSpin()) return;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User || data->User->Base.Gold < kGoldSpinPrice) return;
    data->User->Base.Gold -= kGoldSpinPrice;
    // The server gets the price as a negative change of gold.
    if (data->NetControl) data->NetControl->SendGoldGems(-kGoldSpinPrice, 0);
    Spin();
}

void LuckyWheel::FreeSpin() {
    if (!CanSpin()) return;
    Spin();
    // Read by EnableAllButton the next time the idle wheel is readied, where it may bring an
    // advert.
    start_free_spin() = true;
}

// Finds the first running sum above the draw: 0 to 2 give sector 0, 3 gives sector 1, 4 to 13 give
// sector 2, and 98 and 99 give sector 11.
int LuckyWheel::SectorOf(int draw) const {
    for (int i = 0; i < totalPart; ++i) {
        if (Probability_LuckyWheel[static_cast<std::size_t>(i)] > draw) return i;
    }
    // Reached when no sum lies above the draw, as when the sums have not been filled.
    return totalPart - 1;
}

int LuckyWheel::SectorAtAngle(float degrees) {
    // Rounded to a hundredth of a degree first: a rest at a sector's very start must not read as
    // the sector before it through rounding of the turn.
    double z = std::fmod(std::round(static_cast<double>(degrees) * 100.0) / 100.0, 360.0);
    // fmod keeps the sign, so an angle of -10 stays -10 and becomes 350 here.
    if (z < 0) z += 360.0;
    // The clamp keeps the result a valid index into the rewards.
    return std::clamp(static_cast<int>(z / anglePart), 0, totalPart - 1);
}

// Locks the buttons, draws the result and starts the turn. The prize is fixed by restAngle_ from
// here on; the animation only leads up to it.
void LuckyWheel::Spin() {
    if (!CanSpin()) return;
    Lights(Led_gameobject, true);
    Interactable(backtoMain, false);
    SetSpinButtons(false);
    int sector = SectorOf(engine::Random::Range(0, 100));
    // Adds a whole number of degrees smaller than anglePart, so the wheel rests inside the drawn
    // sector and SectorAtAngle finds the same one again.
    restAngle_ = static_cast<float>(anglePart * sector + engine::Random::Range(0, anglePart));
    // Set before either way to Claim, which clears it; until then CanSpin refuses another spin.
    is_rotating = true;
    StartSequence("SpinSound", SpinSound(0.3f, 1.0f));
    engine::Entity* wheel = mainWheel.Get();
    if (wheel == nullptr) {
        GetWorld().GetLog().Warning("lucky wheel: no wheel to turn; the reward is claimed at once");
        Claim();
        return;
    }
    // The turn starts from 0, so its length does not depend on where the last one ended.
    wheel->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    engine::ui::TweenOptions options;
    options.Curve = _cuver;
    options.Rotation = engine::ui::RotateMode::Fast;
    options.OnComplete = [self = engine::Handle<LuckyWheel>(this)] {
        // The flag is tested because OnDisable may have claimed this spin already; a second claim
        // would grant the prize twice.
        if (auto* w = self.Get(); w != nullptr && w->is_rotating) w->Claim();
    };
    // Asked as ten turns back and the rest angle; the shortest-route mode makes it x - 3240 degrees.
    engine::ui::Tweens::Of(GetWorld()).RotateTo(*wheel, {0.0f, 0.0f, baseAngle + restAngle_}, 5.0f, std::move(options));
}

// Raises the pitch from `low` to `high`, holds it for 0.7 seconds and lets it fall. Each ramp
// waits `d` for every `d` added to t, so it takes about one second. Claim stops the sequence if
// the turn ends first.
engine::Sequence LuckyWheel::SpinSound(float low, float high) {
    auto* sound = spin_sound.Get();
    if (sound == nullptr) co_return;
    sound->Play();
    const float d = GetWorld().GetTime().FixedDeltaTime() / 2.5f;
    float pitch = low;
    for (float t = 0.0f; t <= 1.0f;) {
        // The source is looked up again at each step, since it may go away during a wait.
        if (auto* s = spin_sound.Get()) s->SetPitch(pitch);
        pitch = low + (high - low) * t;
        t += d;
        co_await engine::Seconds{d};
    }
    co_await engine::Seconds{0.7f};
    for (float t = 0.0f; t <= 1.0f;) {
        if (auto* s = spin_sound.Get()) s->SetPitch(pitch);
        // With 0.3 and 1.0 the pitch stays at 1 until t reaches 0.3, is 0.5 at 0.65 and ends at 0
        // when t is 1.
        pitch = std::min(1.0f, std::max(0.0f, (t - high) / (low - high)));
        t += d;
        co_await engine::Seconds{d};
    }
}

void LuckyWheel::Claim() {
    // Stopped first, so the ramp no longer changes the pitch once the prize is shown.
    StopSequence("SpinSound");
    if (auto* display = reward.Get()) {
        // Its clip plays from the start at each showing, however the last showing ended.
        if (auto* clip = display->GetComponent<engine::Animation>()) clip->Stop();
        display->SetActive(true);
    }
    // The drawn angle serves only when there is no wheel; otherwise the wheel's own angle decides.
    float z = restAngle_;
    if (auto* wheel = mainWheel.Get()) z = wheel->GetTransform().LocalEulerAngles().z;
    Grant(DataRewards.rewards[static_cast<std::size_t>(SectorAtAngle(z))]);
    is_rotating = false;
    if (auto* sound = spin_sound.Get()) sound->Stop();
    if (AudioManager* audio = AudioManager::instance(GetWorld())) {
        if (auto* clam = audio->Clam.Get()) clam->Play();
    }
}

// Gold and gems are added to the local record and sent to the server, a chest is handed to the hub
// to open, and a card is only requested, at a price of 0. Without a player record nothing is
// granted.
void LuckyWheel::Grant(const Reward& prize) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    auto& base = data->User->Base;
    engine::Entity* display = reward.Get();
    // Relies on the order of the display's children: the picture is child 3 and the amount child
    // 4.
    engine::Entity* picture = Child(display, 3);
    bool newCard = false;
    if (prize.type == "gold") {
        SetPicture(picture, PictureOf(prize));
        if (data->NetControl) data->NetControl->SendGoldGems(prize.total, 0);
        base.Gold += prize.total;
    } else if (prize.type == "gem") {
        SetPicture(picture, PictureOf(prize));
        if (data->NetControl) data->NetControl->SendGoldGems(0, prize.total);
        base.Gems += prize.total;
    } else if (prize.type == "ChestFree" || prize.type == "ChestQueen") {
        auto chest = std::make_shared<Zentrik::Common::GameLogic::ChestItem>();
        chest->Base.IdUser = data->User->Id();
        if (prize.type == "ChestFree") {
            chest->Base.Type = 7;
            chest->Base.CardValue = 6;
            // An unlocked arena of 0 counts as 1, since ChestGold gives no gold for 0.
            chest->Base.Arena = base.ArenaUnlock == 0 ? 1 : base.ArenaUnlock;
        } else {
            chest->Base.Type = 6;
            chest->Base.CardValue = 12;
            chest->Base.Arena = base.ArenaSelect;
        }
        // The arena must be set by now, because the gold range is worked out from it.
        std::tie(chest->Base.GoldValueMin, chest->Base.GoldValueMax) = ChestGold(chest->Base.Arena);
        // The chest and the scene name are stored before the hub is asked to open the chest.
        data->ChestOpening = chest;
        data->PreviousScene = std::string("menu");
        if (auto* hub = gerenciar_menu1::Instance(GetWorld())) hub->OpenChestShow();
    } else if (auto id = DataXMl::CardIdOf(prize.type)) {
        SetPicture(picture, card_view::Picture(*id));
        // Asked before the request goes out, so "(Unlock)" tells whether the player lacked the
        // card before this prize.
        newCard = !card_view::OwnRecord(*id);
        if (data->NetControl) data->NetControl->SendRequireCard(*id, prize.total, 0);
    }
    if (engine::Entity* amount = Child(display, 4)) {
        amount->SetActive(true);
        SetText(amount, std::to_string(prize.total) + (newCard ? " (Unlock)" : ""));
    }
}

const engine::CallTable* LuckyWheel::Callables() const {
    // Built on the first call and shared by all wheels, so the returned pointer stays valid. The
    // methods are bound to text names, which do not change by themselves when a method is renamed.
    static const auto table = engine::CallTable::Of<LuckyWheel>()
                                  .Add("ClickStartSpin", &LuckyWheel::ClickStartSpin)
                                  .Add("startWatch", &LuckyWheel::startWatch)
                                  .Add("SpinUsingGold", &LuckyWheel::SpinUsingGold)
                                  .Add("FreeSpin", &LuckyWheel::FreeSpin)
                                  .Add("EnableAllButton", &LuckyWheel::EnableAllButton)
                                  .Add("EnableFreeSpin", &LuckyWheel::EnableFreeSpin)
                                  .Add("EnableWatchFree", &LuckyWheel::EnableWatchFree);
    return &table;
}

// ---- animation events ----

void EvenTrigger::Awake() { animator_ = engine::Handle<engine::Animator>(GetEntity().GetComponent<engine::Animator>()); }

void EvenTrigger::EnableAllButtonLuckyWheel() {
    if (auto* wheel = LuckyWheel::instance(GetWorld())) wheel->EnableAllButton();
}

void EvenTrigger::DisableThisGameobject() { GetEntity().SetActive(false); }

// Climbs at most `totalparent` levels and stops early at the root: 0 switches off this object
// itself, 2 its grandparent.
void EvenTrigger::DisableParentGameobject(int totalparent) {
    engine::Transform* at = &GetEntity().GetTransform();
    for (int i = 0; i < totalparent && at->Parent() != nullptr; ++i) at = at->Parent();
    at->GetEntity().SetActive(false);
}

void EvenTrigger::EnableOtherGameobject(int probabilities) {
    auto* other = otherGameobject.Get();
    if (other != nullptr && engine::Random::Range(0, 100) < probabilities - 1) other->SetActive(true);
}

void EvenTrigger::DisableOtherGameobject(int probabilities) {
    auto* other = otherGameobject.Get();
    if (other != nullptr && engine::Random::Range(0, 100) < probabilities - 1) other->SetActive(false);
}

void EvenTrigger::PauseAnimatorSeaGull(int probabilities) {
    auto* animator = animator_.Get();
    // An argument of 30 pauses on the draws 0 to 29, which is 30 times in 100.
    if (animator == nullptr || engine::Random::Range(0, 100) >= probabilities) return;
    animator->Speed = 0.0f;
    // The pause lasts between 1 and 3.5 seconds.
    StartSequence("ResumeAnimator", ResumeAnimator(engine::Random::Range(1.0f, 3.5f)));
}

engine::Sequence EvenTrigger::ResumeAnimator(float seconds) {
    co_await engine::Seconds{seconds};
    // The speed returns to 1 whatever it was before the pause, a value from RandomSpeed included.
    if (auto* animator = animator_.Get()) animator->Speed = 1.0f;
}

void EvenTrigger::TransactionToIdle() {
    if (auto* animator = animator_.Get()) animator->SetBool("idle", true);
}

void EvenTrigger::RandomAnimation() {
    // The upper bound is exclusive, so the animator gets 1, 2 or 3.
    if (auto* animator = animator_.Get()) animator->SetInteger("random", engine::Random::Range(1, 4));
}

void EvenTrigger::StartSuper() {
    if (auto* animator = animator_.Get()) animator->SetBool("super", true);
}

void EvenTrigger::ActiveLaser() {
    if (auto* animator = animator_.Get()) animator->SetBool("active", true);
}

void EvenTrigger::DisableLaser() {
    if (auto* animator = animator_.Get()) animator->SetBool("active", false);
}

void EvenTrigger::RandomSpeed() {
    if (auto* animator = animator_.Get()) animator->Speed = engine::Random::Range(0.9f, 1.3f);
}

// Puts the World's clock back to normal speed with a fixed step of 0.02, or 50 steps a second.
// Both values belong to the World, so this reaches beyond the object that carries the event.
void EvenTrigger::ResetTimeScale() {
    auto& time = GetWorld().GetTime();
    time.SetTimeScale(1.0f);
    time.SetFixedDeltaTime(0.02f);
}

void EvenTrigger::DisableAnimator() {
    if (auto* animator = animator_.Get()) animator->SetEnabled(false);
}

const engine::CallTable* EvenTrigger::Callables() const {
    static const auto table = engine::CallTable::Of<EvenTrigger>()
                                  .Add("EnableAllButtonLuckyWheel", &EvenTrigger::EnableAllButtonLuckyWheel)
                                  .Add("DisableThisGameobject", &EvenTrigger::DisableThisGameobject)
                                  .Add("AutoDisableGameobject", &EvenTrigger::AutoDisableGameobject)
                                  .Add("DisableParentGameobject", &EvenTrigger::DisableParentGameobject)
                                  .Add("EnableOtherGameobject", &EvenTrigger::EnableOtherGameobject)
                                  .Add("DisableOtherGameobject", &EvenTrigger::DisableOtherGameobject)
                                  .Add("PauseAnimatorSeaGull", &EvenTrigger::PauseAnimatorSeaGull)
                                  .Add("TransactionToIdle", &EvenTrigger::TransactionToIdle)
                                  .Add("RandomAnimation", &EvenTrigger::RandomAnimation)
                                  .Add("StartSuper", &EvenTrigger::StartSuper)
                                  .Add("ActiveLaser", &EvenTrigger::ActiveLaser)
                                  .Add("DisableLaser", &EvenTrigger::DisableLaser)
                                  .Add("RandomSpeed", &EvenTrigger::RandomSpeed)
                                  .Add("ResetTimeScale", &EvenTrigger::ResetTimeScale)
                                  .Add("DisableAnimator", &EvenTrigger::DisableAnimator)
                                  .Add("Despawngameobject", &EvenTrigger::Despawngameobject)
                                  .Add("DeSpawnParentGameobject", &EvenTrigger::DeSpawnParentGameobject);
    return &table;
}

void WheelController::Update() {
    // Scaled by the frame's time, so the turning rate does not depend on the frame rate.
    if (isRotating) GetEntity().GetTransform().Rotate(rotateDirection * rotateSpeed * GetWorld().GetTime().DeltaTime());
}
