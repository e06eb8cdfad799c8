#include "platform/ui/Image.h"

#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

bool Image::SetSprite(std::string_view resourcePath) {
    sprite_ = Resources::LoadSprite(GetWorld(), resourcePath);
    if (!sprite_) GetWorld().GetLog().Warning("Image '{}': no sprite '{}'", Name(), resourcePath);
    return sprite_.has_value();
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace engine::ui
