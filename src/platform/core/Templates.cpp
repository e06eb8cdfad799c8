#include "platform/core/Templates.h"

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

}  // namespace engine
