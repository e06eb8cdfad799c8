#pragma once

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Handle.h"

#include <array>
#include <optional>
#include <string>

namespace engine {
class Entity;
namespace ui {
class Label;
}
}  // namespace engine

// The challenge panel of the Tivi page. A run of one-against-one battles with drafted cards ends
// at 9 wins or 3 losses and pays one chest that grows with the milestones at 2, 4, 6 and 9 wins.
// Runs open on a timer for free, or at once for 10 gems. The run is the client state's challenge
// record; every change of it is sent to the game server whole.
class ChallengeMgr : public engine::Component {
public:
    static constexpr int kWinTarget = 9;
    static constexpr int kLossLimit = 3;
    static constexpr int kJoinPriceGems = 10;
    static constexpr int kMilestones[] = {2, 4, 6, 9};

    ChallengeMgr() = default;
    ChallengeMgr(const ChallengeMgr&) = default;

    engine::Handle<engine::Entity> ChallengeSpecial, ChallengeProgress;
    engine::Handle<engine::ui::Label> TotalWinTx, TotalWinProgressTx, TotalGoldGetTx, TotalCardGetTx;
    std::array<engine::Handle<engine::Entity>, kLossLimit> IconLose;
    std::array<engine::Handle<engine::Entity>, 4> MatchReward;
    engine::Handle<engine::Entity> ChestPanel, BattleBtn, CloseBtn;
    engine::Handle<engine::ui::Label> NextDateTimeTx, TotalGoldSpecialTx, TotalCardSpecialTx;
    int TotalGoldReach = 0, TotalCardReach = 0;
    std::optional<engine::DateTime> timeN;  // unset until known

    void Start() override;
    void FixedUpdate() override;
    const engine::CallTable* Callables() const override;

    void JoinClick();
    void ActiveChallenge();
    void ShowProgress();
    void BattleClick();
    void OpenChestClick();
    void CloseClick();

    // The number of milestones a run with `wins` wins has reached.
    static int Milestones(int wins);
    // The record's opening time as a date; none for a text that does not read.
    static std::optional<engine::DateTime> ReadDate(const std::string& text);

private:
    void SendRecord();
};
