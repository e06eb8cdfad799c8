/*
 * Moves a builder by a small state machine: Update counts down Idle, walks in Move and stands
 * still in Work and None. None is the wait after a route request, until the manager calls GetPath
 * to search and start the walk. Given a building, Update first plans a route to its tile, Move
 * walks it and MoveEnd turns the arrival into Work until the upgrade ends. posByPath is the
 * position along the route; the transform follows it, with the height added by Hop.
 */
#include "town/HXWorker.h"

#include "platform/anim/Animation.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "town/Building.h"
#include "town/HXGround.h"
#include "town/HXWorkerManager.h"
#include "kit/HXAStar.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace HX {

void HXWorker::OnCopied(const engine::CopyMap& map) { anim = map.Map(anim); }

void HXWorker::Init(HXWorkerManager& _Manager, int x, int z) {
    Manager = &_Manager;
    AStar = _Manager.AStar;
    vDir = {0.0f, 0.0f, 1.0f};
    // SetPosition reads AStar, so it must come after the grid is set; without a grid it does
    // nothing.
    SetPosition(x, z);
}

void HXWorker::SetPosition(int x, int z) {
    auto* astar = AStar.Get();
    if (astar == nullptr) return;
    // posByPath must change with the transform: Move and Hop write the transform from posByPath,
    // so a transform moved alone would jump back on the next step.
    posByPath = astar->GetTilePos(x, z);
    GetTransform().SetLocalPosition(posByPath);
}

void HXWorker::SetWork(Building* building) {
    WorkBuilding = building;
    WorkInitialized = false;
}

// The state counts too: when the building is destroyed during the work its handle goes empty, and
// the worker stays busy until Update has run WorkOver.
bool HXWorker::HasWork() const { return WorkBuilding || state == HXWorketState::Work; }

void HXWorker::Start() {
    tr = &GetTransform();
    // A failed search needs no handling here: the state is still Idle with a period of 0, so the
    // first Update that takes time off it requests a route.
    GetPathSub();
}

bool HXWorker::GetPathSub() {
    auto* astar = AStar.Get();
    if (astar == nullptr) return false;
    // With no free tile there is no goal: a failed search.
    AStarTile* goal = astar->FindEmpty(-1, -1);
    if (goal == nullptr) return false;
    MoveTargetTile = {static_cast<float>(goal->x), static_cast<float>(goal->y)};
    AStarTile* start = astar->GetTile(GetTransform().LocalPosition());
    if (astar->PathFind(start, goal)) {
        subPath = astar->Path;
        subPathID = 0;
        SetState(HXWorketState::Move);
        return true;
    }
    return false;
}

void HXWorker::GetPath() {
    // Only a route found now counts: an old route left from before would leave the worker
    // waiting for a request nobody makes.
    for (int attempt = 0; attempt < MaxPathAttempts; ++attempt) {
        if (GetPathSub() && subPath.size() >= 2) return;
    }
    // Walled in, or standing on a blocked tile: no route leaves here now. Try again later.
    GetWorld().GetLog().Warning("{}: no route found in {} attempts", GetEntity().Name(), MaxPathAttempts);
    // Idle rather than None, because None waits for a request already queued, while Idle queues
    // one itself after 3 to 10 seconds.
    SetState(HXWorketState::Idle);
}

void HXWorker::GetPathRecalc() {
    subPath.clear();
    subPathID = 0;
    auto* astar = AStar.Get();
    AStarTile* start = astar != nullptr ? astar->GetTile(GetTransform().LocalPosition()) : nullptr;
    AStarTile* free = nullptr;
    // Scans the worker's own column for type 0, starting at its own row: at row 7, with 7 and 8
    // blocked, it takes row 9. Without a start tile the loop does not run and free stays null.
    for (int row = start != nullptr ? start->y : 0; start != nullptr && row < astar->height; ++row) {
        AStarTile* t = astar->TileAt(start->x, row);
        if (t->type == 0) {
            free = t;
            break;
        }
    }
    if (free == nullptr) {
        // Nothing free up the column: no route to walk. Ask for a fresh one.
        GetWorld().GetLog().Warning("{}: no free tile to recalculate the route from", GetEntity().Name());
        if (auto* manager = Manager.Get()) manager->RequestPath(*this);
        SetState(HXWorketState::None);
        return;
    }
    // The free tile goes in first, so a worker caught on a blocked tile walks straight off it
    // before following the found route.
    subPath.push_back(astar->GetTilePos(free->x, free->y));
    AStarTile* goal = astar->TileAt(static_cast<int>(MoveTargetTile.x), static_cast<int>(MoveTargetTile.y));
    if (goal != nullptr && astar->PathFind(free, goal)) {
        subPath.insert(subPath.end(), astar->Path.begin(), astar->Path.end());
        SetState(HXWorketState::Move);
    }
}

void HXWorker::SetState(HXWorketState newState) {
    state = newState;
    switch (state) {
        case HXWorketState::Work: Play(aniWork); break;
        case HXWorketState::Move: Play(aniMove); break;
        case HXWorketState::Idle:
            Play(aniIdle);
            IdlePeriod = engine::Random::Of(GetWorld()).Range(3.0f, 10.0f);
            break;
        case HXWorketState::None: break;
    }
}

void HXWorker::Play(const std::shared_ptr<const engine::AnimationClip>& clip) {
    if (auto* player = anim.Get(); player != nullptr && clip) player->Play(clip->Name);
}

void HXWorker::Update() {
    float dt = GetWorld().GetTime().DeltaTime();
    if (WorkBuilding || state == HXWorketState::Work) {
        Building* building = WorkBuilding.Get();
        if (building == nullptr) {
            // The building is gone (deleted while the worker worked there): the work is over.
            WorkOver();
            return;
        }
        // The first frame on a job only plans the route. Whether the upgrade still runs is checked
        // from the next frame on.
        if (!WorkInitialized) {
            if (auto* ground = HXGround::instance(GetWorld())) {
                if (AStarTile* tile = ground->GetBuidingAStarTile(*building)) {
                    MoveTargetTile = {static_cast<float>(tile->x), static_cast<float>(tile->y)};
                }
            }
            GetPathRecalc();
            WorkInitialized = true;
        } else if (!building->InUpgrade || building->UpgradeCompleted) {
            WorkOver();
            return;
        }
    }
    switch (state) {
        case HXWorketState::Move: Move(dt * moveSpeed); break;
        case HXWorketState::Idle:
            IdlePeriod -= dt;
            if (IdlePeriod < 0.0f) {
                if (auto* manager = Manager.Get()) manager->RequestPath(*this);
                state = HXWorketState::None;
            }
            break;
        case HXWorketState::Work:
        case HXWorketState::None: break;
    }
}

void HXWorker::WorkOver() {
    GetWorld().GetLog().Info("Work Completed");
    // HasWork looks at both the handle and the state, so the worker is free for another job only
    // once both are cleared.
    WorkBuilding.Reset();
    if (auto* manager = Manager.Get()) manager->RequestPath(*this);
    SetState(HXWorketState::None);
}

void HXWorker::Move(float fMoveDistance) {
    auto* astar = AStar.Get();
    if (astar == nullptr) return;
    if (MovePathRecalc) {
        MovePathRecalc = false;
        for (std::size_t i = static_cast<std::size_t>(std::max(0, subPathID)); i < subPath.size(); ++i) {
            AStarTile* t = astar->GetTile(subPath[i]);
            if (t != nullptr && t->type != 0) {
                GetPathRecalc();
                return;
            }
        }
    }
    if (subPathID < 0 || static_cast<std::size_t>(subPathID) >= subPath.size()) {
        // Nothing left to walk: ask for a new route rather than read past the route.
        if (auto* manager = Manager.Get()) manager->RequestPath(*this);
        SetState(HXWorketState::None);
        return;
    }
    float frameTime = GetWorld().GetTime().DeltaTime();
    auto& transform = GetTransform();
    // Spends the frame's distance point by point, so a long frame cannot overshoot a corner: with
    // 0.2 to go and the next point 0.05 away, the worker takes that point and has 0.15 left for
    // the one after.
    while (fMoveDistance > 0.001f) {
        glm::vec3 target = subPath[static_cast<std::size_t>(subPathID)];
        glm::vec3 offset = target - posByPath;
        float d = glm::length(offset);
        float step = fMoveDistance;
        bool last = false;
        if (fMoveDistance > d) {
            step = d;
            ++subPathID;
            last = static_cast<std::size_t>(subPathID) >= subPath.size();
        }
        // A point the worker already stands on has no direction; the zero vector avoids a division
        // by zero and skips the turn below.
        glm::vec3 dir = d > 1e-6f ? offset / d : glm::vec3(0.0f);
        fMoveDistance -= step;
        if (glm::length(dir) > 0.01f) {
            transform.SetRotation(glm::slerp(transform.Rotation(), engine::rotation::LookRotation(dir),
                                             std::clamp(rotateSpeed * frameTime, 0.0f, 1.0f)));
            posByPath += dir * step;
            transform.SetLocalPosition(posByPath);
        }
        Hop(frameTime);
        if (last) {
            MoveEnd();
            return;
        }
    }
}

void HXWorker::Hop(float frameTime) {
    auto& transform = GetTransform();
    if (!bJumped) {
        auto* ground = HXGround::instance(GetWorld());
        if (ground == nullptr) return;
        glm::vec2 cell = ground->GetTilePos(transform.Position(), {1.0f, 1.0f});
        Building* under = ground->GetBuilding(static_cast<int>(cell.x), static_cast<int>(cell.y));
        if (under == nullptr || under->Type != 2) return;
        bJumped = true;
        JumpAge = 0.0f;
        JumpHeight = 0.0f;
    }
    transform.SetLocalPosition({posByPath.x, JumpHeight, posByPath.z});
    JumpAge += frameTime;
    // Up 4 units a second for half a second, then down again: a peak near 2 and back to 0 after
    // about one second, when a new hop may begin if a wall is still below.
    JumpHeight = std::max(0.0f, JumpHeight + frameTime * (JumpAge < 0.5f ? 4.0f : -4.0f));
    if (JumpAge > 1.0f) bJumped = false;
}

void HXWorker::MoveEnd() {
    if (WorkBuilding) {
        SetState(HXWorketState::Work);
        return;
    }
    // Draws of 0, 1 and 2 pause, so about three walks in ten end in a rest.
    if (engine::Random::Of(GetWorld()).Range(0, 10) < 3) {
        SetState(HXWorketState::Idle);
    } else {
        if (auto* manager = Manager.Get()) manager->RequestPath(*this);
        SetState(HXWorketState::None);
    }
}

}  // namespace HX
