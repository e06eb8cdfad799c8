/*
 * Keeps idle copies per template and hands them out before making new ones. CreatePool registers a
 * template and fills its idle list, Spawn moves an instance from that list to the spawned record,
 * and Unspawn moves it back. The static calls work on the pool that instance() resolves for the
 * current world, so Awake stores itself there before making the startup pools.
 */
#include "kit/HXObjectPool.h"

#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"

namespace HX {

HXObjectPool& HXObjectPool::instance(engine::World& world) {
    if (auto* stored = engine::WorldInstance<HXObjectPool>::Of(world)) return *stored;
    HXObjectPool* pool = world.FindComponent<HXObjectPool>();
    if (pool == nullptr) {
        auto& holder = world.CreateEntity("ObjectPool");
        world.DontDestroyOnLoad(holder);
        pool = &holder.AddComponent<HXObjectPool>();
    }
    engine::WorldInstance<HXObjectPool>::Set(*pool);
    return *pool;
}
HXObjectPool& HXObjectPool::instance() { return instance(engine::World::Current()); }

void HXObjectPool::Awake() {
    engine::WorldInstance<HXObjectPool>::Set(*this);
    CreateStartupPools();
}

void HXObjectPool::CreateStartupPools() {
    auto& pool = instance();
    // A copy is walked, so a change to Pools while templates are being instantiated cannot
    // invalidate the loop.
    auto items = pool.Pools;
    for (auto& item : items) CreatePool(item.prefab.Get(), item.size);
}

void HXObjectPool::CreatePool(engine::Entity* prefab, int initialPoolSize) {
    if (prefab == nullptr) return;
    auto& pool = instance();
    // A template is registered once; a later call with a larger size adds nothing.
    if (pool.pooledObjects.count(prefab) != 0) return;
    // The entry is made even for size 0, which is what lets Spawn record this template's
    // instances.
    auto& list = pool.pooledObjects[prefab];
    if (initialPoolSize < 1) return;
    // The copies start switched off: the template is off while they are made.
    bool active = prefab->ActiveSelf();
    prefab->SetActive(false);
    auto& world = engine::World::Current();
    while (static_cast<int>(list.size()) < initialPoolSize) {
        engine::Entity* copy = world.Instantiate(*prefab, &pool.GetTransform());
        if (copy == nullptr) break;
        list.emplace_back(copy);
    }
    prefab->SetActive(active);
}

engine::Entity* HXObjectPool::Spawn(engine::Entity& prefab, engine::Transform* parent, const glm::vec3& position,
                                    const glm::quat& rotation) {
    auto& pool = instance();
    auto& world = engine::World::Current();
    auto place = [&](engine::Entity& obj) {
        auto& tr = obj.GetTransform();
        tr.SetParent(parent, false);
        tr.SetLocalPosition(position);
        tr.SetLocalRotation(rotation);
    };
    auto found = pool.pooledObjects.find(&prefab);
    // Without a pool the instance is not recorded, so the one-argument Unspawn will destroy it.
    if (found == pool.pooledObjects.end()) {
        engine::Entity* obj = world.Instantiate(prefab, parent);
        if (obj != nullptr) place(*obj);
        return obj;
    }
    auto& list = found->second;
    engine::Entity* obj = nullptr;
    while (!list.empty() && obj == nullptr) {
        obj = list.front().Get();  // instances destroyed while idle drop out here
        list.erase(list.begin());
    }
    if (obj != nullptr) {
        // Placed while still switched off, so activation already sees the final parent and
        // position.
        place(*obj);
        obj->SetActive(true);
    } else {
        obj = world.Instantiate(prefab, parent);
        if (obj == nullptr) return nullptr;
        place(*obj);
    }
    // Instances made because the list ran empty are recorded too, so the pool grows: size 2 with
    // three out at once holds 3 after they return.
    pool.spawnedObjects[obj] = Spawned{obj, &prefab};
    return obj;
}

void HXObjectPool::Unspawn(engine::Entity& obj) {
    auto& pool = instance();
    auto found = pool.spawnedObjects.find(&obj);
    // The keys are bare addresses, so the handle confirms that the entry belongs to this object
    // and not to a destroyed one whose address was reused.
    if (found != pool.spawnedObjects.end() && found->second.object.Get() == &obj) {
        Unspawn(obj, *found->second.prefab);
        return;
    }
    engine::World::Current().Destroy(obj);
}

void HXObjectPool::Unspawn(engine::Entity& obj, engine::Entity& prefab) {
    auto& pool = instance();
    // Makes the idle list if the template had none. Repeats are not checked for, so call this once
    // per hand-out.
    pool.pooledObjects[&prefab].emplace_back(&obj);
    pool.spawnedObjects.erase(&obj);
    obj.GetTransform().SetParent(&pool.GetTransform(), true);
    obj.GetTransform().SetPosition(glm::vec3(10000.0f, 10000.0f, 10000.0f));
    obj.SetActive(false);
}

// Includes instances destroyed while idle until Spawn drops them; 0 can mean an empty pool or
// none, which HasPool tells apart.
std::size_t HXObjectPool::IdleCount(const engine::Entity& prefab) const {
    auto found = pooledObjects.find(&prefab);
    return found == pooledObjects.end() ? 0 : found->second.size();
}

}  // namespace HX
