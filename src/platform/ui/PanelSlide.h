#pragma once

#include "platform/ui/UiEvent.h"

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace engine::ui {

// Where a sliding element comes in from and goes out to: off one screen edge (its rest position
// moved by the screen's width or height), or a position of its own.
enum class SlideFrom { Left, Right, Top, Bottom, Custom };

// The settings every sliding element of a World shares. Speed multiplies every element's pace
// (an element of duration 1 at speed 4 takes 0.25 s); with automatic animation on, an element
// slides in each time it is enabled.
struct PanelSlideSettings {
    float Speed = 1.0f;
    bool AutoAnimate = true;
};

// A panel, bubble or card that slides between its rest position (where it stands when it wakes)
// and its start position, on the real clock, so it moves while the game is paused. MoveIn puts it
// at the start position and slides it to rest; MoveOut slides it from where it is to the start
// position (and deactivates its object when DeactivateWhenOut). With the movement switched off,
// both jump to their end at once. The element's pace is Duration / the World's Speed, eased out.
class PanelSlide : public Component {
public:
    PanelSlide() = default;
    PanelSlide(const PanelSlide&) = default;

    static PanelSlideSettings& Settings(World& world) { return world.Slot<PanelSlideSettings>(); }

    SlideFrom From() const { return from_; }
    void SetFrom(SlideFrom from) { from_ = from; }
    // The start position for SlideFrom::Custom (anchored position).
    glm::vec2 CustomStart() const { return customStart_; }
    void SetCustomStart(glm::vec2 position) { customStart_ = position; }
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool MovementEnabled() const { return movement_; }
    void SetMovementEnabled(bool on) { movement_ = on; }
    bool DeactivateWhenOut() const { return deactivateWhenOut_; }
    void SetDeactivateWhenOut(bool on) { deactivateWhenOut_ = on; }

    glm::vec2 RestPosition() const { return rest_; }
    void SetRestPosition(glm::vec2 position) { rest_ = position; hasRest_ = true; }
    glm::vec2 StartPosition() const;

    void MoveIn();
    void MoveOut();
    bool IsMoving() const { return moving_; }
    // In: it came in (or is coming in) and has not been sent out since.
    bool IsIn() const { return in_; }

    Event<>& OnMovedIn() { return onMovedIn_; }
    Event<>& OnMovedOut() { return onMovedOut_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCopied(const CopyMap& map) override;

private:
    void Finish();

    SlideFrom from_ = SlideFrom::Left;
    glm::vec2 customStart_{0.0f};
    float duration_ = 1.0f;
    bool movement_ = true;
    bool deactivateWhenOut_ = false;
    glm::vec2 rest_{0.0f};
    bool hasRest_ = false;
    bool moving_ = false;
    bool in_ = true;
    float elapsed_ = 0.0f;
    glm::vec2 moveFrom_{0.0f};
    glm::vec2 moveTo_{0.0f};
    Event<> onMovedIn_;
    Event<> onMovedOut_;
};

}  // namespace engine::ui
