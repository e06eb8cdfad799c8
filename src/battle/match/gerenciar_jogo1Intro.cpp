// The intro of a battle and the king-tower heroes it creates on the master.
#include "battle/match/KingCommandTarget.h"
#include "battle/match/MainController.h"
#include "battle/match/gerenciar_jogo1.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <limits>
#include "platform/realtime/RoomClient.h"

namespace {

// Plays the battle intro and handles the king heroes. parte1, parte2 and parte3 form a chain in
// which each part waits, starts the next and then changes the screen; parte2 also starts CardShow,
// which slides the hand in card by card. In parte3 the master creates one king hero per side
// through the controller. During play HandleKingTouch lets the player select their own king and
// send it to attack or move, keeping the selection in bIsKingSelect and HeroesKingSelect.
void Play(const gerenciar_jogo1::ObjectRef& object, std::string_view state) {
    if (auto* anim = object ? object->GetComponent<engine::Animator>() : nullptr) anim->Play(state);
}

using Zentrik::Common::GameLogic::UserGameKV;

// The resource of a participant's king card (deck slot 9), or empty without one.
std::string KingResource(const UserGameKV& user) {
    if (!user.UserRoles) return {};
    for (const auto& role : *user.UserRoles) {
        // The first role in slot 9 decides: role id 12 gives "p1_hero12".
        if (role && role->Base.Slot == 9) return "p1_hero" + std::to_string(role->Base.RoleId);
    }
    return {};
}

}  // namespace

engine::Sequence gerenciar_jogo1::parte1() {
    co_await engine::Seconds{2.0f};
    // The next part is started before this one's own changes, but it begins with a wait of two
    // seconds, so its changes still come after these.
    StartSequence(parte2());
    Show(nomearena, false);
    Play(IntroTittle_enemy, "SlideIn");
    Play(IntroTittle_user, "SlideIn");
    Show(fight, true);
    Show(boom, true);
    Show(veio, false);
}

engine::Sequence gerenciar_jogo1::parte2() {
    co_await engine::Seconds{2.0f};
    StartSequence(parte3());
    Play(IntroTittle_enemy, "SlideOut");
    Play(IntroTittle_user, "SlideOut");
    Show(telanegra, false);
    Play(infouser, "pessoal");
    Play(telascore, "infolado");
    Show(telacartas, true);
    DataManager* data = DataManager::Instance(GetWorld());
    // A replay has no hand to play from, so the panel is hidden again; CardShow still runs and
    // keeps its counter.
    if (data != nullptr && data->ReplayMode) Show(telacartas, false);
    StartSequence(CardShow());
}

engine::Sequence gerenciar_jogo1::CardShow() {
    GetWorld().GetLog().Info("card show");
    co_await engine::Seconds{0.2f};
    Play(SlotPicture(indexCardShow + 1), "SlideIn");
    ++indexCardShow;
    // The sequence restarts itself. indexCardShow goes from 0 to 4, so slots 1 to 4 slide in about
    // 0.2 seconds apart, and the run that raises it to 4 is the last. Nothing here sets it back to
    // 0.
    if (indexCardShow <= 3) StartSequence(CardShow());
}

void gerenciar_jogo1::SpawnKingHeroes() {
    engine::World& world = GetWorld();
    DataManager* data = DataManager::Instance(GetWorld());
    MainController* controller = MainController::instance(world);
    if (data == nullptr || !data->mListPlayerinBattle || controller == nullptr) return;
    const auto& list = *data->mListPlayerinBattle;
    if (list.empty() || !list[0]) return;
    std::shared_ptr<UserGameKV> red;
    // With two participants the second is red whatever its team says. In larger battles the first
    // entry of team "Enemy" is taken, and red stays null if there is none.
    if (list.size() == 2) {
        red = list[1];
    } else {
        for (const auto& entry : list) {
            if (entry && entry->Base.Team && *entry->Base.Team == "Enemy") {
                red = entry;
                break;
            }
        }
    }
    auto spawn = [&](const std::shared_ptr<UserGameKV>& user, const char* team, const ObjectRef& point) {
        if (!user || !point) return;
        std::string resource = KingResource(*user);
        if (resource.empty()) {
            // No king card: that side plays without its king-tower hero.
            world.GetLog().Warning("intro: participant {} has no king card", user->Id());
            return;
        }
        const engine::Transform& at = point->GetTransform();
        // The hero is created under its participant's id, which HandleKingTouch later compares as
        // the owner.
        controller->Spawn(team, user->Id(), resource, at.Position(), at.Rotation());
    };
    // Blue is created before red is checked, so a missing red participant doesn't cost the blue
    // side its hero.
    spawn(list[0], "Player", TowerPlayerSpawn);
    if (red == nullptr) {
        world.GetLog().Warning("intro: no participant of team Enemy for the red king-tower hero");
        return;
    }
    spawn(red, "Enemy", TowerEnemySpawn);
}

engine::Sequence gerenciar_jogo1::parte3() {
    // Every client plays the intro; without this test each of them would create its own pair of
    // heroes.
    if (engine::realtime::RoomClient::Of(GetWorld()).IsMasterClient()) SpawnKingHeroes();
    co_await engine::Seconds{0.5f};
    Play(b1, "ca");
    Play(b2, "ce");
    Play(b3, "ci");
    Play(b4, "co");
    Show(fight, false);
    co_await engine::Seconds{1.5f};
    if (auto* anim = AnimBridge ? AnimBridge->GetComponent<engine::Animator>() : nullptr) anim->SetEnabled(true);
}

namespace {

// Moves the marker to the point and, given an entity, parents it there so that it follows the
// unit. With a null entity the marker keeps the parent it had.
void ShowAt(const gerenciar_jogo1::ObjectRef& marker, const glm::vec3& point, engine::Entity* attachTo) {
    if (!marker) return;
    marker->SetActive(true);
    marker->GetTransform().SetPosition(point);
    if (attachTo != nullptr) marker->GetTransform().SetParent(&attachTo->GetTransform());
}

}  // namespace

// One press can do two things: give an order to the king already selected, and then select a king.
// The order comes first, so a press that selects a king doesn't also command it with the same
// touch.
void gerenciar_jogo1::HandleKingTouch() {
    engine::World& world = GetWorld();
    engine::Input& input = world.GetInput();
    if (!input.PointerPressedThisFrame(0)) return;
    engine::Log& log = world.GetLog();
    log.Info("Mouse is down");
    engine::Camera* camera = engine::Camera::Main(world);
    if (camera == nullptr) return;
    const engine::Ray ray = camera->ScreenPointToRay(input.PointerPosition(0));
    auto& physics = world.Service<engine::PhysicsScene>();
    const std::string ownTeam = OwnTeam();
    if (bIsKingSelect) {
        if (auto hit = physics.Raycast(ray.Origin, ray.Direction)) {
            engine::Entity& object = hit->Hit->GetEntity();
            auto* unit = object.GetComponent<KingCommandTarget>();
            auto* hero = HeroesKingSelect ? HeroesKingSelect->GetComponent<KingCommandTarget>() : nullptr;
            // A unit of another team is attacked, and ground is a move target. A unit of the own
            // team matches neither branch unless it is tagged "Ground", so it gives no order.
            if (unit != nullptr && unit->UnitTeam() != ownTeam) {
                log.Info("Sele enemy");
                // Without a selected hero no order goes out, though the marker still appears.
                if (hero != nullptr) hero->OrderAttack(object);
                ShowAt(EffectSel, object.GetTransform().Position(), &object);
                Show(EffectMovePoint, false);
            } else if (object.CompareTag("Ground")) {
                Show(EffectSel, false);
                if (hero != nullptr) hero->OrderMoveTo(hit->Point);
                ShowAt(EffectMovePoint, hit->Point, nullptr);
            }
        }
    }
    // This second ray is limited to the two king layers, so objects on other layers in front of a
    // king don't block its selection.
    const engine::LayerMask kings = physics.Layers().GetMask({"KingTower", "char"});
    if (auto hit = physics.Raycast(ray.Origin, ray.Direction, std::numeric_limits<float>::infinity(), kings)) {
        engine::Entity& object = hit->Hit->GetEntity();
        auto* unit = object.GetComponent<KingCommandTarget>();
        DataManager* data = DataManager::Instance(GetWorld());
        const std::int32_t me = data != nullptr && data->User ? data->User->Id() : 0;
        // The owner has to match as well as the team, so a teammate's king can't be selected. The
        // tag need only contain "rei".
        if (object.Tag().find("rei") != std::string::npos && unit != nullptr && unit->UnitTeam() == ownTeam &&
            unit->UnitOwnerId() == me) {
            log.Info("Sele king");
            ShowAt(EffectSelKing, object.GetTransform().Position(), &object);
            bIsKingSelect = true;
            HeroesKingSelect = &object;
            Show(todaarea, true);
        }
    }
    log.Info("Mouse is down");
}
