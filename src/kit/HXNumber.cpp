/*
 * Walks a displayed number towards a target in growing steps and redraws the bound label and image
 * after each step. ChangeTo only sets the target and starts a run; the value itself moves when the
 * owner calls Update, which finishes through End once the target is reached or passed. The range
 * has to be set first, because clamping and both ratios read fMin and fMax.
 */
#include "kit/HXNumber.h"

#include "platform/core/Entity.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace HX {

void HXNumber::Init(IncType type, double min, double max, double current) {
    eType = type;
    fMin = min;
    fMax = max;
    fCurrent = fTarget = current;
    bInChange = false;
}

void HXNumber::AddUIText(engine::Handle<engine::ui::Label> ui, std::string strAdd) {
    UIText = ui;
    if (auto* label = UIText.Get()) label->SetText(ToString());
    AddStr = std::move(strAdd);
}

void HXNumber::AddUIImage(engine::Handle<engine::ui::Image> ui) {
    UIImage = ui;
    if (auto* image = UIImage.Get()) image->SetFillAmount(Ratio());
}

// Not clamped: with fMin 0 and fCurrent 50, lowering fMax to 40 through MaxSet gives 1.25. The
// range must not be empty, since its width is the divisor.
float HXNumber::Ratio() const { return static_cast<float>((fCurrent - fMin) / (fMax - fMin)); }

float HXNumber::TargetRatio() const { return static_cast<float>((fTarget - fMin) / (fMax - fMin)); }

void HXNumber::MaxSet(double value) {
    fMax = value;
    UpdateUI();
}

void HXNumber::ChangeTo(double target) {
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp
    // requires; a maximum under fMin pins the target to fMin.
    fTarget = std::clamp(target, fMin, std::max(fMin, fMax));
    if (!bInChange) {
        bInChange = true;
        fAge = 0.0f;
        fInc = 1.0f;
    }
}

// Counts from the target, not the shown value: heading from 10 to 50, a delta of 20 aims at 70.
void HXNumber::ChangeDelta(double delta) { ChangeTo(fTarget + delta); }

void HXNumber::Update() { Update(engine::World::Current().GetTime().DeltaTime()); }

void HXNumber::Update(float frameSeconds) {
    if (!bInChange) return;
    fAge += frameSeconds * 6.0f;
    // At 1/60 s a frame, fAge goes 0.1, 0.2 and fInc about 2.11, 3.33, so the value has moved
    // about 5.4 after two updates.
    fInc += std::exp(fAge);
    if (fTarget > fCurrent) {
        fCurrent += fInc;
        if (fCurrent >= fTarget) End();
    } else {
        // Also taken when target and current are equal, so such a change ends, and notifies, on
        // its first update.
        fCurrent -= fInc;
        if (fCurrent <= fTarget) End();
    }
    UpdateUI();
}

void HXNumber::UpdateUI() {
    if (auto* label = UIText.Get()) label->SetText(ToString());
    if (auto* image = UIImage.Get()) image->SetFillAmount(Ratio());
}

void HXNumber::End() {
    // Settled before the message goes out, so a receiver that calls ChangeTo starts a fresh run
    // instead of joining the finished one.
    bInChange = false;
    fCurrent = fTarget;
    if (auto* target = m_EventTarget.Get()) target->SendMessage(m_EventFunction);
}

void HXNumber::SetReceiver(engine::Handle<engine::Entity> target, std::string functionName,
                           engine::Handle<engine::Entity> parameter) {
    m_EventTarget = target;
    m_EventFunction = std::move(functionName);
    m_EventParameter = parameter;
}

std::string HXNumber::ToString() const {
    switch (eType) {
        case IncType::VALUE: return engine::Format("{0}{1:0.##}", AddStr, fCurrent);
        case IncType::VALUEwithMAX:
            // The casts drop the fraction, so 99.9 shows as 99.
            return engine::FormatNumber(static_cast<std::int64_t>(fCurrent), "#,##0") + " / " +
                   engine::FormatNumber(static_cast<std::int64_t>(fMax), "#,##0");
        case IncType::TIME: return SecToString(static_cast<long long>(fCurrent));
        case IncType::NONE: break;
    }
    return {};
}

std::string HXNumber::SecToString(long long sec) {
    long long days = sec / 86400;
    long long hours = sec % 86400 / 3600;
    long long minutes = sec % 3600 / 60;
    long long seconds = sec % 60;
    auto part = [](long long value, const char* unit) { return value != 0 ? std::to_string(value) + unit : std::string(); };
    if (sec >= 86400) return std::to_string(days) + "D " + part(hours, "H");
    if (sec >= 3600) return std::to_string(hours) + "H " + part(minutes, "M");
    if (sec >= 60) return std::to_string(minutes) + "M " + part(seconds, "S");
    return std::to_string(seconds) + "S";
}

}  // namespace HX
