#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) value = min_;
    float lo = std::min(min_, max_);
    float hi = std::max(min_, max_);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers_) value = std::round(value);
    if (value == value_) return;
    value_ = value;
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float min) {
    min_ = min;
    Set(value_, true);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    if (max_ == min_) return 0.0f;
    return (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

}  // namespace engine::ui
