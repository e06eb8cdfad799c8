// Towers, crowns and the scoreboard of the match manager.
#include "battle/match/MainController.h"
#include "battle/match/controledetorre.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/presentation/Presentation.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"

// Gives a usable team name in every case: without a DataManager, or with MyTeam unset or empty,
// the client counts as "Player". Crown and SpawnTowerKilled compare against this result to tell
// own from other.
std::string gerenciar_jogo1::OwnTeam() const {
    DataManager* data = DataManager::Instance(GetWorld());
    return data != nullptr && data->MyTeam && !data->MyTeam->empty() ? *data->MyTeam : std::string("Player");
}

// Polls the six tower models and treats one as fallen when its model is active in the hierarchy
// while its block entry is 1. Each newly fallen tower starts one Crown sequence and one icon.
void gerenciar_jogo1::DetectFallenTowers() {
    struct Tower {
        ObjectRef gerenciar_jogo1::*Model;
        bool Player;  // a tower of team "Player"
        bool King;
    };
    // The row number is also the index into block, so reordering rows or inserting one would pair
    // a tower with another tower's state.
    static constexpr Tower towers[] = {
        {&gerenciar_jogo1::dest1a, true, false},  {&gerenciar_jogo1::dest1b, true, false},
        {&gerenciar_jogo1::dest1rei, true, true}, {&gerenciar_jogo1::dest2a, false, false},
        {&gerenciar_jogo1::dest2b, false, false}, {&gerenciar_jogo1::dest2rei, false, true},
    };
    if (RoomLost) return;
    for (std::size_t i = 0; i < std::size(towers); ++i) {
        const Tower& t = towers[i];
        const ObjectRef& model = this->*(t.Model);
        if (block[i] != 1 || !model || !model->ActiveInHierarchy()) continue;
        // Moving the entry from 1 to 2 makes the fall count once. The model can stay active, so
        // without this every later call would score the same tower again.
        block[i] = 2;
        PosSpawnTower = model->GetTransform().Position();
        // A fallen king takes its team's two side entities with it. They are only destroyed here;
        // no crown is started for them.
        if (t.King) {
            for (const ObjectRef& side : t.Player ? std::array{PlayerLeft, PlayerRight} : std::array{EnemyLeft, EnemyRight}) {
                if (side) GetWorld().Destroy(*side);
            }
        }
        // The crown goes to the side that did not lose the tower: a fallen "Player" tower runs
        // soma_enemy or soma_enemy_rei.
        if (t.Player) {
            StartSequence(t.King ? soma_enemy_rei() : soma_enemy());
        } else {
            StartSequence(t.King ? soma_player_rei() : soma_player());
        }
        // Without a controller the canvas stays empty. SpawnTowerKilled then skips the custom
        // slide start but still shows the icon.
        ObjectRef canvas;
        if (MainController* controller = MainController::instance(GetWorld())) canvas = controller->CanvasRoot;
        SpawnTowerKilled(t.Player ? "Player" : "Enemy", PosSpawnTower, canvas);
    }
}

engine::Sequence gerenciar_jogo1::soma_enemy() { return Crown(false, false); }
engine::Sequence gerenciar_jogo1::soma_enemy_rei() { return Crown(false, true); }
engine::Sequence gerenciar_jogo1::soma_player() { return Crown(true, false); }
engine::Sequence gerenciar_jogo1::soma_player_rei() { return Crown(true, true); }

engine::Sequence gerenciar_jogo1::Crown(bool crowningPlayer, bool king) {
    engine::Log& log = GetWorld().GetLog();
    if (crowningPlayer) {
        log.Info(king ? "soma_player_rei" : "soma_player");
        log.Info(king ? "player team kill tower main enemy team" : "Player team kill tower enemy team");
    } else {
        log.Info(king ? "enemy team kill tower main player team" : "Enemy team kill tower player team");
    }
    if (ShakeCamera* shake = ShakeCamera::OfMainCamera(GetWorld())) shake->Play(1.0f, 0.2f);
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && (data->PlayPvP || data->FriendlyMode) && data->NetControl) {
        // Every client reports every fallen tower.
        data->NetControl->SendDestroyTower(king ? 1 : 0, crowningPlayer ? "Enemy" : "Player", king ? ganhouvitoria : 0);
    }
    co_await engine::Seconds{0.1f};
    const std::string crowning = crowningPlayer ? "Player" : "Enemy";
    // Two pairs of counters are kept. The Realscore pair follows the fixed teams, the score pair
    // is seen from this client. If OwnTeam is "Enemy" and a "Player" tower falls,
    // Realscore_PlayerRedTeam and score_playerBlueTeam both go up by one.
    if (crowningPlayer) {
        ++Realscore_playerBlueTeam;
    } else {
        ++Realscore_PlayerRedTeam;
    }
    if (crowning == OwnTeam()) {
        ++score_playerBlueTeam;
    } else {
        ++score_PlayerRedTeam;
    }
    // A side tower ends the match only while extra is 1. The value 3 marks the end sequence as
    // started, so a second side tower falling later finds 3 and only scores.
    if (!king) {
        StartSequence(desavisar());
        if (extra == 1) {
            extra = 3;
            StartEndSequence();
        }
        co_return;
    }
    // The end sequence runs once: a king tower that falls after the match ended still counts.
    if (extra != 3) {
        // Set before the end sequence starts. If both kings fall within the same 0.1 second wait,
        // the first Crown to resume claims the ending and the other sees 3.
        extra = 3;
        StartEndSequence();
    }
    if (crowningPlayer && OwnTeam() == "Player") {
        log.Info(" + victory ");
        log.Info(" + count Tower skill ");
        StartSequence(desavisar());
    }
}

// Scales the viewport point to the canvas size, then shifts it so that the pivot is the origin.
// With size 800 x 600, pivot (0.5, 0.5) and viewport (0.75, 0.5) the result is (600, 300) - (400,
// 300) = (200, 0). A missing RectTransform or Camera gives (0, 0).
glm::vec2 gerenciar_jogo1::WorldToCanvasPosition(engine::Entity& canvas, engine::Entity& camera,
                                                 const glm::vec3& position) {
    auto* rect = canvas.GetComponent<engine::ui::RectTransform>();
    auto* cam = camera.GetComponent<engine::Camera>();
    if (rect == nullptr || cam == nullptr) return glm::vec2(0.0f);
    glm::vec3 viewport = cam->WorldToViewportPoint(position);
    glm::vec2 size = rect->SizeDelta();
    return glm::vec2(viewport.x, viewport.y) * size - size * rect->Pivot();
}

// Shows the next icon of TowerDestroyIcon for a fallen tower; towerteam is the team that lost it.
// Icons are used up in order through IndexTowerDestroy, one per fall.
void gerenciar_jogo1::SpawnTowerKilled(const std::string& towerteam, const glm::vec3& posStart, ObjectRef parentUI) {
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    if (IndexTowerDestroy < 0 || static_cast<std::size_t>(IndexTowerDestroy) >= TowerDestroyIcon.size()) {
        GetWorld().GetLog().Warning("SpawnTowerKilled: no tower icon {} left", IndexTowerDestroy);
        return;
    }
    ObjectRef icon = TowerDestroyIcon[static_cast<std::size_t>(IndexTowerDestroy)];
    if (!icon) return;
    const bool own = towerteam == OwnTeam();
    auto* slide = icon->GetComponent<engine::ui::PanelSlide>();
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    // The custom start has to be set before MoveIn below, so that the slide begins where the tower
    // stood on screen.
    if (slide != nullptr && parentUI && camera != nullptr) {
        slide->SetCustomStart(WorldToCanvasPosition(*parentUI, camera->GetEntity(), posStart));
    }
    const ObjectRef& target = own ? TowerPointEnemy : TowerPointPlayer;
    if (auto* rect = icon->GetComponent<engine::ui::RectTransform>(); rect != nullptr && target) {
        glm::vec3 local = target->GetTransform().LocalPosition();
        rect->SetAnchoredPosition({local.x, local.y});
    }
    icon->SetActive(true);
    if (auto* anim = icon->GetComponent<engine::Animator>()) anim->Play(own ? "AnimRedTOwer" : "AnimBlueTower");
    if (slide != nullptr) slide->MoveIn();
    // HideIcon holds its own copy of the handle, so moving the index on does not change which icon
    // is hidden 1.2 seconds later.
    StartSequence(HideIcon(icon));
    ++IndexTowerDestroy;
}

engine::Sequence gerenciar_jogo1::HideIcon(ObjectRef icon) {
    co_await engine::Seconds{1.2f};
    Show(icon, false);
}

// Reveals the red crowns one per half second by starting itself again, then hands over to
// placar1b. With a red score of 2 it shows coroa1la, then coroa2la, then moves on. With 0 it shows
// nothing and still moves on.
engine::Sequence gerenciar_jogo1::placar1a() {
    co_await engine::Seconds{0.5f};
    ++countTowerScoreRed;
    const ObjectRef crowns[] = {coroa1la, coroa2la, coroa3la};
    // The range 1 to 3 protects the array index when the score is above 3. The comparison with the
    // score covers the first pass at score 0, where the count is already 1.
    if (countTowerScoreRed >= 1 && countTowerScoreRed <= 3 && countTowerScoreRed <= score_PlayerRedTeam) {
        Show(crowns[countTowerScoreRed - 1], true);
    }
    if (countTowerScoreRed < score_PlayerRedTeam) {
        StartSequence(placar1a());
    } else {
        StartSequence(placar1b());
    }
}

engine::Sequence gerenciar_jogo1::placar1b() {
    co_await engine::Seconds{0.5f};
    ++countTowerScoreBlue;
    const ObjectRef crowns[] = {coroa1ve, coroa2ve, coroa3ve};
    if (countTowerScoreBlue >= 1 && countTowerScoreBlue <= 3 && countTowerScoreBlue <= score_playerBlueTeam) {
        Show(crowns[countTowerScoreBlue - 1], true);
    }
    // Returning here leaves the steps below to the last pass, so the reward panel is requested
    // once, after the final blue crown. In training mode the sequence ends without it.
    if (countTowerScoreBlue < score_playerBlueTeam) {
        StartSequence(placar1b());
        co_return;
    }
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->TranningMode) co_return;
    co_await engine::Seconds{0.5f};
    Show(RewardShowPanel, true);
}

engine::Sequence gerenciar_jogo1::placar2b() {
    co_await engine::Seconds{0.5f};
    Show(coroa2ve, true);
}

engine::Sequence gerenciar_jogo1::placar3b() {
    co_await engine::Seconds{0.5f};
    Show(coroa3ve, true);
}
