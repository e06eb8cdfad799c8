#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Entity;
class NavAgent;
class World;
}  // namespace engine

// Standalone placement and movement prototypes that sit beside the deployment controller; no other
// component calls them.

// Placement on a grid of cells over the ground object it sits on (which has a renderer and a
// collider): markers follow the pointer's cell, a press places a copy on a free cell.
class gerenciar_drag : public engine::Component {
public:
    engine::Handle<engine::Entity> prefabPlacementObject, prefabOK, prefabFail;
    float grid = 2.0f;
    // usedSpace[column][row]: 0 free, 1 used.
    std::vector<std::vector<int>> usedSpace;
    engine::Handle<engine::Entity> placementObject, areaObject;
    bool mouseClick = false;
    glm::vec3 lastPos{0.0f};

    struct Cell {
        int Column = 0, Row = 0;
        glm::vec3 Centre{0.0f};
    };
    // The cell under the hit point `p`, for a ground at `origin` whose bounds are `size`.
    static Cell CellAt(const glm::vec3& size, const glm::vec3& origin, const glm::vec3& p, float grid);

    void Start() override;
    void Update() override;

private:
    void DestroyMarkers();
    glm::vec3 halfSize_{0.0f};
};

// Building placement on a square field centred on the origin.
class enemycontroller : public engine::Component {
public:
    std::string _errorText;
    bool isOverlap = false, isSpawned = false, isPlaced = false, isReplaced = false, isWrongplace = false;
    int Width = 100, Height = 100;
    engine::Handle<engine::Entity> building, movingGO;
    glm::vec3 oldPos{0.0f};

    static constexpr const char* OutsideText = "Warning! You cannot place building outside the grass";
    static constexpr const char* OverlapText = "Warning! Overlapping with another Object.";

    // Whether an object at `p` of scale `s` lies outside a field of `width` by `height`.
    static bool Outside(const glm::vec3& p, const glm::vec3& s, int width, int height);

    void Update() override;
    void SpawnBuilding(const std::string& type);
    void DestroyCurrentBuilding();
    // The release of the pointer.
    void soltar();

private:
    engine::Sequence ClearPlaced();
};

// Reads the pointer's ground point and the movement axes each frame, and uses neither.
class GameController : public engine::Component {
public:
    std::optional<glm::vec3> GroundPoint;
    float Horizontal = 0.0f, Vertical = 0.0f;
    void Update() override;
};

// Click to move: the agent walks to the pressed point, and the path's status is printed.
class TroopAI : public engine::Component {
public:
    engine::Handle<engine::NavAgent> Agent;
    glm::vec3 Des{0.0f};
    void Start() override;
    void Update() override;
};

// Holds the device preference "FirstTime" and the scene's two scroll handlers.
class UIController1 : public engine::Component {
public:
    static UIController1* instance(engine::World& world);
    void Awake() override;
    void EnableScrollUI();
    void DisableScrollUI();
    // How often the tutorial wait ran to its end.
    int TutorialWaits = 0;

private:
    engine::Sequence TurnOffTutorial();
};

