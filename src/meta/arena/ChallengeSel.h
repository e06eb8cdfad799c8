#pragma once

#include "battle/match/ChallengeDraft.h"
#include "meta/arena/InfoSelectChallenge.h"
#include "model/records/UserGameKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Entity;
namespace ui {
class Label;
}
}  // namespace engine

// A choice tile of the draft: tapping it keeps its card; the other card slides from `PosRest`
// to the opponent.
class CardChallengChoose : public engine::Component {
public:
    CardChallengChoose() = default;
    CardChallengChoose(const CardChallengChoose&) = default;

    engine::Handle<engine::Entity> PosRest;

    void Click();
    const engine::CallTable* Callables() const override;
};

// The challenge draft of the battle scene. The master deals 16 hero cards, 8 to each team; in
// each of 4 turns a player sees 2 of its own cards, keeps one and gives the other away, so each
// side ends with 8 cards that become its battle deck. An AI side, or the seat of an opponent who
// left, is drafted by the client that hosts it. Picks come from the other client and are taken
// only when their sender, player and card fit the offer.
class ChallengeSel : public engine::Component, public ChallengeDraft {
public:
    using UserGameKV = Zentrik::Common::GameLogic::UserGameKV;

    static constexpr std::size_t kPoolSize = 8;
    static constexpr int kTurns = 4;
    static constexpr int kCountFrom = 9;
    static constexpr float kTurnDelaySeconds = 1.0f;
    static constexpr float kCloseDelaySeconds = 2.0f;

    ChallengeSel() = default;
    ChallengeSel(const ChallengeSel&) = default;

    std::vector<engine::Handle<engine::Entity>> listShow;
    std::array<engine::Handle<engine::Entity>, kPoolSize> listCardPlayer, listCardEnemy;
    engine::Handle<engine::ui::Label> CountDownTx;
    int icount = 0;
    int index = 0;
    std::array<engine::Handle<CardChallengChoose>, 2> cards;
    std::vector<std::int32_t> listToChoosePlayerTeam, listToChooseEnemyTeam;
    int iCountSel = 0;
    Zentrik::Common::Ptr<UserGameKV> userAI, userOpp, userPlayer;
    InfoSelectChallenge infoSel;
    int countAI = 0;
    std::vector<std::int32_t> myCards, oppCards;
    int iCountAddPlayerOpp = 0, iCountAddEnemyOpp = 0;
    bool stopCD = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const engine::CallTable* Callables() const override;

    // ChallengeDraft
    void SetCardsToChoose(const std::string& strcontentInit) override;
    void SetCardUser(std::int32_t idUser, std::int32_t idCard, std::int32_t IDUserSend) override;
    void RevealAfterDraft(const std::vector<engine::Handle<engine::Entity>>& hiddens) override;

    // The offer text; none (logged) when it does not read.
    std::optional<InfoSelectChallenge> LoadXML(const std::string& textXML);
    void Init();
    engine::Sequence StartCount();
    engine::Sequence CountDown(int turn);
    void MoveCard(const glm::vec3& pos, const glm::vec3& posOpp, CardChallengChoose& cardChoose);
    engine::Sequence AIChoose();
    void HideSelect();
    void Close();

    bool Completed() const { return completed_; }

private:
    std::vector<std::int32_t>& PoolOfTeam(const std::string& team);
    const std::vector<std::int32_t>& OfferOfTeam(const std::string& team) const;
    std::int32_t LocalId() const;
    std::int32_t OpponentId() const;
    // Whether the call fits the offer and the sender; logged when it does not.
    bool Accepts(std::int32_t idUser, std::int32_t idCard, std::int32_t IDUserSend, bool direct);
    void Record(std::int32_t idUser, std::int32_t idCard, std::int32_t IDUserSend);
    void Complete();
    void SendPick(std::int32_t idUser, std::int32_t idCard);
    // The opponent's seat went to a bot: its remaining turns are drafted here.
    void TakeOverLeaver();

    bool offerTaken_ = false;
    bool completed_ = false;
    bool aiRunning_ = false;
    int turn_ = 0;  // the local turn a countdown belongs to
    std::vector<std::int32_t> fromOpp_;  // cards whose sender was the opponent (or its bot)
};
