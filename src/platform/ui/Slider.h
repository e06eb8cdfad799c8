#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

// A value between a minimum and a maximum (whole numbers when asked). Setting a value clamps it
// (and rounds it) and runs OnValueChanged when it changed.
class Slider : public Selectable {
public:
    Slider() = default;
    Slider(const Slider&) = default;

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Keeps the value inside the new range (changing it notifies).
    void SetMinValue(float min);
    void SetMaxValue(float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    Event<float>& OnValueChanged() { return onValueChanged_; }

    void OnCopied(const CopyMap& map) override { onValueChanged_.Remap(map); }

private:
    void Set(float value, bool notify);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Event<float> onValueChanged_;
};

}  // namespace engine::ui
