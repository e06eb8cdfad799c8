/*
 * Sets up and plays an offline battle between a player and a bot, both read from JSON. Preparation
 * checks the text, finds the cards in the card database and puts the records into DataManager, and
 * only after that is the menu scene loaded. From there the driver moves by phases in Update: it
 * waits for the menu, presses its training entry, waits for the battle scene, then observes and
 * plays until the result is out. Observing compares the match with what the driver remembers and
 * turns differences into lines and pictures. Script and autoplay both feed one input queue, pumped
 * once a frame during the battle.
 */
#include "app/TrainingBattle.h"

#include "battle/match/MainController.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "battle/units/UnitServices.h"
#include "client/MenuScenes.h"
#include "heroes/HeroScript.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/records/UserRoleKV.h"
#include "model/state/DataManager.h"
#include "model/stores/SaveData.h"
#include "model/ui/ClientState.h"
#include "platform/core/Camera.h"
#include "platform/core/Entity.h"
#include "platform/core/JsonText.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomView.h"
#include "platform/storage/Resources.h"
#include "platform/ui/RectTransform.h"
#include "skills/ui/controlindector.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <limits>

namespace training {

namespace {

using Zentrik::Common::GameLogic::UserRoleKV;
using nlohmann::json;

// A whole number of the participant's entry, within `low` .. `high`.
bool ReadInt(const json& object, const char* key, std::int32_t low, std::int32_t high, std::int32_t& out,
             std::string& error, bool required = false) {
    // An absent optional key counts as success and leaves `out` as it was, so the record keeps its
    // default. `error` is written only when false is returned.
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) error = fmt::format("'{}' is missing", key);
        return !required;
    }
    // The type is tested first because asking a text or a list for a number would throw; 3.0 is
    // refused too, being a float in JSON. The range is compared in 64 bits before narrowing:
    // 4294967297 would narrow to 1, but here it is above `high` and refused.
    if (!it->is_number_integer() || it->get<std::int64_t>() < low || it->get<std::int64_t>() > high) {
        error = fmt::format("'{}' is not a whole number from {} to {}", key, low, high);
        return false;
    }
    out = static_cast<std::int32_t>(it->get<std::int64_t>());
    return true;
}

// Builds one side's record, or returns null with `error` opening with `who`. A returned record has
// exactly nine cards, one in each slot from 1 to 9: the range check, the duplicate check and the
// final search for gaps give this together, so no separate count is needed. The same card number
// in two slots is accepted.
Ptr<UserGameKV> ReadParticipant(const json& entry, const char* who, std::string& error) {
    if (!entry.is_object()) {
        error = fmt::format("'{}' is not an object", who);
        return nullptr;
    }
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    auto user = std::make_shared<UserGameKV>();
    std::int32_t id = 0;
    std::string why;
    // The chain stops at the first entry that fails, so `why` names that one. Only "Id" must be
    // there, and it starts at 1; the others may be absent or 0.
    if (!ReadInt(entry, "Id", 1, kMax, id, why, true) || !ReadInt(entry, "Level", 0, kMax, user->Base.Level, why) ||
        !ReadInt(entry, "VictoryPoint", 0, kMax, user->Base.VictoryPoint, why) ||
        !ReadInt(entry, "TutorStep", 0, kMax, user->Base.TutorStep, why) ||
        !ReadInt(entry, "ArenaSelect", 0, kMax, user->Base.ArenaSelect, why)) {
        error = fmt::format("{}: {}", who, why);
        return nullptr;
    }
    user->SetId(id);
    if (auto nick = entry.find("NickName"); nick != entry.end()) {
        if (!nick->is_string()) {
            error = fmt::format("{}: 'NickName' is not a text", who);
            return nullptr;
        }
        user->Base.NickName = nick->get<std::string>();
    }
    auto cards = entry.find("cards");
    if (cards == entry.end() || !cards->is_array()) {
        error = fmt::format("{}: 'cards' is not a list", who);
        return nullptr;
    }
    user->UserRoles = std::make_shared<std::vector<Ptr<UserRoleKV>>>();
    // Ten flags let the slot number be the index directly; index 0 stays unused. The range 1 to 9
    // given to ReadInt below keeps the index within the array.
    std::array<bool, 10> slots{};
    for (const auto& card : *cards) {
        auto role = std::make_shared<UserRoleKV>();
        if (!card.is_object() || !ReadInt(card, "card", 1, kMax, role->Base.RoleId, why, true) ||
            !ReadInt(card, "level", 1, kMax, role->Base.Level, why, true) ||
            !ReadInt(card, "slot", 1, 9, role->Base.Slot, why, true)) {
            // `why` is empty here only when the entry was no object: ReadInt fills it on failure,
            // and an earlier failure would already have returned.
            error = fmt::format("{}: a card: {}", who, why.empty() ? "not an object" : why);
            return nullptr;
        }
        if (slots[static_cast<std::size_t>(role->Base.Slot)]) {
            error = fmt::format("{}: two cards in slot {}", who, role->Base.Slot);
            return nullptr;
        }
        slots[static_cast<std::size_t>(role->Base.Slot)] = true;
        role->Base.UserId = id;
        user->UserRoles->push_back(role);
    }
    // Duplicates are gone by now, so this finds the gaps: cards in slots 1 to 8 alone end with "no
    // card in slot 9", and an empty list with "no card in slot 1".
    for (int slot = 1; slot <= 9; ++slot) {
        if (!slots[static_cast<std::size_t>(slot)]) {
            error = fmt::format("{}: no card in slot {}", who, slot);
            return nullptr;
        }
    }
    return user;
}

// This table and the next share the index of `match.block` and `towers_`, so their order must stay
// the same: index 4 is "Enemy right tower" in the line and "enemy-right" in the picture's name.
constexpr const char* kTowerNames[] = {"Player left tower", "Player right tower", "Player king tower",
                                       "Enemy left tower",  "Enemy right tower",  "Enemy king tower"};
constexpr const char* kTowerFiles[] = {"player-left", "player-right", "player-king",
                                       "enemy-left",  "enemy-right",  "enemy-king"};

}  // namespace

// Each call makes new records that share nothing with those of an earlier call, which Prepare
// relies on. `error` may be null; it is written only on failure.
std::optional<Participants> ReadParticipants(std::string_view text, std::string* error) {
    std::string why;
    auto fail = [&](std::string message) -> std::optional<Participants> {
        if (error != nullptr) *error = std::move(message);
        return std::nullopt;
    };
    json doc = engine::ParseJson(text);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    // Checked before the lookups below, since operator[] on a json object that is not const adds a
    // null entry for an absent key, and the message would then be "not an object" instead of
    // "missing".
    if (!doc.contains("player") || !doc.contains("bot")) return fail("'player' or 'bot' is missing");
    Participants out;
    out.Player = ReadParticipant(doc["player"], "player", why);
    if (!out.Player) return fail(why);
    out.Bot = ReadParticipant(doc["bot"], "bot", why);
    if (!out.Bot) return fail(why);
    if (out.Player->Id() == out.Bot->Id()) return fail("the player and the bot have the same id");
    return out;
}

// DataManager's User and battle list are set only after the participants were read twice and their
// cards found, so a failure leaves those two untouched. The card database and the rarity list are
// already replaced by then.
bool Prepare(engine::World& world, const std::string& participantsFile) {
    engine::World::Scope scope(world);
    engine::Log& log = world.GetLog();
    clientstate::EnsureClientState(world);
    DataManager* data = DataManager::Instance(world);
    if (data == nullptr) {
        log.Error("training: no client state");
        return false;
    }
    auto cards = engine::Resources::LoadText(world, "Config/cardbase");
    auto database = cards ? SaveData::LoadActorBaseXML(cards->text) : nullptr;
    if (!database || database->actors.empty()) {
        log.Error("training: the card database 'Config/cardbase' is missing or holds no card");
        return false;
    }
    SaveData::actorBaseContainer() = database;
    data->LoadRarityList();

    const std::string source = participantsFile.empty() ? std::string(ParticipantsResource) : participantsFile;
    std::optional<engine::TextAsset> text;
    if (participantsFile.empty()) {
        text = engine::Resources::LoadText(world, ParticipantsResource);
    } else {
        // A file the size of a resource at most.
        std::error_code failed;
        // With an error code the size query does not throw. A path that cannot be sized or opened,
        // or a file that is too large, leaves `text` empty and ends in the same "missing" error
        // below.
        const auto size = std::filesystem::file_size(participantsFile, failed);
        std::ifstream file(participantsFile, std::ios::binary);
        if (!failed && size <= engine::Resources::MaxTextBytes && file) {
            std::ostringstream read;
            read << file.rdbuf();
            text = engine::TextAsset{participantsFile, read.str()};
        }
    }
    if (!text) {
        log.Error("training: the participants '{}' are missing", source);
        return false;
    }
    std::string error;
    // The player's own record and its entry in the battle's list are two records, as the
    // server's reply would make them.
    auto own = ReadParticipants(text->text, &error);
    // Parsing the text again is what makes the separate copies: setting Team and Online on the
    // entry below leaves the player's own record alone. Of the first reading only the player is
    // used; its bot is dropped.
    auto entries = own ? ReadParticipants(text->text, &error) : std::nullopt;
    if (!own || !entries) {
        log.Error("training: the participants '{}': {}", source, error);
        return false;
    }
    // The player's cards are worked out twice, once in each copy, because the computed values
    // belong to the card record passed in. A card number unknown to the database stops the whole
    // preparation.
    for (const auto& user : {own->Player, entries->Player, entries->Bot}) {
        for (const auto& role : *user->UserRoles) {
            if (!data->GetCardBase(role->Base.RoleId)) {
                log.Error("training: card {} is not in the card database", role->Base.RoleId);
                return false;
            }
            data->CalcAttribCard(*role);
        }
    }
    data->User = own->Player;
    entries->Player->Base.Team = "Player";
    entries->Player->Base.Online = 1;
    entries->Bot->Base.Team = "Enemy";
    entries->Bot->Base.Online = 0;
    data->mListPlayerinBattle =
        std::make_shared<std::vector<Ptr<UserGameKV>>>(std::vector<Ptr<UserGameKV>>{entries->Player, entries->Bot});
    data->MyTeam = "Player";
    return true;
}

bool SetUp(engine::World& world, const std::string& participantsFile) {
    if (!Prepare(world, participantsFile)) return false;
    world.GetScenes().LoadScene(std::string(menuscenes::MenuScene));
    return true;
}

std::vector<glm::vec3> DropPoints() { return {{-4.0f, 0.0f, -5.0f}, {4.0f, 0.0f, -5.0f}}; }

// An empty script still counts as a script: autoplay stays off and nothing is pressed. Call it
// before the battle starts, because StartBattle copies the steps into the input queue and later
// ones would not get there.
void TrainingDriver::SetScript(std::vector<engine::ScriptedInput::Step> steps) {
    script_ = std::move(steps);
    scripted_ = true;
}

std::string TrainingDriver::Clock(float seconds) {
    // The fraction is cut off, not rounded, and times below zero show as 0:00: 125.9 gives 2:05.
    // Minutes do not roll over into hours, so 3661 gives 61:01.
    const int whole = std::max(0, static_cast<int>(seconds));
    return fmt::format("{}:{:02d}", whole / 60, whole % 60);
}

void TrainingDriver::Say(const std::string& line) {
    if (OnLine) OnLine(line);
}

std::string TrainingDriver::Caption(const gerenciar_jogo1& match) const {
    return fmt::format("{} {}-{}", Clock(match.timeStartLoad), match.Realscore_playerBlueTeam,
                       match.Realscore_PlayerRedTeam);
}

void TrainingDriver::Update() {
    engine::World& world = GetWorld();
    const float now = world.GetTime().Seconds();
    switch (phase_) {
        case Phase::Menu: {
            // A battle scene loaded by other means (a room of several clients) is played as it is.
            if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world)) {
                StartBattle(*match);
                return;
            }
            gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld());
            if (hub == nullptr || world.GetScenes().ActiveSceneName() != menuscenes::MenuScene) return;
            // -1 means the menu has not been seen yet. The wait therefore counts from the first
            // frame in which the hub stands in the active menu scene, not from the start of the
            // run.
            if (menuSince_ < 0.0f) menuSince_ = now;
            // The hub opens its first page first; the training entry waits for it.
            if (now - menuSince_ < gerenciar_menu1::kFirstPageDelaySeconds + 0.1f) return;
            world.GetLog().Info("training: the menu's training entry");
            hub->TrainingClick();
            // The phase moves on in the same frame as the press, so the entry is pressed once even
            // if the battle scene takes many frames to come.
            phase_ = Phase::Entering;
            return;
        }
        case Phase::Entering: {
            gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
            // Both are required here: the match object and the battle scene as the active one.
            // Until then the driver simply looks again in the next frame. The menu phase differs,
            // taking a match it finds whatever the scene is called.
            if (match == nullptr || world.GetScenes().ActiveSceneName() != BattleScene) return;
            StartBattle(*match);
            return;
        }
        case Phase::Battle: {
            gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
            if (match == nullptr) return;
            Observe(*match);
            // Observe moves to Done when the result is out; without this test one more input would
            // be played after the end.
            if (phase_ != Phase::Battle) return;
            if (scripted_) {
                input_.Pump(world);
            } else {
                Autoplay(*match);
            }
            return;
        }
        case Phase::Done: return;
    }
}

void TrainingDriver::StartBattle(gerenciar_jogo1& match) {
    (void)match;
    const float now = GetWorld().GetTime().Seconds();
    std::vector<engine::ScriptedInput::Step> steps = script_;
    // Script times count from the start of the battle, the queue's from the World's clock: a step
    // at 2.0 in a battle entered at 31.5 is played at 33.5. Only the copy is shifted; `script_`
    // keeps its own times.
    for (auto& step : steps) step.At += now;
    input_ = engine::ScriptedInput(std::move(steps));
    phase_ = Phase::Battle;
    DataManager* data = DataManager::Instance(GetWorld());
    std::string bot = match.name_ai.empty() ? "the trainer" : match.name_ai;
    Say(fmt::format("{}: {} against {}", Title, data != nullptr && data->User && data->User->Base.NickName
                                                         ? *data->User->Base.NickName
                                                         : std::string("the player"),
                    bot));
    // Each ultimate cast on this client, with the skill object it asked for.
    engine::Handle<TrainingDriver> self(this);
    // Each skill object a unit's skill made on this client, and what each hero's attack script
    // itself made for its ultimate (the script named before the card).
    GetWorld().Slot<UltimateCasts>().OnCast = [self](const CharacterStats& caster, const std::string& path) {
        // The callback stays in the World's slot and can be called after this driver is gone; the
        // handle then gives null and the cast goes unreported. Capturing `this` alone would leave
        // a dangling pointer.
        TrainingDriver* driver = self.Get();
        if (driver == nullptr) return;
        driver->Say(fmt::format("{} {} skill: {} {}", driver->MatchClock(), caster.MyTeam, driver->CardLabel(caster), path));
    };
    GetWorld().Slot<hero::ScriptUltimates>().OnMade = [self](const CharacterStats& caster, const std::string& script,
                                                           const std::string& path) {
        TrainingDriver* driver = self.Get();
        if (driver == nullptr) return;
        driver->Say(fmt::format("{} {} ultimate: {} {} {}", driver->MatchClock(), caster.MyTeam, script,
                                driver->CardLabel(caster), path));
    };
}

std::string TrainingDriver::MatchClock() const {
    const gerenciar_jogo1* playing = gerenciar_jogo1::GamePlay(GetWorld());
    return Clock(playing != nullptr ? playing->timeStartLoad : 0.0f);
}

std::string TrainingDriver::CardLabel(const CharacterStats& stats) const {
    std::string card = std::to_string(stats.IDHero);
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr) {
        if (auto base = data->GetCardBase(stats.IDHero); base && base->name) {
            card = data->TranslateText(*base->name) + " (card " + card + ")";
        }
    }
    return card;
}

// Runs each frame of the battle and reports only what differs from the remembered state, which it
// updates at once so that nothing is told twice. The order matters: falls are noted before crowns,
// and crowns before the pictures that wait for them; the result comes last because it ends the
// phase.
void TrainingDriver::Observe(gerenciar_jogo1& match) {
    engine::World& world = GetWorld();
    const std::string clock = Clock(match.timeStartLoad);
    // Units that came into the battle.
    for (auto* stats : world.FindComponents<CharacterStats>()) {
        auto* ai = stats->GetComponent<AICard>();
        if (ai == nullptr || ai->isDrag || ai->isTower) continue;
        const std::string& name = stats->GetEntity().Name();
        const bool player = name.rfind("Player_", 0) == 0;
        if (!player && name.rfind("Enemy_", 0) != 0) continue;
        // Units are told apart by entity name. The insertion has to come after the tests above: a
        // card still being dragged is skipped without being remembered, and so gets its line once
        // it is put down.
        if (!seen_.insert(name).second) continue;
        const std::string card = CardLabel(*stats);
        // Where the card was put down (the unit may have walked a step since); a client that
        // only follows the master knows where the unit stands.
        auto* control = stats->GetComponent<CharacterControl>();
        auto* view = stats->GetComponent<engine::realtime::RoomView>();
        const bool simulated = control != nullptr && view != nullptr && view->IsMine();
        const glm::vec3 at = simulated ? control->PosSpawn : stats->GetTransform().Position();
        if (ai->isHeroesTower) {
            Say(fmt::format("{} {} king-tower hero: {}", clock, player ? "Player" : "Enemy", card));
            continue;
        }
        // Counts the cards of both sides. Towers and king-tower heroes have left the loop before
        // this point.
        ++cardsPlayed_;
        Say(fmt::format("{} {} plays {} at ({:.1f}, {:.1f})", clock, player ? "Player" : "Enemy", card, at.x, at.z));
    }
    // Ultimates sent: where they were aimed.
    for (auto* stats : world.FindComponents<CharacterStats>()) {
        // The name enters the set only once the flag is up, and it stays there, so a unit adds one
        // line and one to the count even if the flag rises again later.
        if (!stats->bActivedSkill || !ultimates_.insert(stats->GetEntity().Name()).second) continue;
        const std::string& name = stats->GetEntity().Name();
        auto* control = stats->GetComponent<CharacterControl>();
        const glm::vec3 at = control != nullptr && control->skillControl ? control->skillControl->AimPoint()
                                                                         : stats->GetTransform().Position();
        ++ultimatesCast_;
        // The cast itself has its own line, with the object it made.
        Say(fmt::format("{} {} aims the ultimate of card {} at ({:.1f}, {:.1f})", clock,
                        name.rfind("Player_", 0) == 0 ? "Player" : "Enemy", stats->IDHero, at.x, at.z));
    }
    // Towers, crowns, elixir.
    for (std::size_t i = 0; i < towers_.size(); ++i) {
        if (towers_[i] == match.block[i]) continue;
        towers_[i] = match.block[i];
        // Changes of state are remembered, but only a change to 2 is reported as a fall. A tower
        // that goes from 1 to 0 and later to 2 gives one line.
        if (match.block[i] != 2) continue;
        Say(fmt::format("{} tower fallen: {}", clock, kTowerNames[i]));
        ++towersFallen_;
        pictures_.push_back(fmt::format("{:02d}-{}", towersFallen_, kTowerFiles[i]));
        picturesDue_ = world.GetTime().Seconds() + 0.5f;
    }
    if (match.Realscore_playerBlueTeam != crownsPlayer_ || match.Realscore_PlayerRedTeam != crownsEnemy_) {
        crownsPlayer_ = match.Realscore_playerBlueTeam;
        crownsEnemy_ = match.Realscore_PlayerRedTeam;
        Say(fmt::format("{} crowns: Player {} - Enemy {}", clock, crownsPlayer_, crownsEnemy_));
    }
    // A fallen tower's crown is counted a moment after the fall: its picture waits for it.
    if (!pictures_.empty() &&
        (crownsPlayer_ + crownsEnemy_ >= towersFallen_ || world.GetTime().Seconds() >= picturesDue_)) {
        // Pictures are released together, with the same caption, when the crowns add up to the
        // falls or half a second after the latest fall. With two towers down and crowns at 1-0
        // they wait; 1-1 frees both. The number in the name is the order of falling, such as
        // "02-enemy-king".
        for (const auto& name : pictures_) {
            if (OnMoment) OnMoment(name, Caption(match));
        }
        pictures_.clear();
    }
    if (match.EndSequencesStarted == 0 && match.timeStartLoad >= 60.0f * static_cast<float>(minutesReported_ + 1)) {
        // At most one minute is reported per frame, labelled with the whole minute and not the
        // frame's clock. If the clock jumps from 0:59 to 2:03, this frame says 1:00 and the next
        // 2:00, both with the elixir of their own frame.
        ++minutesReported_;
        Say(fmt::format("{} elixir {:.1f}", Clock(60.0f * static_cast<float>(minutesReported_)), match.elixir));
    }
    // The end sequence has shown the result once it has run to the scoreboard.
    if (match.EndSequencesStarted > 0 && match.EndGameStart > 0.0f) {
        // Values other than 1 and 2 count as a draw.
        winner_ = match.WinTeam == 1 ? "Player" : match.WinTeam == 2 ? "Enemy" : "draw";
        Say(fmt::format("{} result: {} (crowns Player {} - Enemy {})", clock,
                        winner_ == "draw" ? std::string("a draw") : winner_ + " wins", match.Realscore_playerBlueTeam,
                        match.Realscore_PlayerRedTeam));
        Say(fmt::format("winner: {}", winner_));
        if (OnMoment) OnMoment(fmt::format("{:02d}-end", towersFallen_ + 1), Caption(match));
        finished_ = true;
        // Done makes Update return at once, so the result is reported a single time.
        phase_ = Phase::Done;
    }
}

void TrainingDriver::Autoplay(gerenciar_jogo1& match) {
    engine::World& world = GetWorld();
    const float now = world.GetTime().Seconds();
    // Pumped before the tests below, since a drag already queued must go on in the frames where no
    // new one may be chosen.
    input_.Pump(world);
    MainController* controller = MainController::instance(world);
    // A new drag is queued only when the last one is played out and the controller holds no card;
    // otherwise two touches would mix.
    if (!input_.Done() || now < nextTry_ || controller == nullptr || controller->IsDrag()) return;
    if (match.WinTeam != 0 || match.EndSequencesStarted > 0 || !match.telacartas ||
        !match.telacartas->ActiveInHierarchy()) {
        return;
    }
    // Set before the search, so an attempt that finds nothing also waits half a second. After a
    // skill the drag lasts 0.7 seconds, so there the unfinished queue holds the next attempt back
    // longer than this does.
    nextTry_ = now + 0.5f;
    if (AutoplaySkill()) return;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    // The card that has waited longest in the hand once the elixir pays for it; until it has
    // waited kPatienceSeconds another card the elixir pays for, after which the elixir is kept for
    // it: every card of the deck comes to be played, the dear ones too.
    const std::array<gerenciar_jogo1::ObjectRef, 4> slots{match.card1, match.card2, match.card3, match.card4};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A slot's wait starts again when its card number changes. This is looked at only on
        // attempts, so a new card's wait begins at the first attempt that sees it.
        if (handCards_[i] == match.card_int[i]) continue;
        handCards_[i] = match.card_int[i];
        handSince_[i] = now;
    }
    std::optional<std::size_t> oldest;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::Entity* slot = slots[i].Get();
        if (!data->GetCardBase(match.card_int[i]) || slot == nullptr ||
            slot->GetComponent<engine::ui::RectTransform>() == nullptr) {
            continue;
        }
        // The strict comparison gives ties to the lower slot: on the first attempt newly seen
        // cards share one time, and the first usable slot wins.
        if (!oldest || handSince_[i] < handSince_[*oldest]) oldest = i;
    }
    if (!oldest) return;
    // Repeats the slot tests because it is also asked about slots the search above passed over.
    // Having just enough is enough: 4.0 elixir pays for a cost of 4, 3.9 does not.
    auto pays = [&](std::size_t i) {
        auto base = data->GetCardBase(match.card_int[i]);
        return base && slots[i] && slots[i]->GetComponent<engine::ui::RectTransform>() != nullptr &&
               match.elixir >= static_cast<float>(base->timeRequest);
    };
    std::optional<std::size_t> chosen;
    if (pays(*oldest)) {
        chosen = oldest;
    } else if (now - handSince_[*oldest] < kPatienceSeconds) {
        // With an oldest card costing 6 and 4 elixir at hand, a card costing 3 may go first during
        // the first 15 seconds. After that nothing is chosen here until the elixir reaches 6.
        for (std::size_t i = 0; i < slots.size() && !chosen; ++i) {
            if (pays(i)) chosen = i;
        }
    }
    if (!chosen) return;
    {
        const std::size_t i = *chosen;
        auto* rect = slots[i]->GetComponent<engine::ui::RectTransform>();
        engine::Camera* camera = engine::Camera::Main(world);
        if (camera == nullptr) return;
        const auto points = DropPoints();
        // The counter moves only when a drag is really queued, so the lanes alternate from card to
        // card: x is -4, then 4, then -4. For the "Enemy" side the first point, (-4, 0, -5),
        // becomes (4, 0, 5).
        glm::vec3 target = points[static_cast<std::size_t>(lane_++) % points.size()];
        // The other side's half is the mirror of the player's.
        if (data->MyTeam && *data->MyTeam == "Enemy") target = {-target.x, target.y, -target.z};
        const glm::vec3 screen = camera->WorldToScreenPoint(target);
        auto steps = engine::ScriptedInput::Drag(now, rect->ScreenRect().Center(), {screen.x, screen.y}, 0.3f);
        // The finger rests on the spot a moment before it lets go, so the card lands there.
        steps.back().At += 0.1f;
        input_.Add(steps);
        // Replaces the shorter wait set above. The drag itself takes 0.4 of this second.
        nextTry_ = now + 1.0f;
        return;
    }
}

bool TrainingDriver::AutoplaySkill() {
    engine::World& world = GetWorld();
    engine::Camera* camera = engine::Camera::Main(world);
    DataManager* data = DataManager::Instance(world);
    if (camera == nullptr || data == nullptr || !data->MyTeam) return false;
    for (auto* stats : world.FindComponents<CharacterStats>()) {
        // Units without a skill icon drop out here: a null at either lookup leaves `rect` null,
        // which the test below skips.
        engine::Entity* icon = stats->skillIconGo ? stats->skillIconGo->Find("Icon") : nullptr;
        auto* rect = icon != nullptr ? icon->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (rect == nullptr || !icon->ActiveInHierarchy() || !stats->CheckMana()) continue;
        // A hero whose release found nothing to cast with is not pressed again at once.
        const float now = world.GetTime().Seconds();
        // The press is what counts, whether or not a cast followed: an icon pressed at 40.0 is
        // left alone until 45.0, while other heroes' icons may still be pressed.
        if (auto pressed = pressedAt_.find(stats->GetEntity().Name()); pressed != pressedAt_.end() && now < pressed->second + kPressAgainSeconds) {
            continue;
        }
        engine::Entity* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (auto* other : world.FindComponents<CharacterStats>()) {
            auto* ai = other->GetComponent<AICard>();
            // Heroes only: a tower's archer stands above the ground the aim is taken on.
            if (other->MyTeam == *data->MyTeam || ai == nullptr || !ai->StartAI || ai->isDrag || ai->isTower) continue;
            const float d = glm::distance(other->GetTransform().Position(), stats->GetTransform().Position());
            if (d < best) {
                best = d;
                nearest = &other->GetEntity();
            }
        }
        // Gives up altogether instead of trying the next hero: which units count as foes does not
        // depend on the hero asking, so if this one has none, no other has.
        if (nearest == nullptr) return false;
        // Here the search does go on, since another hero's skill may be of a kind that can be cast
        // now.
        if (!CanCast(*stats, *nearest)) continue;
        pressedAt_[stats->GetEntity().Name()] = now;
        const glm::vec3 screen = camera->WorldToScreenPoint(nearest->GetTransform().Position());
        auto steps = engine::ScriptedInput::Drag(now, rect->ScreenRect().Center(), {screen.x, screen.y}, 0.6f);
        steps.back().At += 0.1f;
        input_.Add(steps);
        world.GetLog().Info("training: the skill icon of '{}' aimed at '{}'", stats->GetEntity().Name(),
                            nearest->Name());
        // One icon per call, so the queue holds a single drag.
        return true;
    }
    return false;
}

bool TrainingDriver::CanCast(const CharacterStats& stats, const engine::Entity& nearest) const {
    const auto* control = stats.GetComponent<CharacterControl>();
    // A stunned hero is turned down whatever its skill aims at, and so is one without a control.
    if (control == nullptr || control->IsStun()) return false;
    switch (stats.Targetdes2) {
        case targetDes::_Ally: return false;  // its release casts nothing
        case targetDes::_MySelf:
        case targetDes::Floor:
        case targetDes::Front: return true;
        case targetDes::_Enemy: break;
    }
    // An enemy skill is aimed with the indicator; without a marker the release looks for a foe
    // within the skill's radius of the icon, over the hero.
    const auto* indicator = dynamic_cast<const controlindector*>(control->skillControl.Get());
    // The cast gives null both when there is no skill control and when it is of another kind;
    // either way there is nothing to aim with.
    if (indicator == nullptr) return false;
    // With a marker the distance is not looked at.
    if (indicator->SkillTarget) return true;
    // Testing the nearest foe is sufficient: if it is out of reach, those farther away are too. A
    // foe exactly at the radius counts as within it.
    return glm::distance(nearest.GetTransform().Position(), stats.GetTransform().Position()) <= stats.RangerSkill;
}

}  // namespace training
