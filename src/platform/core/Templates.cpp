#include "platform/core/Templates.h"

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace engine {

Templates::~Templates() = default;

void Templates::Register(std::string path, Builder builder) {
    if (auto it = built_.find(path); it != built_.end()) {
        world_->DestroyImmediate(*it->second);
        built_.erase(it);
    }
    builders_[std::move(path)] = std::move(builder);
}

Entity* Templates::Load(std::string_view path) {
    if (auto it = built_.find(path); it != built_.end() && !it->second->IsDestroyed()) return it->second;
    auto builder = builders_.find(path);
    if (builder == builders_.end()) {
        world_->GetLog().Warning("no template at '{}'", path);
        return nullptr;
    }
    auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    World::Scope scope(*world_);
    Entity& root = world_->NewEntity(std::move(name), nullptr);
    root.template_ = true;
    try {
        Builder build = builder->second;
        build(root);
    } catch (...) {
        world_->ReportException("builder of template '" + std::string(path) + "'");
        world_->DestroyImmediate(root);
        return nullptr;
    }
    built_[std::string(path)] = &root;
    return &root;
}

namespace {

// Only the object itself holds its lifeline, and the same below it.
bool HeldByNoHandle(const Entity& entity) {
    if (entity.GetLifeline().use_count() > 1) return false;
    for (const auto& component : entity.Components()) {
        if (component && component->GetLifeline().use_count() > 1) return false;
    }
    for (Transform* child : entity.GetTransform().Children()) {
        if (child != nullptr && !HeldByNoHandle(child->GetEntity())) return false;
    }
    return true;
}

}  // namespace

int Templates::ReleaseUnused() {
    int released = 0;
    for (auto it = built_.begin(); it != built_.end();) {
        Entity* root = it->second;
        if (root->IsDestroyed()) {
            it = built_.erase(it);
            continue;
        }
        if (!HeldByNoHandle(*root)) {
            ++it;
            continue;
        }
        // At the end of the frame: this may run while a scene is being taken down.
        world_->Destroy(*root);
        it = built_.erase(it);
        ++released;
    }
    return released;
}

}  // namespace engine
