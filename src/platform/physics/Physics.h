#pragma once

#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// Bit i selects objects on layer i.
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;

// Whether a query reports trigger colliders too.
enum class TriggerQuery { Collide, Ignore };

struct RaycastHit {
    Collider* Hit = nullptr;
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    float Distance = 0.0f;
};

// A contact between two solid colliders, as one side sees it: the other collider and its body.
struct Collision {
    Collider* Other = nullptr;
    Rigidbody* OtherBody = nullptr;
    // A point between the two shapes where they touch.
    glm::vec3 Point{0.0f};
    // The other body's velocity less this one's.
    glm::vec3 RelativeVelocity{0.0f};
};

// What a component implements to hear of contacts. The callbacks reach every component that
// implements them on the collider's object and on the object of its rigid body, also components
// that are disabled (they may enable themselves in answer). They run in the fixed step.
class ContactHandler {
public:
    virtual ~ContactHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

// Names of the 32 layers. The first ones are named as the engine names them ("Default",
// "TransparentFX", "Ignore Raycast", "Water", "UI"); scenes name the others.
class PhysicsLayers {
public:
    PhysicsLayers();
    // Names layer `layer` (0 to 31); false when out of range.
    bool Define(int layer, std::string name);
    // -1 for a name no layer has.
    int NameToLayer(std::string_view name) const;
    // "" for a layer without a name or out of range.
    const std::string& LayerToName(int layer) const;
    // The mask of the named layers; unknown names add nothing.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, 32> names_;
};

// One World's physics: its colliders and rigid bodies, the queries over them and the fixed step
// that moves bodies and reports contacts. Colliders are kept in a uniform grid, so that a query
// costs what lies near it and a frame of queries by every unit stays linear in the number of
// units. The grid takes the colliders' places once per frame (at the first query, or by the fixed
// step) and again after colliders come or go; a collider moved later in the frame is found at its
// new place from the next frame, or after SyncTransforms. Between those the grid is kept: only a
// collider that left its cells is moved to its new ones, and the grid is built anew when colliders
// come or go or it outgrows its table.
class PhysicsScene {
public:
    // The World's physics is its service (World::Service<PhysicsScene>()): it steps in the frame's
    // physics slot, once per fixed step.
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    glm::vec3 Gravity{0.0f, -9.81f, 0.0f};
    PhysicsLayers& Layers() { return layers_; }
    const PhysicsLayers& Layers() const { return layers_; }
    // Side of the grid's cells in world units (at least 0.1); rebuilds the grid.
    void SetCellSize(float size);

    // Colliders that overlap the sphere, on layers of the mask, in creation order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask = AllLayers,
                                         TriggerQuery triggers = TriggerQuery::Collide);
    // The nearest collider the ray enters within `maxDistance` (of equally near ones, the older).
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = AllLayers, TriggerQuery triggers = TriggerQuery::Collide);
    // Every collider the ray enters within `maxDistance`, in creation order.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       LayerMask mask = AllLayers, TriggerQuery triggers = TriggerQuery::Collide);
    // Takes every collider's current place now.
    void SyncTransforms();

    // One fixed step of `dt`: bodies move, then contacts begin, go on and end. The World runs it.
    void FixedStep(float dt);

    // Narrow tests made by the queries since the World began (for the benchmarks).
    long ShapeTests() const { return shapeTests_; }

private:
    friend class Collider;
    friend class Rigidbody;

    struct Entry {
        Collider* Owner;
        Rigidbody* Body;
        WorldShape Shape;
        Bounds Box;
        LayerMask LayerBit;
        bool Trigger;
    };
    struct Cell {
        int X, Y, Z;
        int Entry;
        int Next;
    };
    struct Contact {
        long A, B;  // creation orders, A < B
        bool Trigger;
        Handle<Collider> First, Second;
        glm::vec3 Point;
    };
    enum class Phase { Enter, Stay, Exit };

    long NextOrder() { return ++nextOrder_; }
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    void EnsureSynced();
    // Takes every collider's place: in the kept grid when it can, else by BuildGrid.
    void Rebuild();
    void BuildGrid();
    // The collider as the grid holds it; false when it stands at no finite point.
    bool PlaceEntry(Collider& c, Entry& out) const;
    // Updates the kept grid to the colliders' places; false when the entries no longer match the
    // collider list (one became or stopped being placeable) or the table must grow.
    bool RefreshGrid();
    // Puts entry `e` in the cells of ranges_[e] (or in big_), or takes it out of them.
    void ListEntry(int e);
    void UnlistEntry(int e);
    int CellHash(int x, int y, int z) const;
    // Visits each entry whose cells meet the box once; returns the entries visited in creation order.
    void Gather(const Bounds& box, std::vector<int>& out);
    bool Passes(const Entry& e, LayerMask mask, TriggerQuery triggers) const;
    std::vector<Contact> FindContacts();
    void Deliver(const Contact& contact, Phase phase);
    void DeliverTo(Collider& self, Collider& other, Phase phase, bool trigger, const glm::vec3& point);

    World* world_ = nullptr;
    PhysicsLayers layers_;
    float cellSize_ = 2.0f;
    long nextOrder_ = 0;
    std::vector<Collider*> colliders_;  // enabled, in creation order
    std::vector<Rigidbody*> bodies_;    // enabled, in creation order
    bool dirty_ = true;
    long syncedFrame_ = -1;

    std::vector<Entry> entries_;
    std::vector<int> big_;  // entries that span too many cells to list
    std::vector<std::array<int, 6>> ranges_;  // each entry's cells
    std::vector<Cell> cells_;
    int freeCells_ = -1;  // cells_ no entry uses, linked by Next
    std::size_t listed_ = 0;  // how many cells the entries not in big_ fill
    std::vector<int> heads_;
    std::vector<unsigned> stamps_;
    unsigned stamp_ = 0;
    Bounds extent_;

    std::vector<Contact> contacts_;  // touching after the last fixed step, by (A, B)
    long shapeTests_ = 0;
};

}  // namespace engine
