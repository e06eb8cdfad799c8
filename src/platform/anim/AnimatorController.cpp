#include "platform/anim/AnimatorController.h"

namespace engine {

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : States) {
        if (s.Name == name) return &s;
    }
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : Parameters) {
        if (p.Name == name) return &p;
    }
    return nullptr;
}

std::shared_ptr<const AnimationClip> AnimatorController::FindClip(std::string_view name) const {
    for (const auto& s : States) {
        if (s.Clip && s.Clip->Name == name) return s.Clip;
    }
    return nullptr;
}

}  // namespace engine
