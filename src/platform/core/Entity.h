#pragma once

#include "platform/core/CallTable.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class World;

// Whether a component is a T (or derived from it). The answer depends only on the component's
// exact type, so a cast is tried once per exact type and remembered (per thread, a few slots).
template <typename T>
bool IsComponentOf(const Component& c) {
    if constexpr (std::is_same_v<T, Component>) {
        return true;
    } else {
        struct Known {
            const std::type_info* Type;
            bool Is;
        };
        static thread_local std::array<Known, 32> known{};
        const std::type_info* type = &typeid(c);
        Known& slot = known[(reinterpret_cast<std::uintptr_t>(type) >> 3) % known.size()];
        if (slot.Type != type) slot = {type, dynamic_cast<const T*>(&c) != nullptr};
        return slot.Is;
    }
}
// The component as a T, once IsComponentOf<T> has said it is one.
template <typename T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

// A scene object: name, tag, layer, active flag, its transform and the components it owns. Made by
// World::CreateEntity or World::Instantiate, removed by World::Destroy; the World owns it.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity();

    World& GetWorld() const { return *world_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    const std::shared_ptr<Lifeline>& GetLifeline() const { return lifeline_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Wakes and enables (or disables) the components below as their activity changes.
    void SetActive(bool active);
    // Destruction has been carried out (it happens at the end of the frame for World::Destroy).
    bool IsDestroyed() const { return destroyed_; }
    // A template kept by the World's template registry: never wakes, never updates.
    bool IsTemplate() const { return template_; }

    // Adds a component of type T, made with `args`. Outside a build it wakes and is enabled at
    // once when the object is active.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), &CloneAs<T>, Component::CallbacksOf<T>());
        return ref;
    }

    // The first live component of type T (or derived from it) on this object, or null. T may also
    // be a role a component plays on its object (an interface it implements, not a Component):
    // the first component implementing it, in component order.
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (!c->destroyed_ && IsComponentOf<T>(*c)) return ComponentAs<T>(c.get());
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (!c->destroyed_ && IsComponentOf<T>(*c)) out.push_back(ComponentAs<T>(c.get()));
        }
        return out;
    }
    // Depth first from this object, children in order; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children_) {
            if (auto* t = child->GetEntity().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object, then its parents upward.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
            if (auto* c = t->GetEntity().template GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // A descendant by "a/b" path (see Transform::Find), inactive ones included.
    Entity* Find(std::string_view path) const;

    // Messages by method name to every component of this object that has the method (and, for
    // BroadcastMessage, of every object below it). Returns how many components were called. When
    // none has it and `requireReceiver`, a warning is logged.
    int SendMessage(std::string_view method, const CallArg& arg = {}, bool requireReceiver = true);
    int BroadcastMessage(std::string_view method, const CallArg& arg = {}, bool requireReceiver = true);
    // The same with a list of arguments (a remote call to an object's components).
    int SendMessage(std::string_view method, std::span<const CallArg> args, bool requireReceiver = true);
    int BroadcastMessage(std::string_view method, std::span<const CallArg> args, bool requireReceiver = true);

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;
    friend class Templates;
    Entity(World& world, std::uint64_t seq, std::string name);

    template <typename T>
    static std::unique_ptr<Component> CloneAs(const Component& original) {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::make_unique<T>(static_cast<const T&>(original));
        } else {
            return nullptr;
        }
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children_) child->GetEntity().CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component, Component::Cloner cloner, std::uint8_t callbacks);
    int SendMessageTo(std::string_view method, std::span<const CallArg> args, bool broadcast);

    World* world_;
    std::uint64_t seq_;  // the order in which the World made it
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool template_ = false;
    bool keepOnLoad_ = false;
    Transform transform_;
    std::shared_ptr<Lifeline> lifeline_ = std::make_shared<Lifeline>();
    std::vector<std::unique_ptr<Component>> components_;
};

// A callback "object + method name" (message-box OK, dialogue close, countdown end): a message to
// the components of the object. Skipped when the object is missing or destroyed.
struct NamedCallback {
    Handle<Entity> Target;
    std::string Method;

    // False when skipped or when no component of the object has the method (logged).
    bool Call(const CallArg& arg = {}) const;
    bool IsSet() const { return static_cast<bool>(Target) && !Method.empty(); }
};

template <typename T>
T* CopyMap::Map(T* original) const {
    if (original == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        auto it = components_.find(original);
        return it == components_.end() ? original : static_cast<T*>(it->second);
    } else if constexpr (std::is_same_v<T, Entity>) {
        auto it = entities_.find(original);
        return it == entities_.end() ? original : it->second;
    } else {
        static_assert(std::is_same_v<T, Transform>, "CopyMap maps entities, components and transforms");
        auto it = entities_.find(&original->GetEntity());
        return it == entities_.end() ? original : &it->second->GetTransform();
    }
}

template <typename T>
T* Component::GetComponent() const {
    return entity_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return entity_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return entity_->GetComponentInParent<T>();
}

}  // namespace engine
