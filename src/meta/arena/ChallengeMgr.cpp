/*
 * Runs the challenge panel from one shared record in SaveData, which holds the opening time, the
 * joined flag, wins, losses and prizes. Start shows either the waiting part or the progress part.
 * From waiting, FixedUpdate opens the run when the time has passed, or JoinClick opens it for
 * gems; both end in ActiveChallenge. OpenChestClick claims the reward once, and CloseClick
 * replaces the record and starts the next wait. Changes are made in the record first and then sent
 * with SendRecord, which reads it back from SaveData.
 */
#include "meta/arena/ChallengeMgr.h"

#include "meta/hub/MenuDates.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/records/ChestItem.h"
#include "model/state/DataManager.h"
#include "model/stores/ChallengeXml.h"
#include "model/stores/SaveData.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kChallengeSpecial = 1;
constexpr int kChestKindChallenge = 6;
constexpr int kOneAgainstOne = 1;

using engine::ui::SetActive;
using engine::ui::SetText;

// Creates an empty record on first use, so callers need no null check. The reference points into
// the shared record that CloseClick replaces, so fetch it anew in each method instead of keeping
// it.
ChallengeXml& Record() {
    auto& record = SaveData::challengeData();
    if (!record) {
        record = std::make_shared<ChallengeXml>();
        record->dateTimeNext = "";
    }
    return *record;
}

// Null until the game's base data is loaded; callers then fall back to 0 for each value.
const Zentrik::Common::GameLogic::_Base* Economy() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->GameBaseManager ? &data->GameBaseManager->Base : nullptr;
}

// Without base data the wait is 0 minutes, so the next run opens almost at once.
int MinutesToOpen() {
    const auto* economy = Economy();
    return economy != nullptr ? economy->MinuteOpenChallenge : 0;
}

}  // namespace

// Counts the thresholds of 2, 4, 6 and 9 that are met: 5 wins give 2, 1 win gives 0, and 9 or more
// give 4. The result therefore fits MatchReward, which has four entries.
int ChallengeMgr::Milestones(int wins) {
    return static_cast<int>(std::count_if(std::begin(kMilestones), std::end(kMilestones), [wins](int m) { return wins >= m; }));
}

std::optional<engine::DateTime> ChallengeMgr::ReadDate(const std::string& text) {
    return engine::DateTime::TryParse(text, engine::DateTimeStyles::AssumeLocal);
}

// Sends the whole record. Without a connection nothing is sent, but the local record keeps its
// change.
void ChallengeMgr::SendRecord() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->NetControl) data->NetControl->SendUpdateChallenge(Record().ToXml(), 0);
}

void ChallengeMgr::Start() {
    const auto* economy = Economy();
    SetText(TotalGoldSpecialTx, "x" + std::to_string(economy != nullptr ? economy->GoldSpecialChallenge : 0));
    SetText(TotalCardSpecialTx, "x" + std::to_string(economy != nullptr ? economy->CardSpecialChallenge : 0));
    // Dropped first, so a time left from before cannot stand in for one that the record lacks or
    // that does not read.
    timeN.reset();
    ChallengeXml& record = Record();
    if (!record.Joined) {
        SetActive(ChallengeSpecial, true);
        SetActive(ChallengeProgress, false);
        std::string text = record.dateTimeNext.value_or("");
        // An empty text counts as blank too, since all_of is true for no characters. Blank means
        // that no time was set and is handled quietly; other text that does not read gets a
        // warning. The unsigned char parameter keeps isspace defined for bytes above 127.
        const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
        if (!blank) timeN = ReadDate(text);
        if (!blank && !timeN) {
            // Treated as a record that has no opening time yet.
            GetWorld().GetLog().Warning("challenge: the opening time '{}' does not read; set anew", text);
        }
        // Covers both a blank and an unreadable time. The new one is stored and sent, so the wait
        // goes on from it at the next start instead of beginning again.
        if (!timeN) {
            // Written and read back, so the time held is the one the next start reads.
            std::string next = MenuDates::ToText(engine::DateTime::Now().AddMinutes(MinutesToOpen()));
            timeN = ReadDate(next);
            record.dateTimeNext = next;
            SendRecord();
        }
    } else if (record.IDChallenge == kChallengeSpecial) {
        SetActive(ChallengeSpecial, false);
        SetActive(ChallengeProgress, true);
        ShowProgress();
    }
}

// Works while the waiting part is visible. ActiveChallenge hides that part, so the next tick
// leaves at the first check and the run is opened once.
void ChallengeMgr::FixedUpdate() {
    auto* join = ChallengeSpecial.Get();
    if (join == nullptr || !join->ActiveSelf()) return;
    // The record may have gained a readable time since Start, so it is tried again on each tick
    // until one is found.
    if (!timeN) {
        timeN = ReadDate(Record().dateTimeNext.value_or(""));
        if (!timeN) return;
    }
    engine::TimeSpan remaining = *timeN - engine::DateTime::Now();
    if (auto* label = NextDateTimeTx.Get()) {
        DataManager* data = DataManager::Instance(GetWorld());
        std::string format = data != nullptr ? data->TranslateText("lblTimeChallenge") : std::string();
        // The translated text supplies the placeholders for days, hours, minutes and seconds: 90
        // minutes left pass 0, 1, 30 and 0. A text that cannot be formatted is logged and shown as
        // it stands, so a bad translation does not stop the timer.
        try {
            label->SetText(engine::Format(format, remaining.Days(), remaining.Hours(), remaining.Minutes(), remaining.Seconds()));
        } catch (const std::invalid_argument&) {
            GetWorld().GetLog().Error("challenge: the countdown text '{}' is no format of days to seconds", format);
            label->SetText(format);
        }
    }
    if (remaining.Seconds() < 0) ActiveChallenge();
}

void ChallengeMgr::JoinClick() {
    DataManager* data = DataManager::Instance(GetWorld());
    // Exactly 10 gems are enough; with 9 the click does nothing.
    if (data == nullptr || !data->User || data->User->Base.Gems < kJoinPriceGems) return;
    data->User->Base.Gems -= kJoinPriceGems;
    // The server gets the change, not the new balance: 0 gold and -10 gems.
    if (data->NetControl) data->NetControl->SendGoldGems(0, -kJoinPriceGems);
    ActiveChallenge();
}

// Reached from the timer and from a paid join alike. The prize totals are copied into the record,
// so later changes to the base data do not alter a run that has begun.
void ChallengeMgr::ActiveChallenge() {
    SetActive(ChallengeSpecial, false);
    SetActive(ChallengeProgress, true);
    ShowProgress();
    ChallengeXml& record = Record();
    const auto* economy = Economy();
    record.Joined = true;
    record.IDChallenge = kChallengeSpecial;
    record.totalGold = economy != nullptr ? economy->GoldSpecialChallenge : 0;
    record.totalGem = economy != nullptr ? economy->GemSpecialChallenge : 0;
    record.totalCard = economy != nullptr ? economy->CardSpecialChallenge : 0;
    SendRecord();
}

// Redraws the progress part from the record alone. Each block below overrides the button states
// set by the one before: the normal state, then three losses, then a claimed chest.
void ChallengeMgr::ShowProgress() {
    const ChallengeXml& record = Record();
    SetText(TotalWinTx, std::to_string(record.totalWin));
    SetText(TotalWinProgressTx, "Wins " + std::to_string(record.totalWin) + "/" + std::to_string(kWinTarget));
    // All markers are cleared first, because the loops below only switch markers on and a new run
    // has fewer than the last.
    for (auto& marker : IconLose) SetActive(marker, false);
    for (auto& marker : MatchReward) SetActive(marker, false);
    // The clamp keeps the index inside IconLose, which has kLossLimit entries, whatever count the
    // record holds.
    const int losses = std::clamp(record.totalLosses, 0, kLossLimit);
    for (int i = 0; i < losses; ++i) SetActive(IconLose[static_cast<std::size_t>(i)], true);
    const int m = Milestones(record.totalWin);
    for (int i = 0; i < m; ++i) SetActive(MatchReward[static_cast<std::size_t>(i)], true);
    // Each milestone is worth a quarter of the gold, rounded down before multiplying: 1003 gold
    // and 3 milestones give 3 * 250 = 750.
    TotalGoldReach = m * (record.totalGold / 4);
    TotalCardReach = m * (record.totalCard / 5);
    SetText(TotalGoldGetTx, "x" + std::to_string(TotalGoldReach));
    SetText(TotalCardGetTx, "x" + std::to_string(TotalCardReach));
    // Four milestones mean 9 wins, so the run is over: the chest replaces the battle button.
    SetActive(ChestPanel, m == 4);
    SetActive(BattleBtn, m != 4);
    SetActive(CloseBtn, false);
    // The third loss ends the run early. With 5 wins there are 2 milestones, so the chest shows;
    // with 1 win there are none, and closing is all that is left.
    if (record.totalLosses == kLossLimit) {
        SetActive(ChestPanel, m >= 1);
        SetActive(BattleBtn, false);
        SetActive(CloseBtn, m == 0);
    }
    // A claimed chest is not offered again: the run can only be closed.
    if (record.clamed) {
        SetActive(ChestPanel, false);
        SetActive(BattleBtn, false);
        SetActive(CloseBtn, true);
    }
}

void ChallengeMgr::BattleClick() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    // Set before JoinPlayMode, so the mode is already in place when the hub starts the match.
    data->IsChallengeMode = true;
    if (gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld())) hub->JoinPlayMode(kOneAgainstOne);
}

void ChallengeMgr::OpenChestClick() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    ChallengeXml& record = Record();
    // A second click must not build another chest for the same run.
    if (record.clamed) return;
    const int m = Milestones(record.totalWin);
    TotalGoldReach = (record.totalGold / 4) * m;
    TotalCardReach = (record.totalCard / 4) * m;
    auto chest = std::make_shared<Zentrik::Common::GameLogic::ChestItem>();
    chest->Base.Arena = data->User->Base.ArenaSelect;
    chest->Base.Slot = 0;
    chest->Base.IdUser = data->User->Id();
    chest->Base.Type = kChestKindChallenge;
    chest->Base.Price = 0;
    chest->Base.CardValue = TotalCardReach;
    // Equal bounds make the gold a fixed amount instead of a range.
    chest->Base.GoldValueMin = TotalGoldReach;
    chest->Base.GoldValueMax = TotalGoldReach;
    // The claim is recorded and sent before the chest opens, so coming back to this panel cannot
    // offer it again.
    record.clamed = true;
    SendRecord();
    data->ChestOpening = chest;
    data->PreviousScene = "menu";
    if (gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld())) hub->OpenChestShow();
    SetActive(ChestPanel, false);
    SetActive(CloseBtn, true);
}

// Ends the run by putting a fresh record in place of the old one, which clears wins, losses,
// prizes and the claim together. The replacement must come before SendRecord, or the finished run
// would be sent again.
void ChallengeMgr::CloseClick() {
    std::string next = MenuDates::ToText(engine::DateTime::Now().AddMinutes(MinutesToOpen()));
    // Read back from the text, as in Start, so this session and the next count to the same moment.
    timeN = ReadDate(next);
    SetActive(ChallengeSpecial, true);
    SetActive(ChallengeProgress, false);
    auto record = std::make_shared<ChallengeXml>();
    record->dateTimeNext = next;
    SaveData::challengeData() = record;
    SendRecord();
}

// ArenaPage binds its buttons to these names as strings, so a renamed entry must be changed there
// too.
const engine::CallTable* ChallengeMgr::Callables() const {
    using C = ChallengeMgr;
    static const auto table = engine::CallTable::Of<C>()
                                  .Add("JoinClick", &C::JoinClick)
                                  .Add("ActiveChallenge", &C::ActiveChallenge)
                                  .Add("ShowProgress", &C::ShowProgress)
                                  .Add("BattleClick", &C::BattleClick)
                                  .Add("OpenChestClick", &C::OpenChestClick)
                                  .Add("CloseClick", &C::CloseClick);
    return &table;
}
