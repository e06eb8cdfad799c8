#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/ui/SceneLoader.h"

// The loader scene's starter: turns the screen to landscape when created, and on its first frame
// has the scene-loading screen load the scene the client state names in nameScene.
class loadscene : public engine::Component {
public:
    loadscene() = default;
    loadscene(const loadscene&) = default;

    engine::Handle<engine::ui::SceneLoader> scene_loader;

    engine::Sequence LoadLevel();

    void Awake() override;
    void Start() override;
    void OnCopied(const engine::CopyMap& map) override { scene_loader = map.Map(scene_loader); }
};
