#include "platform/ui/SceneLoader.h"

#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

SceneLoader::SceneLoader(const SceneLoader& other)
    : Component(other), bar_(other.bar_), image_(other.image_), label_(other.label_) {}

void SceneLoader::OnCopied(const CopyMap& map) {
    bar_ = map.Map(bar_);
    image_ = map.Map(image_);
    label_ = map.Map(label_);
}

bool SceneLoader::LoadScene(std::string_view name, bool activateWhenReady) {
    if (operation_ && !operation_->IsDone()) {
        GetWorld().GetLog().Warning("SceneLoader '{}': already loading '{}'", Name(), sceneName_);
        return false;
    }
    auto operation = GetWorld().GetScenes().LoadSceneAsync(name);
    if (!operation) return false;
    operation->SetAllowSceneActivation(activateWhenReady);
    operation_ = std::move(operation);
    sceneName_ = std::string(name);
    Show();
    return true;
}

float SceneLoader::Progress() const { return operation_ ? operation_->Progress() : 0.0f; }
bool SceneLoader::IsReady() const { return operation_ && operation_->IsReady(); }
bool SceneLoader::IsDone() const { return operation_ && operation_->IsDone(); }

void SceneLoader::ActivateScene() {
    if (operation_) operation_->SetAllowSceneActivation(true);
}

void SceneLoader::Show() {
    float shown = std::clamp(Progress() / 0.9f, 0.0f, 1.0f);
    if (Slider* bar = bar_.Get()) bar->SetValue(bar->MinValue() + (bar->MaxValue() - bar->MinValue()) * shown);
    if (Image* image = image_.Get()) image->SetFillAmount(shown);
    if (Label* label = label_.Get()) label->SetText(std::to_string(static_cast<int>(std::lround(shown * 100.0f))) + "%");
}

void SceneLoader::Update() {
    if (operation_) Show();
}

}  // namespace engine::ui
