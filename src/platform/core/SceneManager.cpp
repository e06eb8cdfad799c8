#include "platform/core/SceneManager.h"

#include "platform/core/World.h"

#include <algorithm>

namespace engine {

int SceneManager::RegisterScene(std::string name, Builder builder) {
    for (auto& entry : scenes_) {
        if (entry.Info.Name == name) {
            entry.Build = std::move(builder);
            return entry.Info.BuildIndex;
        }
    }
    int index = static_cast<int>(scenes_.size());
    scenes_.push_back({SceneInfo{std::move(name), index}, std::move(builder)});
    return index;
}

bool SceneManager::HasScene(std::string_view name) const { return FindScene(name) != nullptr; }

const SceneInfo* SceneManager::FindScene(std::string_view name) const {
    for (auto& entry : scenes_) {
        if (entry.Info.Name == name) return &entry.Info;
    }
    return nullptr;
}

const SceneInfo* SceneManager::FindScene(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) return nullptr;
    return &scenes_[static_cast<std::size_t>(buildIndex)].Info;
}

bool SceneManager::LoadScene(std::string_view name) {
    const SceneInfo* scene = FindScene(name);
    if (scene == nullptr) {
        world_->GetLog().Error("scene '{}' cannot be loaded: it is not registered", name);
        return false;
    }
    pending_ = scene->BuildIndex;
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (FindScene(buildIndex) == nullptr) {
        world_->GetLog().Error("scene with build index {} cannot be loaded: it is not registered", buildIndex);
        return false;
    }
    pending_ = buildIndex;
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const SceneInfo* scene = FindScene(name);
    if (scene == nullptr) {
        world_->GetLog().Error("scene '{}' cannot be loaded: it is not registered", name);
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->scene_ = *scene;
    async_.push_back(op);
    return op;
}

void SceneManager::DontDestroyOnLoad(Entity& entity) {
    if (entity.IsTemplate()) return;
    entity.GetTransform().Root().GetEntity().keepOnLoad_ = true;
}

int SceneManager::AddSceneLoadedListener(Listener listener, Handle<Component> owner) {
    int id = nextListener_++;
    bool hasOwner = static_cast<bool>(owner);
    listeners_.push_back({id, std::move(listener), std::move(owner), hasOwner});
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(listeners_, [id](const ListenerEntry& l) { return l.Id == id; });
}

void SceneManager::EndOfFrame() {
    if (!async_.empty()) {
        auto op = async_.front();
        if (op->progress_ < 0.9f) {
            ++op->framesDone_;
            op->progress_ = op->framesDone_ >= loadFrames_
                                ? 0.9f
                                : 0.9f * static_cast<float>(op->framesDone_) / static_cast<float>(loadFrames_);
        }
        if (op->IsReady() && op->allowActivation_) {
            async_.pop_front();
            if (const SceneInfo* scene = FindScene(op->scene_.Name)) {
                Entry entry = scenes_[static_cast<std::size_t>(scene->BuildIndex)];
                Switch(entry);
            }
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    if (pending_ >= 0) {
        Entry entry = scenes_[static_cast<std::size_t>(pending_)];
        pending_ = -1;
        Switch(entry);
    }
}

void SceneManager::Switch(const Entry& scene) {
    active_ = scene.Info;
    world_->SwitchScene([&] {
        try {
            if (scene.Build) scene.Build(*world_);
        } catch (...) {
            world_->ReportException("builder of scene '" + scene.Info.Name + "'");
        }
    });
    ++loadCount_;
    SceneInfo loaded = active_;
    std::erase_if(listeners_, [](const ListenerEntry& l) { return l.HasOwner && !l.Owner; });
    auto listeners = listeners_;
    for (auto& listener : listeners) {
        if (listener.HasOwner && !listener.Owner) continue;
        try {
            listener.Call(loaded);
        } catch (...) {
            world_->ReportException("scene-loaded listener");
        }
    }
    world_->DeliverToAwake("OnSceneLoaded", [&](Component& c) { c.OnSceneLoaded(loaded.BuildIndex); });
}

}  // namespace engine
