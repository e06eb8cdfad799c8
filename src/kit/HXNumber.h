#pragma once

#include "platform/core/Handle.h"

#include <string>

namespace engine {
class Entity;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

namespace HX {

// A number shown in a label and/or an image bar that moves to a new value with an accelerating
// approach instead of jumping. Its owner calls Update() once a frame; the step grows as e raised
// to the change's age, so every change ends within a few seconds whatever its size.
class HXNumber {
public:
    enum class IncType { NONE = -1, VALUE = 0, VALUEwithMAX = 1, TIME = 2 };

    HXNumber() = default;
    HXNumber(IncType type, double min, double max, double current) { Init(type, min, max, current); }

    // Kind, range and value (current and target); no change running.
    void Init(IncType type, double min, double max, double current);

    // Binds a label, which shows the text at once with the prefix in force before this call; the
    // new prefix shows from the next refresh.
    void AddUIText(engine::Handle<engine::ui::Label> ui, std::string strAdd);
    // Binds an image whose fill is Ratio().
    void AddUIImage(engine::Handle<engine::ui::Image> ui);

    float Ratio() const;
    float TargetRatio() const;

    void TypeSet(IncType type) { eType = type; }
    IncType Type() const { return eType; }
    bool InChange() const { return bInChange; }
    double Current() const { return fCurrent; }
    double Min() const { return fMin; }
    double Max() const { return fMax; }
    double Target() const { return fTarget; }
    // The maximum, then a refresh; current and target are not clamped.
    void MaxSet(double value);

    // Heads for the target clamped to [min, max]. A change already running keeps its speed.
    void ChangeTo(double target);
    // Moves the target by delta (clamped); quick deltas add up on the target.
    void ChangeDelta(double delta);
    // One step of the running change with the current World's frame time.
    void Update();
    // One step with the given frame time.
    void Update(float frameSeconds);
    void UpdateUI();
    // Finishes the change at once; with an end receiver set, sends it its method by name.
    void End();
    // The end notification: the method is sent as a message to the target's components. The
    // parameter object is kept for its owner to read; a message carries no scene object.
    void SetReceiver(engine::Handle<engine::Entity> target, std::string functionName,
                     engine::Handle<engine::Entity> parameter);

    std::string ToString() const;
    // Two largest units of a duration: 45 "45S", 61 "1M 1S", 3600 "1H ", 90061 "1D 1H".
    static std::string SecToString(long long sec);

private:
    bool bInChange = false;
    float fAge = 0.0f;
    float fInc = 1.0f;
    double fTarget = 0.0, fMin = 0.0, fMax = 0.0, fCurrent = 0.0;
    IncType eType = IncType::NONE;
    engine::Handle<engine::Entity> m_EventTarget;
    std::string m_EventFunction;
    engine::Handle<engine::Entity> m_EventParameter;
    engine::Handle<engine::ui::Label> UIText;
    engine::Handle<engine::ui::Image> UIImage;
    std::string AddStr;
};

}  // namespace HX
