/*
 * Runs a chest opening as steps driven by taps and by Update(). Show() takes the chest from
 * DataManager and starts the roll; a tap starts a reveal by setting timeStart; Update() ends it
 * once its wait is over, and Credit() follows on a later frame. ActiveOpen is the gate: a reveal
 * clears it and Credit() sets it again, so no reveal starts while the last one is uncredited.
 * Refresh() turns `bonus` into a picture and reads the reward back from the picture's name, so it
 * has to run before showReward() and Credit(). Close() starts the oldest chest in waiting_.
 */
#include "meta/chests/abrirbaus.h"

#include "meta/chests/AnimationChest.h"
#include "meta/chests/CardUnlockactive.h"
#include "meta/chests/cardreward.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/records/RoleConfig.h"
#include "model/state/DataManager.h"
#include "model/ui/GuiManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// How long a reveal runs before Update() ends it: 1 s normally, 4 s for a new card, whose effect
// and popup need about 3.5 s.
constexpr float kRevealSeconds = 1.0f;
constexpr float kNewCardSeconds = 4.0f;
// Time scales of the world, not of this screen alone: 1.5 as the gold or a new card starts and
// after a reveal ends, 6 when a tap hurries a running reveal. Close() goes back to 1.
constexpr float kRevealScale = 1.5f;
constexpr float kFastScale = 6.0f;
constexpr float kFirstTileSeconds = 1.2f;
constexpr float kNextTileSeconds = 0.15f;
// These are compared with the name of the sprite on show, so renaming the picture without the
// constant would send the reward down the card path and credit no currency.
constexpr const char* kGoldPicture = "cardgold";
constexpr const char* kGemPicture = "carddiamond";
// Every chest model answers one family of these; the screen plays all four.
constexpr std::array<const char*, 4> kModelFamilies{"wooden", "silver", "magical", "golden"};

using engine::ui::SetActive;
using engine::ui::SetText;

bool IsCurrency(const std::string& picture) { return picture == kGoldPicture || picture == kGemPicture; }

// A card id read from a picture name; nothing unless the whole name is a number.
std::optional<int> CardIdOf(const std::string& picture) {
    int id = 0;
    // from_chars stops at the first character that is no digit, so the end has to be checked too:
    // "26" gives 26, while "26b" parses 26 but ends early and gives nothing. A number too large
    // for int sets ec and also gives nothing.
    auto [end, ec] = std::from_chars(picture.data(), picture.data() + picture.size(), id);
    if (picture.empty() || ec != std::errc() || end != picture.data() + picture.size()) return std::nullopt;
    return id;
}

// The first role with this id, or null when the data, the user or the role list is absent. The
// pointer is borrowed from the user's list, so use it at once and don't keep it.
const Zentrik::Common::GameLogic::UserRoleKV* OwnedCard(DataManager* data, int id) {
    if (data == nullptr || !data->User || !data->User->UserRoles) return nullptr;
    for (const auto& role : *data->User->UserRoles) {
        if (role && role->Base.RoleId == id) return role.get();
    }
    return nullptr;
}

}  // namespace

void abrirbaus::SetTimeScale(float scale) { GetWorld().GetTime().SetTimeScale(scale); }

// Collects the card lists a roll may draw from. Apart from the owned ids, which are copied, they
// are pointers into DataManager's own lists, so the result is built anew for each call and not
// stored. Without a DataManager the sources stay as constructed.
ChestRoll::Sources abrirbaus::SourcesOf(const ChestRecord& chest) const {
    ChestRoll::Sources sources;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return sources;
    // Arenas 0 to 4 have a list of their own; for any other number the Arena pointer is left as
    // constructed.
    switch (chest.Base.Arena) {
        case 0: sources.Arena = &data->ListCardShop; break;
        case 1: sources.Arena = &data->ListHeroUnlockArena1; break;
        case 2: sources.Arena = &data->ListHeroUnlockArena2; break;
        case 3: sources.Arena = &data->ListHeroUnlockArena3; break;
        case 4: sources.Arena = &data->ListHeroUnlockArena4; break;
        default: break;
    }
    sources.Rares = data->ListHeroRares.get();
    sources.Epics = data->ListHeroEpics.get();
    sources.Legends = data->ListHeroLegends.get();
    if (data->User && data->User->UserRoles) {
        for (const auto& role : *data->User->UserRoles) {
            if (role) sources.Owned.push_back(role->Base.RoleId);
        }
    }
    return sources;
}

// Plays the states of the four families that the model's own animator knows.
void abrirbaus::PlayModel(const char* suffix) {
    auto* model = ChestItem.Get();
    auto* holder = model != nullptr ? model->GetComponentInChildren<AnimationChest>(true) : nullptr;
    auto* anim = holder != nullptr ? holder->anima.Get() : nullptr;
    if (anim == nullptr) return;
    for (const char* family : kModelFamilies) {
        // The state name is family plus suffix: "wooden" and "_start" give "wooden_start". Looking
        // it up first means families unknown to this model's controller are skipped, so callers
        // needn't know which model is on show.
        const std::string state = std::string(family) + suffix;
        const auto& controller = anim->Controller();
        if (controller && controller->FindState(state) != nullptr) anim->Play(state, -1, 0.0f);
    }
}

// Opens the chest in DataManager's ChestOpening, which the caller must set first. All state of the
// last opening is reset here, since the same component serves one chest after another.
void abrirbaus::Show() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->ChestOpening) {
        GetWorld().GetLog().Error("chest opening: no chest to open");
        return;
    }
    if (Crediting()) {
        // An opening runs to its end: a chest that comes meanwhile (the crown chest's reply) waits
        // until this one is credited and closed, and the one on show stays the opening's chest.
        auto next = std::move(data->ChestOpening);
        data->ChestOpening = chest_;
        if (next == chest_ || std::find(waiting_.begin(), waiting_.end(), next) != waiting_.end()) {
            GetWorld().GetLog().Warning("chest opening: that chest is already being opened; not opened again");
        } else {
            GetWorld().GetLog().Info("chest opening: a chest waits until the one on show is closed");
            waiting_.push_back(std::move(next));
        }
        return;
    }
    chest_ = data->ChestOpening;
    std::erase(waiting_, chest_);  // opened now, not once more later
    opening_ = true;
    GetEntity().SetActive(true);
    if (auto* slide = GetComponent<engine::ui::PanelSlide>()) slide->MoveIn();
    SetActive(CardPanel, false);
    if (auto* frame = Rarity.Get()) frame->GetEntity().SetActive(true);
    // Back to 0 so that the next tap is taken as the gold step and not as a card.
    iCountTab = 0;
    bUnlock = false;
    IndexGoldGems = 0;
    ActiveOpen = true;
    timeStart = 0.0f;
    creditFrame_ = -1;
    cardFound_ = true;
    xphero = 0.0f;
    nivel = 1;
    IDHero = 0;
    // Used when the chest type has no entry in RevealsAndModel(): the count is then what Roll
    // still holds, and ChestModel keeps its value too. It must be read before Begin() restarts the
    // roll.
    int reveals = Roll.TotalCardOpen;
    if (auto byKind = ChestRoll::RevealsAndModel(chest_->Base.Type)) {
        reveals = byKind->first;
        ChestModel = byKind->second;
    }
    Roll.Begin(*chest_, reveals);
    // Marks the gold as the reward on show, so Refresh() has the gold picture in place before the
    // first tap.
    bonus = kGoldBonus;
    if (ChestModel >= 0 && static_cast<std::size_t>(ChestModel) < ChestList.size()) {
        ChestItem = ChestList[static_cast<std::size_t>(ChestModel)];
    }
    SetActive(ChestItem, true);
    PlayModel("_start");
}

// Show() asks this to choose between opening a chest now and queueing it. It is false on a screen
// that is inactive, and from the credit of the last reward on.
bool abrirbaus::Crediting() const {
    // The count alone isn't enough: while the last reveal runs it may already be 0, but ActiveOpen
    // is still false, and after the reveal creditFrame_ still holds the pending credit.
    const bool credited = Roll.TotalCardOpen <= 0 && ActiveOpen && creditFrame_ < 0;
    return opening_ && !credited && GetEntity().ActiveInHierarchy();
}

// The first tap of an opening starts the gold and later ones the cards; a tap during a reveal only
// raises the time scale. While bUnlock is set, later taps do nothing, so a new card's effect can't
// be hurried or skipped. Credit() clears it.
void abrirbaus::TabScreen_click() {
    // A timeStart of 0 stands for no reveal running; EndReveal() puts it back to 0.
    const bool running = timeStart != 0.0f;
    // Counted first: the closing tap may start a waiting chest's opening, which counts from 0.
    if (iCountTab++ == 0) {
        if (!running) {
            openGoldGems();
        } else {
            SetTimeScale(kFastScale);
        }
    } else if (!bUnlock) {
        if (!running) {
            OpenCards();
        } else {
            SetTimeScale(kFastScale);
        }
    }
}

// The effects shared by both kinds of reveal. The gold step also shows bauaberto and returns
// early; a card step goes on to clear the copies bar and hide the panel, which showReward() shows
// again at the end of the reveal.
void abrirbaus::RevealEffects(bool goldStep) {
    if (goldStep) SetActive(bauaberto, true);
    if (auto* fly = CardFly.Get()) {
        fly->GetEntity().SetActive(true);
        fly->Play("Open", -1, 0.0f);
    }
    if (auto* sound = SoundCardOpen.Get()) sound->Play();
    PlayModel("_reopen");
    if (goldStep) return;
    // Clears the last card's numbers, so a card without an owned role reads "0/1" and not the
    // amount its predecessor needed.
    maxp = 1;
    xphero = 0.0f;
    if (auto* bar = barra.Get()) {
        bar->SetMaxValue(1.0f);
        bar->SetValue(0.0f);
    }
    if (auto* frame = Rarity.Get()) frame->GetEntity().SetActive(true);
    SetActive(CardPanel, false);
}

void abrirbaus::openGoldGems() {
    // With ActiveOpen false a reveal is running or not yet credited; starting again would take a
    // second gold reveal from the roll and restart the clock.
    if (!chest_ || !ActiveOpen || Roll.TotalCardOpen <= 0) return;
    SetTimeScale(kRevealScale);
    ActiveOpen = false;
    Roll.TakeGoldReveal();
    timeStart = GetWorld().GetTime().Seconds();
    RevealEffects(true);
    const int kind = chest_->Base.Type;
    if (kind == 7 || kind == 6) {
        // Only a second run of the gold step on a free or crown chest gives the bonus gold; the
        // tap runs it once.
        if (IndexGoldGems == 1) {
            Roll.GoldGemsOpen = engine::Random::Range(1, 5);
            bonus = kBonusGold;
            SetActive(CardPanel, false);
        }
        ++IndexGoldGems;
    }
}

// Reveals the next card, or ends the opening once no reveals are left. At the end, a player who
// did not come from "menu" is sent to the town with no summary; otherwise the first tap shows the
// summary and the next one closes the screen.
void abrirbaus::OpenCards() {
    if (!chest_ || !ActiveOpen) return;
    DataManager* data = DataManager::Instance(GetWorld());
    if (Roll.TotalCardOpen <= 0) {
        if (data != nullptr && data->PreviousScene.value_or("") != "menu") {
            if (data->NetControl) data->NetControl->SendLoadTown();
        } else if (!bshowAllReward) {
            ShowAllReward();
            bshowAllReward = true;
        } else {
            Close();
        }
        return;
    }
    // Gate and clock are set before the card is drawn, so a roll that finds nothing still runs its
    // wait and reaches Credit(), which opens the gate for the next tap.
    ActiveOpen = false;
    bUnlock = false;
    timeStart = GetWorld().GetTime().Seconds();
    RevealEffects(false);
    auto sources = SourcesOf(*chest_);
    auto found = Roll.NextCard(*chest_, sources);
    cardFound_ = found.has_value();
    if (!found) {
        // Nothing to show: the reveal counts, nothing is credited or reported.
        GetWorld().GetLog().Warning("chest opening: a card reveal found no card");
        bonus = 0;
        quantity = 0;
        return;
    }
    bonus = found->Id;
    quantity = found->Copies;
    bUnlock = found->New;
    if (!bUnlock) return;
    SetTimeScale(kRevealScale);
    if (auto* fly = CardFly.Get()) fly->Play("animCardUnlock", -1, 0.0f);
    // Both run beside the reveal and fit in its 4 s wait: the background effect shows from 0.15 s
    // to 3.45 s, and the popup comes at 3.5 s.
    StartSequence("showEffectUnlock", showEffectUnlock());
    StartSequence("ShowCardUnlock", ShowCardUnlock());
}

int abrirbaus::CountGetRarity(const std::string& strrarity) {
    if (!chest_) return 0;
    return Roll.CountGetRarity(strrarity, SourcesOf(*chest_));
}

// The reveal on show, from `bonus`: its picture, whose name is the reward's identity, then its
// name, rarity, amount and the copies bar of an owned card.
void abrirbaus::Refresh() {
    GuiManager* gui = GuiManager::Instance(GetWorld());
    DataManager* data = DataManager::Instance(GetWorld());
    auto* picture = card.Get();
    if (picture != nullptr && gui != nullptr) {
        // The two gold markers are no card ids and must be caught before the lookup by id. 9999
        // also sets the common frame; 8888 leaves the frame as it is.
        if (bonus == kGoldBonus) {
            picture->SetSprite(gui->GoldSprite);
            if (auto* frame = Rarity.Get()) frame->SetSprite(gui->RarityCommon);
        } else if (bonus == kBonusGold) {
            picture->SetSprite(gui->GoldSprite);
        } else {
            picture->SetSprite(gui->GetCardSpriteByID(bonus));
        }
    }
    // Read back only after the sprite is set, because the name found here decides what Credit()
    // books. With no picture it is empty, which counts as neither currency nor card.
    valorhero = picture != nullptr ? picture->SpriteName() : std::string();
    nivel = 1;
    xphero = 0.0f;
    IDHero = 0;
    const bool currency = IsCurrency(valorhero);
    if (!currency) IDHero = CardIdOf(valorhero).value_or(0);
    if (const auto* owned = OwnedCard(data, IDHero)) {
        nivel = owned->Base.Level;
        xphero = static_cast<float>(owned->Base.Exp);
        // A level beyond the table keeps the last amount needed.
        if (auto need = Zentrik::Common::Config::RoleConfig::Instance().ExpNeed(nivel)) maxp = *need;
    }
    if (auto* bar = barra.Get()) {
        bar->SetMaxValue(static_cast<float>(maxp));
        bar->SetValue(xphero);
        bar->GetEntity().SetActive(!currency);
    }
    SetText(xpherotx, std::to_string(static_cast<int>(xphero)) + "/" + std::to_string(maxp));
    // Currency shows the roll's amount and a card its copies: 120 gold reads "x120", five copies
    // "x5".
    SetText(ganhos, "x" + std::to_string(currency ? Roll.GoldGemsOpen : quantity));
    SetText(TotalCardOpentx, std::to_string(Roll.TotalCardOpen));
    if (data == nullptr) return;
    if (auto definition = data->GetCardBase(IDHero)) {
        SetText(namehero, data->TranslateText(definition->name.value_or("")));
        SetText(type1, data->TranslateText(definition->RarityDesc.value_or("")));
        if (auto* frame = Rarity.Get(); frame != nullptr && gui != nullptr) {
            frame->SetSprite(gui->GetSpriteRarity(definition->RarityDesc));
        }
    } else if (currency) {
        SetText(namehero, data->TranslateText(valorhero == kGoldPicture ? "Gold" : "Gem"));
        SetText(type1, "");
    }
}

// The order matters: Refresh() first, so the steps below see the reward on show; then a due
// credit; then the end of a reveal. A reveal that ends on frame 120 sets creditFrame_ to 120 and
// is credited on frame 121.
void abrirbaus::Update() {
    Refresh();
    auto& time = GetWorld().GetTime();
    if (creditFrame_ >= 0 && time.FrameCount() > creditFrame_) {
        creditFrame_ = -1;
        Credit();
    }
    if (timeStart <= 0.0f) return;
    // bUnlock has to last until the credit, since it sets the wait here and later tells Credit()
    // that the card is new.
    const float wait = bUnlock ? kNewCardSeconds : kRevealSeconds;
    if (time.Seconds() - timeStart > wait || bShowReward) EndReveal();
}

void abrirbaus::EndReveal() {
    showReward();
    bShowReward = false;
    timeStart = 0.0f;
    SetTimeScale(kRevealScale);
    creditFrame_ = GetWorld().GetTime().FrameCount();
}

void abrirbaus::showReward() {
    if (auto* fly = CardFly.Get()) fly->GetEntity().SetActive(false);
    // SndCardRare is the default and also serves a card without a definition. The three rarities
    // below are matched exactly, case included, and share SndCardCommon.
    const std::optional<engine::audio::AudioClip>* clip = &SndCardRare;
    if (IsCurrency(valorhero)) {
        clip = &SndCardGold;
    } else if (DataManager* data = DataManager::Instance(GetWorld())) {
        auto definition = data->GetCardBase(IDHero);
        const std::string rarity = definition ? definition->RarityDesc.value_or("") : std::string();
        if (rarity == "common" || rarity == "Rare" || rarity == "Epic") clip = &SndCardCommon;
    }
    auto* panel = CardPanel.Get();
    if (panel == nullptr) return;
    auto* sound = panel->GetComponent<engine::audio::AudioSource>();
    if (sound != nullptr) sound->SetClip(*clip);
    // The panel sounds as it is shown.
    const bool wasShown = panel->ActiveSelf();
    panel->SetActive(true);
    if (wasShown && sound != nullptr) sound->Play();
}

// Books the reward by picture name and reopens the gate. Currency and copies are added to the
// local user as well as reported; a new card is only requested from the server, and the local role
// list is left alone. Without NetControl the local amounts still change.
void abrirbaus::Credit() {
    DataManager* data = DataManager::Instance(GetWorld());
    auto* net = data != nullptr ? data->NetControl.get() : nullptr;
    const int gold = Roll.GoldGemsOpen;
    const bool wasNew = bUnlock;
    auto id = CardIdOf(valorhero);
    if (data == nullptr || !data->User) {
        // Nobody to credit.
    } else if (valorhero == kGemPicture) {
        if (net != nullptr) net->SendGoldGems(0, gold);
        data->User->Base.Gems += gold;
    } else if (valorhero == kGoldPicture) {
        if (net != nullptr) net->SendGoldGems(gold, 0);
        data->User->Base.Gold += gold;
    } else if (!id) {
        if (cardFound_) {
            GetWorld().GetLog().Error("chest opening: the reward '{}' is no card, gold or gems; nothing credited",
                                      valorhero);
        }
    } else if (bUnlock) {
        if (net != nullptr) net->SendRequireCard(*id, 1, 0);
    } else if (data->User->UserRoles) {
        for (const auto& role : *data->User->UserRoles) {
            if (!role || role->Base.RoleId != *id) continue;
            role->AddExp(quantity);
            if (net != nullptr) net->SendUpExpHero(role->Base.RoleId, quantity);
            break;
        }
    }
    // Reached on every path, even when nothing was credited; otherwise the opening would stop
    // taking taps.
    ActiveOpen = true;
    SetActive(TextUnlock, wasNew);
    bUnlock = false;
}

void abrirbaus::ShowAllReward() {
    SetActive(RewardPanel, true);
    indexflash = 0;
    for (auto& tile : listRewardGo) SetActive(tile, false);
    const auto& rewards = Roll.ListRewardGet;
    if (rewards.size() > listRewardGo.size()) {
        GetWorld().GetLog().Warning("chest opening: {} rewards for {} summary tiles; the rest are not shown",
                                    rewards.size(), listRewardGo.size());
    }
    // The smaller of the two sizes, so showFlash() can index listRewardGo without a further check:
    // 7 rewards and 5 tiles give 5.
    tilesShown_ = static_cast<int>(std::min(rewards.size(), listRewardGo.size()));
    for (int i = 0; i < tilesShown_; ++i) {
        auto* tile = listRewardGo[static_cast<std::size_t>(i)].Get();
        if (tile == nullptr) continue;
        tile->SetActive(true);
        // Held still until showFlash() switches the animators on again one by one.
        if (auto* anim = tile->GetComponent<engine::Animator>()) anim->SetEnabled(false);
        const auto [id, copies] = rewards[static_cast<std::size_t>(i)];
        const auto& fresh = Roll.listUnlockNew;
        if (auto* info = tile->GetComponent<cardreward>()) {
            info->SetInfo(id, copies, std::find(fresh.begin(), fresh.end(), id) != fresh.end());
        }
    }
    StartSequence("showFlash", showFlash(kFirstTileSeconds));
}

engine::Sequence abrirbaus::showFlash(float waitTime) {
    // Each tile keeps to its own time (the first after waitTime, then every 0.15 s), however the
    // frames fall.
    float due = GetWorld().GetTime().Seconds() + waitTime;
    while (indexflash < tilesShown_) {
        // `due` is copied into the check, so a new one is made for each tile. The small tolerance
        // absorbs float rounding.
        auto reached = [this, due] { return GetWorld().GetTime().Seconds() >= due - 1e-4f; };
        co_await engine::WaitUntil{reached};
        auto* tile = listRewardGo[static_cast<std::size_t>(indexflash)].Get();
        if (auto* anim = tile != nullptr ? tile->GetComponent<engine::Animator>() : nullptr) {
            anim->SetEnabled(true);
            anim->Play("Show", -1, 0.0f);
        }
        ++indexflash;
        due += kNextTileSeconds;
    }
}

engine::Sequence abrirbaus::showEffectUnlock() {
    co_await engine::Seconds{0.15f};
    SetActive(EffBgUnlockCard, true);
    co_await engine::Seconds{3.3f};
    SetActive(EffBgUnlockCard, false);
}

engine::Sequence abrirbaus::ShowCardUnlock() {
    co_await engine::Seconds{3.5f};
    if (auto* popup = unlockCard.Get()) popup->ShowCardUnlock();
}

void abrirbaus::Close() {
    // The scale belongs to the whole world, so leaving it at 1.5 or 6 would speed up the hub as
    // well.
    SetTimeScale(1.0f);
    bshowAllReward = false;
    SetActive(RewardPanel, false);
    SetActive(ChestItem, false);
    SetActive(bauaberto, false);
    SetActive(CardPanel, false);
    if (auto* slide = GetComponent<engine::ui::PanelSlide>()) {
        // With a slide, the entity stays active until it has moved out; switching it off here
        // would cut the movement short.
        slide->SetDeactivateWhenOut(true);
        slide->MoveOut();
    } else {
        GetEntity().SetActive(false);
    }
    if (auto* hub = gerenciar_menu1::Instance(GetWorld())) {
        hub->LoadCardJoinBattle();
        hub->UpdateCardListCollect();
    }
    // Cleared before the Show() below, so that Crediting() is false and the waiting chest is
    // opened, not queued once more.
    opening_ = false;
    if (!waiting_.empty()) {
        DataManager* data = DataManager::Instance(GetWorld());
        if (data == nullptr) return;
        // Oldest first. Show() reads ChestOpening, so the chest is handed over there before the
        // call.
        data->ChestOpening = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        Show();
    }
}

// Only switches the entity off. Unlike Close(), it leaves the time scale, opening_ and the waiting
// chests as they are.
void abrirbaus::Hide() { GetEntity().SetActive(false); }

const engine::CallTable* abrirbaus::Callables() const {
    // Built on the first call and shared by all instances. Callers bind by these strings, so a
    // renamed method should keep its old string or have its callers changed too.
    static const auto table = engine::CallTable::Of<abrirbaus>()
                                  .Add("Show", &abrirbaus::Show)
                                  .Add("TabScreen_click", &abrirbaus::TabScreen_click)
                                  .Add("openGoldGems", &abrirbaus::openGoldGems)
                                  .Add("OpenCards", &abrirbaus::OpenCards)
                                  .Add("Close", &abrirbaus::Close)
                                  .Add("Hide", &abrirbaus::Hide)
                                  .Add("ShowAllReward", &abrirbaus::ShowAllReward)
                                  .Add("ShowCardUnlock", &abrirbaus::ShowCardUnlock);
    return &table;
}
