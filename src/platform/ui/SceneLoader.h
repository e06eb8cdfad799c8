#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class SceneLoadOperation;
}

namespace engine::ui {

// The scene-loading screen: loads a named scene in the background while it shows the progress
// (a bar, a filled image and a label "NN%", those that are set), says when the scene is ready,
// and switches to it: by itself as soon as it is ready when ActivateWhenReady, else when asked
// (ActivateScene). The switch happens at the end of a frame, as every scene load does.
class SceneLoader : public Component {
public:
    SceneLoader() = default;
    SceneLoader(const SceneLoader& other);

    // False (logged by the scene manager) for an unknown scene, or while a load runs.
    bool LoadScene(std::string_view name, bool activateWhenReady = true);
    bool IsLoading() const { return static_cast<bool>(operation_); }
    const std::string& SceneName() const { return sceneName_; }
    // 0 .. 1; the bar shows 0.9 as full (the engine's load stops at 0.9 until the switch).
    float Progress() const;
    bool IsReady() const;
    bool IsDone() const;
    void ActivateScene();

    void SetProgressBar(Slider* bar) { bar_ = Handle<Slider>(bar); }
    void SetProgressImage(Image* image) { image_ = Handle<Image>(image); }
    void SetProgressLabel(Label* label) { label_ = Handle<Label>(label); }

    void Update() override;
    void OnCopied(const CopyMap& map) override;

private:
    void Show();

    std::shared_ptr<SceneLoadOperation> operation_;
    std::string sceneName_;
    Handle<Slider> bar_;
    Handle<Image> image_;
    Handle<Label> label_;
};

}  // namespace engine::ui
