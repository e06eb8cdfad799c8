/*
 * Runs the card draft before a challenge battle. The host deals two lists of cards and sends them;
 * SetCardsToChoose checks them and Init starts the turns. Each turn shows two cards from the local
 * list: the picked one stays with the player and the other goes to the opponent. Picks travel as
 * remote calls and come in through SetCardUser, where Accepts checks them and Record adds them to
 * the decks. AIChoose plays an offline seat, directly and without remote calls. When both decks
 * are full, Complete writes them to the battle's users and closes the panel.
 */
#include "meta/arena/ChallengeSel.h"

#include "battle/entry/BattleEntry.h"
#include "battle/BattleRemoteCalls.h"
#include "battle/match/MainController.h"
#include "model/audio/AudioManager.h"
#include "model/records/UserRoleKV.h"
#include "model/state/DataManager.h"
#include "model/state/Helper.h"
#include "model/ui/CardInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/Build.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"

#include <algorithm>
#include <set>

namespace {

using Zentrik::Common::GameLogic::UserGameKV;
using Zentrik::Common::GameLogic::UserRoleKV;
using engine::realtime::RoomClient;

// Ids below this count as hero cards. Dealing and checking an offer use the same bound, so both
// must change together.
constexpr std::int32_t kFirstTowerId = 1000;

using engine::ui::SetActive;

// Gives 0 when the tile or its CardInfo is gone, so a pick can still be formed and is left to
// Accepts to judge.
std::int32_t CardOf(const engine::Handle<CardChallengChoose>& tile) {
    auto* choose = tile.Get();
    auto* info = choose != nullptr ? choose->GetComponent<CardInfo>() : nullptr;
    return info != nullptr ? info->IdCard() : 0;
}

// Takes a card from a uniform random position of the pool.
std::optional<std::int32_t> Draw(std::vector<std::int32_t>& pool) {
    if (pool.empty()) return std::nullopt;
    // The upper bound of Range is exclusive here, so the result is a valid index. The card is then
    // erased, so it cannot be drawn from this pool twice.
    auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
    std::int32_t id = pool[at];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    return id;
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The drafted cards become slots 1 to 8; an owned card keeps its level and values.
void WriteDeck(DataManager& data, UserGameKV& user, const std::vector<std::int32_t>& drafted) {
    if (!user.UserRoles) user.UserRoles = Zentrik::Common::NewList<UserRoleKV>();
    // The old deck is taken out of slots 1 to 8 first; otherwise an old card and a drafted one
    // would share a slot. Cards in other slots keep theirs.
    for (auto& role : *user.UserRoles) {
        if (role && role->Base.Slot >= 1 && role->Base.Slot <= 8) role->Base.Slot = 0;
    }
    for (std::size_t i = 0; i < drafted.size(); ++i) {
        const std::int32_t c = drafted[i];
        const auto slot = static_cast<std::int32_t>(i + 1);
        auto owned = std::find_if(user.UserRoles->begin(), user.UserRoles->end(),
                                  [c](const auto& role) { return role && role->Base.RoleId == c; });
        if (owned != user.UserRoles->end()) {
            (*owned)->Base.Slot = slot;
            continue;
        }
        // A card the user does not own is added at level 1. Level and id must be set before
        // CalcAttribCard, which works out the values from the role it is given.
        auto role = std::make_shared<UserRoleKV>();
        role->Base.Level = 1;
        role->Base.RoleId = c;
        role->Base.Slot = slot;
        data.CalcAttribCard(*role);
        user.UserRoles->push_back(role);
    }
}

}  // namespace

// ---- choice tile ----

void CardChallengChoose::Click() {
    // The registered draft is held by its base type, so it is cast back to this panel. A click
    // with no panel registered does nothing.
    ChallengeSel* panel = dynamic_cast<ChallengeSel*>(ChallengeDraft::Instance(GetWorld()));
    if (panel == nullptr) return;
    // Without a rest point the opponent's card slides in from the origin.
    glm::vec3 rest = PosRest.Get() != nullptr ? PosRest->GetTransform().LocalPosition() : glm::vec3(0.0f);
    panel->MoveCard(GetTransform().LocalPosition(), rest, *this);
}

const engine::CallTable* CardChallengChoose::Callables() const {
    static const auto table = engine::CallTable::Of<CardChallengChoose>().Add("Click", &CardChallengChoose::Click);
    return &table;
}

// ---- the draft panel ----

void ChallengeSel::Awake() { ChallengeDraft::SetInstance(GetWorld(), this); }

void ChallengeSel::OnDestroy() {
    // Clears the entry just when it is still this panel, so a newer one that has registered since
    // stays in place.
    if (ChallengeDraft::Instance(GetWorld()) == this) ChallengeDraft::SetInstance(GetWorld(), nullptr);
}

// Puts the panel in its empty state, and on the host also deals the offer. The draft itself begins
// in SetCardsToChoose, on the host as well, because offerTaken_ is set nowhere else.
void ChallengeSel::Start() {
    ChallengeDraft::SetInstance(GetWorld(), this);
    for (auto& tile : listCardPlayer) SetActive(tile, false);
    for (auto& tile : listCardEnemy) SetActive(tile, false);
    RoomClient& room = RoomClient::Of(GetWorld());
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && room.InRoom() && room.IsMasterClient()) {
        std::vector<std::int32_t> pool;
        for (std::int32_t id : data->ListAllCardInGame) {
            if (id < kFirstTowerId) pool.push_back(id);
        }
        Helper::Shuffle(pool);
        // Two lists without a shared card need twice kPoolSize cards. With 8 per list, the
        // shuffled positions 0 to 7 go to the player team and 8 to 15 to the enemy team.
        if (pool.size() >= 2 * kPoolSize) {
            InfoSelectChallenge offer;
            offer.listToChoosePlayerTeam.assign(pool.begin(), pool.begin() + kPoolSize);
            offer.listToChooseEnemyTeam.assign(pool.begin() + kPoolSize, pool.begin() + 2 * kPoolSize);
            infoSel = offer;
            MainController* controller = MainController::instance(GetWorld());
            auto* view = controller != nullptr ? controller->GetComponent<engine::realtime::RoomView>() : nullptr;
            if (view != nullptr) {
                view->Rpc(std::string(battle_call::SendListCard), engine::realtime::RpcTarget::AllBuffered,
                          {engine::realtime::RoomValue(offer.ToXml())});
            }
        } else {
            GetWorld().GetLog().Error("challenge draft: only {} hero cards to deal", pool.size());
        }
    }
    // The choice tiles and the countdown stay hidden until StartCount has a pair to show.
    HideSelect();
}

// Logs the parser's error and returns nothing, so the caller can simply stop.
std::optional<InfoSelectChallenge> ChallengeSel::LoadXML(const std::string& textXML) {
    std::string error;
    auto offer = InfoSelectChallenge::FromXml(textXML, kPoolSize, error);
    if (!offer) GetWorld().GetLog().Error("challenge draft: {}", error);
    return offer;
}

// Takes the first valid offer and ignores later ones. An offer that fails the checks leaves
// offerTaken_ false, so a good one can still follow.
void ChallengeSel::SetCardsToChoose(const std::string& strcontentInit) {
    engine::World& world = GetWorld();
    if (offerTaken_) {
        world.GetLog().Warning("challenge draft: a second offer is ignored");
        return;
    }
    auto offer = LoadXML(strcontentInit);
    if (!offer) return;
    DataManager* data = DataManager::Instance(GetWorld());
    // One set for both lists, so a card that occurs twice is refused whether it repeats within a
    // list or across the two.
    std::set<std::int32_t> seen;
    bool valid = data != nullptr && offer->listToChoosePlayerTeam.size() == kPoolSize &&
                 offer->listToChooseEnemyTeam.size() == kPoolSize;
    for (const auto* list : {&offer->listToChoosePlayerTeam, &offer->listToChooseEnemyTeam}) {
        for (std::int32_t id : *list) {
            // The checks stop at the first false one, so data is not touched when it is null.
            valid = valid && id < kFirstTowerId && Contains(data->ListAllCardInGame, id) && seen.insert(id).second;
        }
    }
    if (!valid) {
        world.GetLog().Error("challenge draft: the offer is not two distinct lists of {} hero cards; ignored", kPoolSize);
        return;
    }
    // Must be set before the turns start, since MoveCard and Accepts refuse to work without it.
    offerTaken_ = true;
    infoSel = *offer;
    // These two copies are the pools that Draw empties during the draft. infoSel keeps the full
    // offer, which Accepts and TakeOverLeaver need later.
    listToChoosePlayerTeam = offer->listToChoosePlayerTeam;
    listToChooseEnemyTeam = offer->listToChooseEnemyTeam;
    Init();
}

// Finds the seats among the battle's users and starts the first turn.
void ChallengeSel::Init() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User || !data->mListPlayerinBattle) return;
    for (const auto& entry : *data->mListPlayerinBattle) {
        if (!entry) continue;
        // An entry with Online 0 has nobody playing it, so this client drafts for it.
        if (entry->Base.Online == 0) userAI = entry;
        if (entry->Id() == data->User->Id()) {
            userPlayer = entry;
        } else {
            userOpp = entry;
        }
    }
    // The local player's own entry is left out even if it is marked offline. With aiRunning_ set,
    // Update does not start a second sequence for the same seat.
    if (userAI && userAI != userPlayer) {
        aiRunning_ = true;
        StartSequence("AIChoose", AIChoose());
    }
    StartSequence("StartCount", StartCount());
}

// Returns the pool that shrinks with each draw. Any team name other than kTeamPlayer, an empty one
// included, gets the enemy list.
std::vector<std::int32_t>& ChallengeSel::PoolOfTeam(const std::string& team) {
    return team == kTeamPlayer ? listToChoosePlayerTeam : listToChooseEnemyTeam;
}

// Returns the offer as dealt, so a card already drawn still counts as belonging to its team.
const std::vector<std::int32_t>& ChallengeSel::OfferOfTeam(const std::string& team) const {
    return team == kTeamPlayer ? infoSel.listToChoosePlayerTeam : infoSel.listToChooseEnemyTeam;
}

// Gives 0 when no user is loaded, as OpponentId does without an opponent.
std::int32_t ChallengeSel::LocalId() const {
    DataManager* data = DataManager::Instance(GetWorld());
    return data != nullptr && data->User ? data->User->Id() : 0;
}

std::int32_t ChallengeSel::OpponentId() const { return userOpp ? userOpp->Id() : 0; }

// Opens one turn: after a pause it draws a pair from the local team's pool, shows it and starts
// the countdown. Four turns of two cards use up the eight cards of the pool.
engine::Sequence ChallengeSel::StartCount() {
    co_await engine::Seconds{kTurnDelaySeconds};
    icount = kCountFrom;
    stopCD = false;
    // Gives the turn its own number, by which an older countdown can tell that it is out of date.
    const int turn = ++turn_;
    AudioManager::Play(&AudioManager::sndCardReplace);
    for (auto& tile : cards) {
        if (auto* choose = tile.Get()) choose->GetEntity().SetActive(true);
    }
    if (auto* label = CountDownTx.Get()) {
        label->GetEntity().SetActive(true);
        label->SetText(std::to_string(kCountFrom));
    }
    DataManager* data = DataManager::Instance(GetWorld());
    auto& pool = PoolOfTeam(data != nullptr ? data->MyTeam.value_or("") : std::string());
    for (auto& tile : cards) {
        auto id = Draw(pool);
        auto* choose = tile.Get();
        auto* info = choose != nullptr ? choose->GetComponent<CardInfo>() : nullptr;
        if (id && info != nullptr) info->SetCard(*id, 0);
    }
    StartSequence("CountDown", CountDown(turn));
}

engine::Sequence ChallengeSel::CountDown(int turn) {
    // A countdown belongs to its own turn: one whose pair was picked never runs into the next.
    while (true) {
        co_await engine::Seconds{1.0f};
        // stopCD is cleared again when the next turn opens, so that flag alone could miss an old
        // countdown; the turn number catches it.
        if (stopCD || turn != turn_) co_return;
        // The number is shown before it is lowered, and the pick falls on the tick that shows 0.
        // Counting from 2 would show 2, 1, 0 and pick on the third tick.
        if (auto* label = CountDownTx.Get()) label->SetText(std::to_string(icount));
        --icount;
        if (icount < 0) {
            // When time runs out, one of the two tiles is clicked at random, so a timed-out turn
            // takes the same path as a real pick.
            if (auto* choose = cards[static_cast<std::size_t>(engine::Random::Range(0, 2))].Get()) choose->Click();
            co_return;
        }
    }
}

// Settles one turn. pos is where the picked card starts its slide, posOpp where the other one
// does.
void ChallengeSel::MoveCard(const glm::vec3& pos, const glm::vec3& posOpp, CardChallengChoose& cardChoose) {
    if (stopCD || index >= kTurns || !offerTaken_) return;  // one pick per pair
    AudioManager::Play(&AudioManager::soundClick1);
    // Set before anything else changes, so a second click or the countdown cannot pick from the
    // same pair again.
    stopCD = true;
    HideSelect();
    ++iCountSel;
    // No turn follows the last one. StartCount waits before it draws, so the tiles still hold this
    // turn's cards when they are read below.
    if (iCountSel <= kTurns - 1) StartSequence("StartCount", StartCount());
    const bool first = cards[0].Get() == &cardChoose;
    const std::int32_t chosen = CardOf(cards[first ? 0 : 1]);
    const std::int32_t other = CardOf(cards[first ? 1 : 0]);
    auto slideIn = [](const engine::Handle<engine::Entity>& tile, const glm::vec3& from, std::int32_t id) {
        auto* e = tile.Get();
        if (e == nullptr) return;
        e->SetActive(true);
        if (auto* info = e->GetComponent<CardInfo>()) info->SetCard(id, 0);
        if (auto* slide = e->GetComponent<engine::ui::PanelSlide>()) {
            // The tile's own place in the row is the end of the slide; just the start is set here.
            slide->SetFrom(engine::ui::SlideFrom::Custom);
            slide->SetCustomStart({from.x, from.y});
            slide->MoveIn();
        }
    };
    // Own picks fill the first half of the player's row, and cards given away fill the second half
    // of the enemy's. The other halves belong to the opponent's picks, which Record shows.
    slideIn(listCardPlayer[static_cast<std::size_t>(index)], pos, chosen);
    slideIn(listCardEnemy[static_cast<std::size_t>(index + kTurns)], posOpp, other);
    // Both cards are sent, each with the user who gets it. They are not added to the decks here;
    // that happens when the calls arrive at SetCardUser.
    SendPick(LocalId(), chosen);
    SendPick(OpponentId(), other);
    ++index;
}

// The third argument names the sender. It lets each receiver tell a card that a player kept from
// one that the other player gave.
void ChallengeSel::SendPick(std::int32_t idUser, std::int32_t idCard) {
    MainController* controller = MainController::instance(GetWorld());
    auto* view = controller != nullptr ? controller->GetComponent<engine::realtime::RoomView>() : nullptr;
    if (view == nullptr) {
        GetWorld().GetLog().Error("challenge draft: no battle controller to send the pick through");
        return;
    }
    view->Rpc(std::string(battle_call::SetCardUser), engine::realtime::RpcTarget::AllBuffered,
              {engine::realtime::RoomValue(idUser), engine::realtime::RoomValue(idCard),
               engine::realtime::RoomValue(LocalId())});
}

// Decides whether a pick may change the decks. idUser gets the card and IDUserSend dealt it.
// direct marks picks made here for the AI seat, which have no network message to check.
bool ChallengeSel::Accepts(std::int32_t idUser, std::int32_t idCard, std::int32_t IDUserSend, bool direct) {
    engine::World& world = GetWorld();
    auto refuse = [&](std::string_view why) {
        world.GetLog().Error("challenge draft: pick ({}, {}, {}) refused: {}", idUser, idCard, IDUserSend, why);
        return false;
    };
    if (!offerTaken_ || completed_) return refuse("no draft is running");
    const std::int32_t me = LocalId();
    const std::int32_t opp = OpponentId();
    if (direct) {
        // A direct pick must come from the seat this client plays.
        if (!userAI || userAI->Id() != IDUserSend) return refuse("not the seat this client drafts for");
    } else {
        RoomClient& room = RoomClient::Of(world);
        const auto* message = room.CurrentMessage();
        // Without a current message this was not reached through a remote call, so the sender
        // cannot be known.
        if (message == nullptr) return refuse("no sender");
        if (message->Sender.IsLocal) {
            if (IDUserSend != me) return refuse("this client sends only its own picks");
        } else {
            // The id in the call is just a claim. It must match the id announced for the sending
            // actor and also be this battle's opponent.
            auto announced = RoomUserIds::Of(world).UserIdOf(room, message->Sender.ActorNumber);
            if (!announced || *announced != IDUserSend || IDUserSend != opp) return refuse("the sender is not that player");
        }
    }
    if (idUser != me && idUser != opp) return refuse("not a player of this battle");
    DataManager* data = DataManager::Instance(GetWorld());
    const std::string myTeam = data != nullptr ? data->MyTeam.value_or("") : std::string();
    const std::string otherTeam(myTeam == kTeamPlayer ? kTeamEnemy : kTeamPlayer);
    // The list is chosen by who sent the card, not by who gets it: a card the opponent gives to
    // this player must come from the opponent's offer.
    const auto& pool = OfferOfTeam(IDUserSend == me ? myTeam : otherTeam);
    if (!Contains(pool, idCard)) return refuse("the card is not in the sender's offer");
    // Both decks are searched, so a card can be drafted once in the whole battle.
    if (Contains(myCards, idCard) || Contains(oppCards, idCard)) return refuse("the card is drafted already");
    if ((idUser == me ? myCards : oppCards).size() >= kPoolSize) return refuse("that deck is full");
    return true;
}

void ChallengeSel::SetCardUser(std::int32_t idUser, std::int32_t idCard, std::int32_t IDUserSend) {
    if (!Accepts(idUser, idCard, IDUserSend, false)) return;
    Record(idUser, idCard, IDUserSend);
}

// Adds an accepted pick to its deck. Callers must have asked Accepts first, since nothing is
// checked again here.
void ChallengeSel::Record(std::int32_t idUser, std::int32_t idCard, std::int32_t IDUserSend) {
    const std::int32_t me = LocalId();
    // Own picks are already on screen from MoveCard. For the opponent's, a given card lights the
    // second half of the player's row and a kept one the first half of the enemy's.
    if (IDUserSend != me) {
        if (idUser == me) {
            if (iCountAddPlayerOpp + kTurns < static_cast<int>(kPoolSize)) {
                SetActive(listCardPlayer[static_cast<std::size_t>(iCountAddPlayerOpp + kTurns)], true);
            }
            ++iCountAddPlayerOpp;
        } else {
            if (iCountAddEnemyOpp < kTurns) SetActive(listCardEnemy[static_cast<std::size_t>(iCountAddEnemyOpp)], true);
            ++iCountAddEnemyOpp;
        }
    }
    (idUser == me ? myCards : oppCards).push_back(idCard);
    // Remembers what the opponent's seat has dealt, so that AIChoose and TakeOverLeaver can count
    // its progress.
    if (IDUserSend != me) fromOpp_.push_back(idCard);
    // Both decks must be full, since the two players can finish at different times.
    if (myCards.size() == kPoolSize && oppCards.size() == kPoolSize) Complete();
}

void ChallengeSel::Complete() {
    // Set first, so that AIChoose stops and Accepts refuses further picks.
    completed_ = true;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr) {
        if (userPlayer) WriteDeck(*data, *userPlayer, myCards);
        if (userOpp) WriteDeck(*data, *userOpp, oppCards);
    }
    // Invoked by name, so "Close" must stay in Callables. The delay leaves the finished rows
    // visible for a moment.
    Invoke("Close", kCloseDelaySeconds);
}

engine::Sequence ChallengeSel::AIChoose() {
    // Each turn keeps one card of the seat's pool and gives one to the local player, until the
    // seat has kept and given four.
    while (!completed_ && countAI < kTurns) {
        // The whole-number range excludes its end, so each turn adds 3, 4 or 5 seconds to the
        // normal pause.
        co_await engine::Seconds{kTurnDelaySeconds + static_cast<float>(engine::Random::Range(3, 6))};
        // The draft may have ended during the wait.
        if (completed_ || !userAI) co_return;
        auto& pool = PoolOfTeam(userAI->Base.Team.value_or(""));
        const std::int32_t ai = userAI->Id();
        const std::int32_t me = LocalId();
        // Counted anew each turn from fromOpp_, so picks that the opponent sent before leaving are
        // included.
        const auto kept = static_cast<int>(std::count_if(oppCards.begin(), oppCards.end(), [&](std::int32_t c) { return Contains(fromOpp_, c); }));
        const auto given = static_cast<int>(std::count_if(myCards.begin(), myCards.end(), [&](std::int32_t c) { return Contains(fromOpp_, c); }));
        std::vector<std::int32_t> pair;
        for (int n = 0; n < 2; ++n) {
            if (auto id = Draw(pool)) pair.push_back(*id);
        }
        Helper::Shuffle(pair);
        std::size_t next = 0;
        // A pick that is not needed or not accepted leaves next where it is, so the same card can
        // serve the line below. If four are already kept, pair[0] is given to the local player.
        if (kept < kTurns && next < pair.size() && Accepts(ai, pair[next], ai, true)) Record(ai, pair[next++], ai);
        if (given < kTurns && next < pair.size() && Accepts(me, pair[next], ai, true)) Record(me, pair[next++], ai);
        ++countAI;
    }
}

// Continues the draft for an opponent who left, starting from what fromOpp_ shows it has already
// sent.
void ChallengeSel::TakeOverLeaver() {
    aiRunning_ = true;
    userAI = userOpp;
    // The seat's pool less what it already sent: a card it dealt to nobody stays drawable.
    DataManager* data = DataManager::Instance(GetWorld());
    const std::string myTeam = data != nullptr ? data->MyTeam.value_or("") : std::string();
    const std::string otherTeam(myTeam == kTeamPlayer ? kTeamEnemy : kTeamPlayer);
    auto& pool = PoolOfTeam(otherTeam);
    pool.clear();
    for (std::int32_t id : OfferOfTeam(otherTeam)) {
        if (!Contains(fromOpp_, id)) pool.push_back(id);
    }
    // AIChoose finds its pool through this team, so an unset one has to be filled in before it
    // starts.
    if (!userAI->Base.Team) userAI->Base.Team = otherTeam;
    const auto kept = std::count_if(oppCards.begin(), oppCards.end(), [&](std::int32_t c) { return Contains(fromOpp_, c); });
    const auto given = std::count_if(myCards.begin(), myCards.end(), [&](std::int32_t c) { return Contains(fromOpp_, c); });
    // The smaller count decides how many turns remain. With 2 kept and 1 given, countAI is 1 and
    // three turns follow: both counts rise to 4 and 3 in two turns, and the last turn just gives.
    countAI = static_cast<int>(std::min(kept, given));
    GetWorld().GetLog().Info("challenge draft: the opponent left; its {} remaining turns are drafted here", kTurns - countAI);
    StartSequence("AIChoose", AIChoose());
}

void ChallengeSel::Update() {
    // Catches an opponent whose Online value falls to 0 during the draft. aiRunning_ makes the
    // takeover happen once.
    if (!offerTaken_ || completed_ || aiRunning_ || !userOpp || userOpp->Base.Online != 0) return;
    RoomClient& room = RoomClient::Of(GetWorld());
    // In a room this is left to the host; a client that is no longer in a room takes over by
    // itself.
    if (room.InRoom() && !room.IsMasterClient()) return;
    TakeOverLeaver();
}

void ChallengeSel::HideSelect() {
    for (auto& tile : cards) {
        if (auto* choose = tile.Get()) choose->GetEntity().SetActive(false);
    }
    if (auto* label = CountDownTx.Get()) label->GetEntity().SetActive(false);
}

// Keeps the objects that must stay hidden during the draft, so that Close can show them, and then
// opens the panel.
void ChallengeSel::RevealAfterDraft(const std::vector<engine::Handle<engine::Entity>>& hiddens) {
    listShow = hiddens;
    GetEntity().SetActive(true);
}

// Hands the screen back to the battle: shows the kept objects, turns the intro camera off and
// hides the panel.
void ChallengeSel::Close() {
    for (auto& object : listShow) SetActive(object, true);
    if (engine::Entity* intro = GetWorld().Find("CameraIntro")) intro->SetActive(false);
    GetEntity().SetActive(false);
}

// "Close" is needed here by the Invoke in Complete. The sequences are listed too, so they can be
// started by name.
const engine::CallTable* ChallengeSel::Callables() const {
    using C = ChallengeSel;
    static const auto table = engine::CallTable::Of<C>()
                                  .Add("SetCardsToChoose", &C::SetCardsToChoose)
                                  .Add("SetCardUser", &C::SetCardUser)
                                  .Add("Init", &C::Init)
                                  .Add("StartCount", &C::StartCount)
                                  .Add("AIChoose", &C::AIChoose)
                                  .Add("HideSelect", &C::HideSelect)
                                  .Add("Close", &C::Close);
    return &table;
}
