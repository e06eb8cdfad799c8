#include "platform/core/Entity.h"

#include "platform/core/World.h"

namespace engine {

Entity::Entity(World& world, std::uint64_t seq, std::string name)
    : world_(&world), seq_(seq), name_(std::move(name)), transform_(*this) {}

Entity::~Entity() = default;

void Entity::SetName(std::string name) {
    if (name == name_) return;
    world_->Unname(*this);
    name_ = std::move(name);
    world_->IndexName(*this);
}

void Entity::SetTag(std::string tag) {
    if (tag == tag_) return;
    world_->Untag(*this);
    tag_ = std::move(tag);
    world_->IndexTag(*this);
}

bool Entity::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent_) {
        if (!t->entity_->activeSelf_) return false;
    }
    return true;
}

void Entity::SetActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    world_->OnActivationMaybeChanged(*this, wasActive);
}

void Entity::Attach(std::unique_ptr<Component> component, Component::Cloner cloner, std::uint8_t callbacks) {
    Component& c = *component;
    c.entity_ = this;
    c.cloner_ = cloner;
    c.callbacks_ = callbacks;
    components_.push_back(std::move(component));
    if (destroyed_) {
        // Added to an object already destroyed: it never lives.
        c.destroyed_ = true;
        c.lifeline_->Alive = false;
        world_->needsCollect_ = true;
        return;
    }
    world_->Register(c);
}

Entity* Entity::Find(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t != nullptr ? &t->GetEntity() : nullptr;
}

int Entity::SendMessageTo(std::string_view method, std::span<const CallArg> args, bool broadcast) {
    if (destroyed_) return 0;
    Handle<Entity> self(const_cast<Entity*>(this));
    int called = 0;
    // The list may grow while handlers run; those added meanwhile don't get this message.
    std::vector<Handle<Component>> targets;
    for (auto& c : components_) {
        if (!c->destroyed_) targets.emplace_back(c.get());
    }
    for (auto& target : targets) {
        Component* c = target.Get();
        if (c == nullptr) continue;
        const CallTable* table = c->Callables();
        if (table == nullptr || table->Find(method) == nullptr) continue;
        c->CallMethod(method, args);
        ++called;
    }
    if (broadcast && self) {
        for (Transform* child : transform_.Children()) {
            if (Handle<Entity>(child->GetEntity())) called += child->GetEntity().SendMessageTo(method, args, true);
        }
    }
    return called;
}

int Entity::SendMessage(std::string_view method, const CallArg& arg, bool requireReceiver) {
    return SendMessage(method, ArgsOf(arg), requireReceiver);
}

int Entity::BroadcastMessage(std::string_view method, const CallArg& arg, bool requireReceiver) {
    return BroadcastMessage(method, ArgsOf(arg), requireReceiver);
}

int Entity::SendMessage(std::string_view method, std::span<const CallArg> args, bool requireReceiver) {
    int called = SendMessageTo(method, args, false);
    if (called == 0 && requireReceiver && !destroyed_) {
        world_->GetLog().Warning("SendMessage {} has no receiver on '{}'", method, name_);
    }
    return called;
}

int Entity::BroadcastMessage(std::string_view method, std::span<const CallArg> args, bool requireReceiver) {
    int called = SendMessageTo(method, args, true);
    if (called == 0 && requireReceiver && !destroyed_) {
        world_->GetLog().Warning("BroadcastMessage {} has no receiver below '{}'", method, name_);
    }
    return called;
}

bool NamedCallback::Call(const CallArg& arg) const {
    Entity* target = Target.Get();
    if (target == nullptr || Method.empty()) return false;
    return target->SendMessage(Method, arg) > 0;
}

}  // namespace engine
