#pragma once

#include "model/records/BattleReplay.h"
#include "model/records/UserGameKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <glm/vec3.hpp>

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Entity;
class World;
}  // namespace engine

// The battle scene's deployment controller: its network view carries the spawn, clock-sync and
// challenge-draft remote calls; it holds the match clock split for replays and creates every
// networked unit on the room's master.
class MainController : public engine::Component {
public:
    using UserGameKV = Zentrik::Common::GameLogic::UserGameKV;

    MainController() = default;

    // The World's deployment controller, or null.
    static MainController* instance();
    static MainController* instance(engine::World& world);

    // Scene data.
    engine::Handle<engine::Entity> CanvasRoot, Player_Towers, Enemy_Towers;

    // The match clock split, written each frame by the match manager.
    float Minutes = 0.0f, Seconds = 0.0f, Milisecond = 0.0f;
    Zentrik::Common::Ptr<UserGameKV> myUser;

    void Awake() override;
    void Start() override;
    const engine::CallTable* Callables() const override;

    // Remote-call targets of the challenge draft, forwarded to the draft screen.
    void SetCardUser(std::int32_t idUser, std::int32_t idCard, std::int32_t IDUserSend);
    void SendListCard(const std::string& strcontentInit);
    engine::Handle<engine::Entity> ChallengeScript;

    // Remote-call target: the master's match clock.
    void SyncTimeGamePlay(float timeCD);

    // Spawning on the master: creates "Heroes/" + resource as a room object named after the team's
    // counter, with the unit data (team, resource, counter + 1, owner), and advances the counter.
    // The room layer brings the object back on its pump; the unit then gets its name, team, owner
    // and spawn point, and `rotation`. Returns the object's view id; 0 when refused (logged), also
    // on a client that is not the master.
    std::int32_t SpawnPlayer(std::int32_t idUserOwner, const std::string& nameResoure, const glm::vec3& pos);
    std::int32_t SpawnEnemy(std::int32_t idUserOwner, const std::string& nameResoure, const glm::vec3& pos);
    std::int32_t Spawn(const std::string& team, std::int32_t idUserOwner, const std::string& nameResoure,
                       const glm::vec3& pos, const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The remote calls "SpawnPlayer" and "SpawnEnemy": a request of another participant is carried
    // out only for a unit template, its own team and the user id it announced (refusals logged).
    std::int32_t RemoteSpawnPlayer(std::int32_t idUserOwner, const std::string& nameResoure, const glm::vec3& pos);
    std::int32_t RemoteSpawnEnemy(std::int32_t idUserOwner, const std::string& nameResoure, const glm::vec3& pos);
    // A drop of a client that is not the master: the remote call to the master.
    void ClientSpawnPlayer(std::int32_t idUser, const std::string& nameResoure, const glm::vec3& pos);
    void ClientSpawnEnemy(std::int32_t idUser, const std::string& nameResoure, const glm::vec3& pos);
    // Units created but not yet back from the room layer.
    std::size_t PendingSpawns() const { return pending_.size(); }

    void Update() override;

    // ---- replay playback ----
    // Plays, in list order, every step of DataManager::BattleReplay that is due at the clock split
    // above (its minute and second equal the clock's, the clock's sixths not past its own) and not
    // yet played, and marks each played. Runs every frame in replay mode. A "delete" removes only a
    // battle unit or a tower of Player_Towers / Enemy_Towers, and a "spawn" only creates a unit
    // template at a finite point; any other step is marked played and logged.
    void PlayReplay();

    // ---- the card drag ----
    // Starts the drag of the card `type` ("p1_hero" + id) of hand slot `indexSlotSelect`: a local,
    // inert preview follows the pointer over the ground with a label of the card's name and level.
    void SpawnBuilding(const std::string& type, int indexSlotSelect);
    // Moves the preview to the ground point under the pointer and its label over it.
    void MovementUpdate();
    // The release of the pointer: a drop, or a cancel over the card panel.
    void soltar();
    void CancelSelect();
    // The drop: refused over a forbidden area, else the spawn request and the card's payment.
    void PutObject_mouseup();
    bool IsDrag() const { return static_cast<bool>(building); }
    // Ends a drag without a drop (a scroll of the screen).
    void DestroyCurrentBuilding();

    // Drag state: the preview and its label, the card and its slot, the ground point.
    engine::Handle<engine::Entity> building, InfoSpawn;
    std::string ObjSelect, _errorText;
    int IndexSlotSelect = 0;
    glm::vec3 PosFloor{0.0f};
    bool isSpawned = false;
    // Set while the pointer is over a forbidden area; one flag, not a count.
    bool isWrongplace = false;
    // Set while the pointer is over the card panel.
    bool OverCardUI = false;
    // The dragged card ignores the areas.
    bool BoQuaOverlap = false;
    // 2 while dragging, 1 from 0.1 s after a drop.
    int checando = 0;
    // How many drags were started.
    int DragRequests = 0;

private:
    // The pointer's hover over the forbidden areas while a preview exists: enter and exit go to
    // the areas' handlers as the pointer's ray over the field meets them.
    void UpdateAreaHover();
    engine::Sequence AfterDrop();
    // A spawn of a card (not of a king-tower hero): what a replay's "spawn" step carries.
    std::int32_t SpawnStep(const std::string& team, std::int32_t idUserOwner, const std::string& nameResoure,
                           const glm::vec3& pos);
    // The spawns of a replay that one frame plays; further ones of that frame are dropped.
    static constexpr int kMaxReplaySpawnsPerFrame = 64;
    bool SenderMayAsk(const std::string& team, std::int32_t idUserOwner, const std::string& nameResoure,
                      const glm::vec3& pos);
    // The elixir cost of a unit's card in the card list of a participant; nullopt when it has none.
    std::optional<float> CardCostOf(std::int32_t idUser, const std::string& nameResoure) const;
    std::vector<engine::Handle<engine::Entity>> hovered_;

    struct PendingSpawn {
        std::int32_t ViewId;
        std::string Name;
        std::string Team;
        std::int32_t Owner;
        glm::vec3 Position;
        glm::quat Rotation;
    };
    void FinishSpawns();
    void PlayReplayStep(Zentrik::Common::GameLogic::BaseReplay& step);
    void ReplayDelete(const std::string& name);
    std::vector<PendingSpawn> pending_;
};

// While no card is dragged (`checando` 1) it keeps the tag of its `hero` object "Player".
class sumonartag : public engine::Component {
public:
    sumonartag() = default;
    sumonartag(const sumonartag&) = default;
    engine::Handle<engine::Entity> hero;
    void Update() override;
};

// The point of the ground plane (normal up, through the origin) under the pointer, when the
// pointer's ray meets it.
std::optional<glm::vec3> GroundUnderPointer(engine::World& world);
