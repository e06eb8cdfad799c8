#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <vector>

namespace engine {
class Entity;
class Transform;
}  // namespace engine

namespace HX {

// Reuse of objects made from one template: widgets that come and go often are handed out from and
// returned to a pool instead of being made and destroyed. One pool for the whole run; it survives
// scene loads with its idle instances.
class HXObjectPool : public engine::Component {
public:
    struct PoolItem {
        int size = 0;
        engine::Handle<engine::Entity> prefab;
    };

    HXObjectPool() = default;
    HXObjectPool(const HXObjectPool&) = delete;

    std::vector<PoolItem> Pools;  // set in the scene: pools made when it wakes

    // The pool: the stored one, else one found in the scene, else a new "ObjectPool" object that
    // survives scene loads.
    static HXObjectPool& instance();
    static HXObjectPool& instance(engine::World& world);

    void Awake() override;

    static void CreateStartupPools();
    static void CreatePool(engine::Entity* prefab, int initialPoolSize);
    static engine::Entity* Spawn(engine::Entity& prefab, engine::Transform* parent, const glm::vec3& position,
                                 const glm::quat& rotation);
    static engine::Entity* Spawn(engine::Entity& prefab, const glm::vec3& position, const glm::quat& rotation) {
        return Spawn(prefab, nullptr, position, rotation);
    }
    static engine::Entity* Spawn(engine::Entity& prefab, engine::Transform* parent) {
        return Spawn(prefab, parent, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }
    static engine::Entity* Spawn(engine::Entity& prefab, const glm::vec3& position) {
        return Spawn(prefab, nullptr, position, glm::quat(1, 0, 0, 0));
    }
    static engine::Entity* Spawn(engine::Entity& prefab) { return Spawn(prefab, nullptr, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)); }
    // An object handed out by the pool goes back to its idle list; any other is destroyed.
    static void Unspawn(engine::Entity& obj);
    static void Unspawn(engine::Entity& obj, engine::Entity& prefab);

    bool HasPool(const engine::Entity& prefab) const { return pooledObjects.count(&prefab) != 0; }
    std::size_t IdleCount(const engine::Entity& prefab) const;
    bool IsSpawned(const engine::Entity& obj) const { return spawnedObjects.count(&obj) != 0; }

private:
    struct Spawned {
        engine::Handle<engine::Entity> object;
        engine::Entity* prefab = nullptr;
    };
    std::map<const engine::Entity*, std::vector<engine::Handle<engine::Entity>>> pooledObjects;
    std::map<const engine::Entity*, Spawned> spawnedObjects;
};

}  // namespace HX
