/*
 * Plays one side of a match as a bot. Start sets the first delay and launches PlayLoop, which on
 * each turn sleeps, picks a card, checks its price and a short lock list, pays and asks
 * MainController to spawn the unit where SpawnPoint says. Meanwhile Update refills the elixir that
 * PlayLoop spends. The loop and SpawnPoint share local1, which has to be rolled before the point
 * is asked for.
 */
#include "battle/deploy/gerenciar_mobs.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/match/MainController.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/CharacterStats.h"
#include "model/state/DataManager.h"
#include "model/state/Helper.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {
struct BotElixirPool {
    float Value = 5.0f;
};
}  // namespace

// The pool belongs to the world, not to the component: bots in one world spend from the same
// value, and the Start of any of them sets it back to 5.
float& gerenciar_mobs::elixir2(engine::World& world) { return world.Slot<BotElixirPool>().Value; }

namespace {

// A tower that was destroyed and one that was merely deactivated both count as fallen.
bool Standing(const gerenciar_mobs::ObjectRef& tower) { return tower && tower->ActiveInHierarchy(); }

// Without an owner or a team this is empty, and the comparisons with kTeamEnemy below then treat
// the bot as the player's side.
std::string TeamOf(const gerenciar_mobs& bot) { return bot.UserOwner ? bot.UserOwner->Base.Team.value_or("") : ""; }

}  // namespace

void gerenciar_mobs::OnCopied(const engine::CopyMap& map) {
    // The points are children of the template, so a copy has to be led to its own. The towers are
    // not mapped: they belong to the scene, and Start looks up those that are unset.
    for (auto* arrays : {&spawn, &spawnP}) {
        for (auto& points : *arrays) {
            for (auto& point : points) point = map.Map(point);
        }
    }
    vitor = map.Map(vitor);
}

void gerenciar_mobs::BuildTemplate(engine::Entity& root) {
    auto& bot = root.AddComponent<gerenciar_mobs>();
    engine::World& world = root.GetWorld();
    // Array 1 behind the first tower, 2 behind the second, 3 across the half, 4 before the king.
    const float zs[4] = {8.0f, 8.0f, 7.0f, 11.0f};
    const float x0[4] = {-8.0f, 1.0f, -8.0f, -3.5f};
    const float step[4] = {1.0f, 1.0f, 2.2f, 1.0f};
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;  // "Enemy" plays on the far half
        auto& arrays = side == 0 ? bot.spawn : bot.spawnP;
        for (int a = 0; a < 4; ++a) {
            for (int i = 0; i < 8; ++i) {
                auto& point = world.CreateEntity((side == 0 ? "spawn" : "spawnP") + std::to_string(a + 1) + "_" +
                                                     std::to_string(i),
                                                 &root.GetTransform());
                // Negating both x and z turns the layout half round the root. For the third array
                // and i = 7, x is -8 + 2.2 * 7 = 7.4, so spawn3_7 lies at (7.4, 0, 7) and
                // spawnP3_7 at (-7.4, 0, -7).
                point.GetTransform().SetLocalPosition(
                    {sign * (x0[a] + step[a] * static_cast<float>(i)), 0.0f, sign * zs[a]});
                arrays[static_cast<std::size_t>(a)].emplace_back(&point);
            }
        }
    }
    root.SetActive(false);
}

void gerenciar_mobs::Start() {
    engine::World& world = GetWorld();
    vitoric = engine::Preferences::Of(world).GetInt("victory");
    // The upper bound is exclusive, as the index draws below rely on, so the first delay is 5, 10,
    // 15 or 20 seconds. Each of these is long enough for the first turn to choose among the
    // strongest cards.
    tempo = 5.0f * static_cast<float>(engine::Random::Range(1, 5));
    elixir2(world) = 5.0f;
    regenerador = world.GetTime().Seconds();
    // The scene's side towers, when the scene set none.
    auto find = [&](ObjectRef& ref, const char* name) {
        if (!ref) ref = world.Find(name);
    };
    find(torre1, "enemyLeftArcher");
    find(torre2, "enemyRightArcher");
    find(torre1P, "PlayerLeftArcher");
    find(torre2P, "PlayerRightArcher");
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->bTestSkill) {
        playing_ = true;
        StartSequence("PlayLoop", PlayLoop());
    }
}

void gerenciar_mobs::Update() {
    engine::World& world = GetWorld();
    if (auto* label = vitor ? vitor->GetComponent<engine::ui::Label>() : nullptr) label->SetText(std::to_string(vitoric));
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    const float rate = match != nullptr ? match->AddValueMana : 0.0f;
    manaSkill = std::min(manaSkill + world.GetTime().DeltaTime() * rate, 1.0f);
    const float now = world.GetTime().Seconds();
    // One step at most per 0.1 seconds, and a long frame is not made up for. At 0.025 a step,
    // going from 5 to 10 takes 200 steps, at least 20 seconds; with less than a minute on the
    // match clock the step doubles.
    if (now - regenerador > 0.1f) {
        float& pool = elixir2(world);
        if (pool < 10.0f) pool += match != nullptr && match->minutes < 1 ? 0.05f : 0.025f;
        // Needed after the test above, since a pool just under 10 can step past it.
        pool = std::min(pool, 10.0f);
        regenerador = now;
    }
}

glm::vec3 gerenciar_mobs::GetEnemyPosition() const {
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
    if (match == nullptr) return glm::vec3(0.0f);
    const std::string team = TeamOf(*this);
    std::vector<glm::vec3> others;
    for (const auto& unit : match->AllRoleInBattle) {
        auto* stats = unit ? unit->GetComponent<CharacterStats>() : nullptr;
        if (stats != nullptr && stats->MyTeam != team) others.push_back(unit->GetTransform().Position());
    }
    // The zero vector stands for "nobody found", and SpawnPoint tests for exactly that.
    if (others.empty()) return glm::vec3(0.0f);
    return others[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
}

std::vector<std::shared_ptr<gerenciar_mobs::UserRoleKV>> gerenciar_mobs::FindCardStrongest() const {
    auto sorted = listCard;
    // Strength here means the highest TimeRequest. The sort works on a copy, so listCard keeps its
    // shuffled order, and being stable it leaves equally priced cards in that order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->Attrib.TimeRequest > b->Attrib.TimeRequest; });
    return sorted;
}

glm::vec3 gerenciar_mobs::SpawnPoint(std::int32_t cardId) const {
    const bool enemy = TeamOf(*this) == kTeamEnemy;
    const bool first = Standing(enemy ? torre1 : torre1P), second = Standing(enemy ? torre2 : torre2P);
    // Just the first tower standing gives 0, just the second 1, both 2, neither 3. An enemy bot
    // whose first tower has fallen, with local1 at 4, thus uses spawn[1][4], at local x = 1 + 4 =
    // 5.
    const int array = first && !second ? 0 : !first && second ? 1 : first && second ? 2 : 3;
    const auto& points = (enemy ? spawn : spawnP)[static_cast<std::size_t>(array)];
    glm::vec3 at(0.0f);
    if (local1 >= 0 && static_cast<std::size_t>(local1) < points.size() && points[static_cast<std::size_t>(local1)]) {
        at = points[static_cast<std::size_t>(local1)]->GetTransform().Position();
    }
    // This card lands on a randomly chosen unit of the other side, and uses the normal point when
    // there is none.
    if (cardId == 21) {
        // A unit of the other side at the zero point counts as none, as the search reports it.
        const glm::vec3 target = GetEnemyPosition();
        if (target != glm::vec3(0.0f)) at = target;
    }
    return at;
}

engine::Sequence gerenciar_mobs::PlayLoop() {
    engine::World& world = GetWorld();
    engine::Log& log = world.GetLog();
    for (;;) {
        // Read afresh each turn, so whatever the previous turn left in tempo sets this delay; the
        // branches that set 1 are quick retries.
        co_await engine::Seconds{tempo};
        // Makes a card wait out two other plays. After A, B and C the list holds three ids, A is
        // dropped on the next wake, and A may be the fourth card played.
        if (waitList.size() > 2) waitList.erase(waitList.begin());
        gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
        // A pause ends the sequence just as a win does, instead of skipping a turn; playing_
        // records that it has stopped.
        if (match == nullptr || match->WinTeam != 0 || match->PauseGamePlay) {
            playing_ = false;
            co_return;
        }
        if (firstStep_) {
            // The hand is gathered once, on the first turn. If it comes out empty, the loop goes
            // on in turns of one second without playing.
            firstStep_ = false;
            listCard.clear();
            if (UserOwner && UserOwner->UserRoles) {
                for (const auto& role : *UserOwner->UserRoles) {
                    if (role && role->Base.Slot >= 1 && role->Base.Slot <= 8) listCard.push_back(role);
                }
            }
            Helper::Shuffle(listCard);
            log.Info("load list card AI {}", listCard.size());
        }
        local1 = engine::Random::Range(0, 8);
        if (listCard.empty()) {
            tempo = 1.0f;
            continue;
        }
        std::shared_ptr<UserRoleKV> card = listCard[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(listCard.size())))];
        // tempo still holds the delay that just ended. After 5 seconds or more the card comes from
        // the three strongest, or fewer if the hand is smaller; after a shorter wait or a retry
        // the random pick stands.
        if (tempo >= 5.0f) {
            auto strongest = FindCardStrongest();
            const int top = std::min<int>(3, static_cast<int>(strongest.size()));
            card = strongest[static_cast<std::size_t>(engine::Random::Range(0, top))];
            log.Info("card manh nhat {} elixir {} ", card->Base.RoleId, card->Attrib.TimeRequest);
        }
        const std::int32_t id = card->Base.RoleId;
        DataManager* data = DataManager::Instance(GetWorld());
        auto record = data != nullptr ? data->GetCardBase(id) : nullptr;
        const bool locked = std::find(waitList.begin(), waitList.end(), id) != waitList.end();
        // Rolled as 1 to 10 seconds before the checks, so a card that gets played keeps this delay
        // while each refusal below replaces it with 1.
        tempo = static_cast<float>(engine::Random::Range(1, 11));
        if (record == nullptr) {
            log.Error("bot: card {} is not in the card database", id);
            tempo = 1.0f;
            continue;
        }
        // The price comes from the card database, whereas the ranking used the owner's own card
        // attributes.
        const float price = static_cast<float>(record->timeRequest);
        if (price > elixir2(world) || locked) {
            tempo = 1.0f;
            continue;
        }
        waitList.push_back(id);
        elixir2(world) -= price;
        const std::string resource = "p1_hero" + std::to_string(id);
        const glm::vec3 at = SpawnPoint(id);
        MainController* controller = MainController::instance(world);
        const std::int32_t owner = UserOwner ? UserOwner->Id() : 0;
        if (controller != nullptr) {
            if (TeamOf(*this) == kTeamEnemy) {
                controller->SpawnEnemy(owner, resource, at);
            } else {
                controller->SpawnPlayer(owner, resource, at);
            }
        }
    }
}
