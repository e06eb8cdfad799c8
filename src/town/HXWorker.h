#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class Animation;
struct AnimationClip;
class Transform;
}  // namespace engine

namespace HX {

class Building;
class HXAStar;
class HXWorkerManager;

enum class HXWorketState { None = 0, Idle = 1, Move = 2, Work = 3 };

// One builder worker: wanders between random free path tiles, pauses now and then, walks to a
// building under upgrade and works there until the upgrade is over. It hops over walls. Moves by
// the engine's frame time, not the town clock.
class HXWorker : public engine::Component {
public:
    // Searches one route request may make before the worker gives up and idles.
    static constexpr int MaxPathAttempts = 8;

    HXWorker() = default;
    HXWorker(const HXWorker& other)
        : Component(other),
          rotateSpeed(other.rotateSpeed),
          moveSpeed(other.moveSpeed),
          anim(other.anim),
          aniIdle(other.aniIdle),
          aniMove(other.aniMove),
          aniWork(other.aniWork) {}

    engine::Handle<HXWorkerManager> Manager;
    engine::Handle<HXAStar> AStar;
    std::vector<glm::vec3> subPath;
    int subPathID = 0;
    engine::Handle<engine::Transform> tr;
    HXWorketState state = HXWorketState::Idle;
    glm::vec3 vDir{0.0f};
    float rotateSpeed = 5.0f;
    float moveSpeed = 2.0f;
    glm::vec3 posByPath{0.0f};
    bool MovePathRecalc = false;
    glm::vec2 MoveTargetTile{0.0f};
    engine::Handle<Building> WorkBuilding;
    bool WorkInitialized = false;
    float IdlePeriod = 0.0f;
    bool bJumped = false;
    float JumpAge = 0.0f, JumpHeight = 0.0f;
    engine::Handle<engine::Animation> anim;
    std::shared_ptr<const engine::AnimationClip> aniIdle, aniMove, aniWork;

    void OnCopied(const engine::CopyMap& map) override;
    void Start() override;
    void Update() override;

    void Init(HXWorkerManager& _Manager, int x, int z);
    void SetPosition(int x, int z);
    void SetWork(Building* building);
    bool HasWork() const;

    // A route to a random free tile; on success the worker moves.
    bool GetPathSub();
    // GetPathSub until it finds a route of two points or more, at most MaxPathAttempts times;
    // failing that the worker idles and asks again when its idle period runs out.
    void GetPath();
    // A new route to MoveTargetTile, from the first free tile at or above the worker's tile in
    // its column.
    void GetPathRecalc();
    void Move(float fMoveDistance);
    void MoveEnd();
    void SetState(HXWorketState newState);

private:
    void Play(const std::shared_ptr<const engine::AnimationClip>& clip);
    void WorkOver();
    void Hop(float frameTime);
};

}  // namespace HX
