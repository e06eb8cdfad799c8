#pragma once

#include "platform/storage/Resources.h"
#include "platform/ui/Graphic.h"

#include <optional>
#include <string_view>

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };

// A picture: a sprite (a name from the sprite manifest, or none), its colour, and the fill amount
// of a filled image (health bars, cooldowns) in [0, 1]. Showing or hiding it is the component's
// enabled flag or its object's active flag.
class Image : public Graphic {
public:
    Image() = default;
    Image(const Image&) = default;

    const std::optional<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
    // The sprite at a resource path; an unknown name leaves the image without a sprite, with a
    // warning in the log. Returns whether the sprite was found.
    bool SetSprite(std::string_view resourcePath);
    // The shown sprite's name ("12" for "cards/12"); empty without a sprite.
    std::string SpriteName() const { return sprite_ ? sprite_->name : std::string(); }

    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; not-a-number counts as 0.
    void SetFillAmount(float amount);
    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

private:
    std::optional<Sprite> sprite_;
    float fillAmount_ = 1.0f;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
};

}  // namespace engine::ui
