#pragma once

#include "model/records/UserGameKV.h"
#include "platform/core/Component.h"
#include "platform/core/ScriptedInput.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}  // namespace engine

class CharacterStats;
class gerenciar_jogo1;

// An offline training battle as a player gets to it: the client state of the first scene, the
// card database and the player from resources/, the menu's training entry, "load_battle" and
// "gameplayAI". The game server's answer to the training report (the participant list) is made
// here instead, since training runs without a server.
namespace training {

using Zentrik::Common::Ptr;
using Zentrik::Common::GameLogic::UserGameKV;

inline constexpr std::string_view ParticipantsResource = "Training/Participants";
inline constexpr std::string_view BattleScene = "gameplayAI";

// The player and the bot of a training battle.
struct Participants {
    Ptr<UserGameKV> Player;
    Ptr<UserGameKV> Bot;
};

// Reads the participants from their JSON text: "player" and "bot", each with "Id", optional
// "NickName", "Level", "VictoryPoint", "TutorStep", "ArenaSelect", and "cards" (card, level, slot
// 1 to 9). Nothing is returned, and `error` says why, when the text is malformed.
std::optional<Participants> ReadParticipants(std::string_view json, std::string* error);

// In World `world`: makes the persistent objects as the first scene does, loads the card
// database into SaveData, installs the player as DataManager.User with every card's values from
// the card database, and builds mListPlayerinBattle: the player (team "Player", online), then the
// bot (team "Enemy", offline). The participants come from the file `participantsFile` when one is
// named, else from the shipped resource. False, logged, when a resource is missing or malformed.
bool Prepare(engine::World& world, const std::string& participantsFile = {});
// Prepare, then the menu scene, from which the driver enters training. The scenes must be
// registered.
bool SetUp(engine::World& world, const std::string& participantsFile = {});

// Where the local player's units may go: one point per lane on its own half (for the "Player" side;
// the "Enemy" side drops on their mirror).
std::vector<glm::vec3> DropPoints();

// Drives a training battle after SetUp: presses the menu's training entry once the hub stands,
// then, in the battle scene, plays the input script (times from the battle scene's start) or,
// without one, the autoplay driver; both go through the World's input as touches. It reports
// what a player follows as lines, and notes when the end sequence has shown the result.
class TrainingDriver : public engine::Component {
public:
    using LineSink = std::function<void(const std::string&)>;
    // Told at each tower's fall and at the end, with the caption of the moment.
    using MomentSink = std::function<void(const std::string& name, const std::string& caption)>;

    TrainingDriver() = default;

    // The input script; without one the autoplay driver plays.
    void SetScript(std::vector<engine::ScriptedInput::Step> steps);
    LineSink OnLine;
    // What the first line calls the battle.
    std::string Title = "training battle";
    MomentSink OnMoment;

    void Update() override;

    bool Finished() const { return finished_; }
    bool InBattle() const { return phase_ == Phase::Battle || phase_ == Phase::Done; }
    // "Player", "Enemy" or "draw" once finished.
    const std::string& Winner() const { return winner_; }
    int CardsPlayed() const { return cardsPlayed_; }
    int UltimatesCast() const { return ultimatesCast_; }

    // The match time as "m:ss".
    static std::string Clock(float seconds);

private:
    enum class Phase { Menu, Entering, Battle, Done };

    void EnterTraining();
    void StartBattle(gerenciar_jogo1& match);
    void Observe(gerenciar_jogo1& match);
    void Autoplay(gerenciar_jogo1& match);
    // Presses a shown skill icon of the player's whose release would cast, drags it to the enemy
    // nearest its hero and lets go; false when no such icon is shown or no enemy stands.
    bool AutoplaySkill();
    // Whether the release of the hero's icon would cast its ultimate with `nearest` the enemy nearest it.
    bool CanCast(const CharacterStats& stats, const engine::Entity& nearest) const;
    void Say(const std::string& line);
    // "<name> (card <id>)", or the id alone when the card base has no name for it.
    std::string CardLabel(const CharacterStats& stats) const;
    // The match clock as "m:ss" (0:00 without a match).
    std::string MatchClock() const;
    std::string Caption(const gerenciar_jogo1& match) const;

    Phase phase_ = Phase::Menu;
    float menuSince_ = -1.0f;
    bool scripted_ = false;
    std::vector<engine::ScriptedInput::Step> script_;
    engine::ScriptedInput input_;
    std::set<std::string> seen_;
    std::set<std::string> ultimates_;  // units whose ultimate was reported
    std::array<int, 6> towers_{1, 1, 1, 1, 1, 1};
    int crownsPlayer_ = 0, crownsEnemy_ = 0;
    int minutesReported_ = 0;
    float nextTry_ = 0.0f;
    int lane_ = 0;
    // The card in each hand slot and since when it has waited there: the one that has waited
    // longest is played once the elixir pays for it.
    std::array<std::int32_t, 4> handCards_{};
    std::array<float, 4> handSince_{};
    static constexpr float kPatienceSeconds = 15.0f;
    static constexpr float kPressAgainSeconds = 5.0f;
    std::map<std::string, float> pressedAt_;  // when each hero's icon was last pressed
    int cardsPlayed_ = 0;
    int ultimatesCast_ = 0;
    int towersFallen_ = 0;
    std::vector<std::string> pictures_;  // of towers fallen, waiting for their crowns
    float picturesDue_ = 0.0f;
    bool finished_ = false;
    std::string winner_;
};

}  // namespace training
