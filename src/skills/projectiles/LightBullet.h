#pragma once

#include "platform/anim/LineRenderer.h"
#include "skills/projectiles/Bullet.h"

#include <cstdint>
#include <string_view>
#include <vector>

// What the lightning lines share: the shot sits at its shooter's hand pivot and redraws its lines
// each frame from that pivot to the target's "attackedPivot" while their alpha falls from 2 to 1.2;
// then it arrives. The strike comes one frame after the launch, through complete(). A shot whose
// shooter is gone removes itself at once, with no arrival.
template <typename Root>
class LightLine : public Root {
public:
    LightLine() = default;
    LightLine(const LightLine&) = default;

    static constexpr float kStartAlpha = 2.0f;
    static constexpr float kEndAlpha = 1.2f;
    static constexpr float kFadePerSecond = 1.2f;

    float Alpha() const { return color; }
    const std::vector<engine::Handle<engine::LineRenderer>>& Lines() const { return lineRenderArr; }

    void bulleting() override;
    void update() override;

    void addLineRender();
    void updateLineRender();

protected:
    // The shooter's child the lines start from.
    virtual std::string_view ShooterPivotName() const { return "attackPivot1"; }
    // After the end arrival.
    virtual void Ended() {}

private:
    glm::vec3 ShooterPivot() const;
    engine::Sequence Launch();

    float color = 0.0f;
    std::vector<engine::Handle<engine::LineRenderer>> lineRenderArr;
};

// The networked line: one damage request, at the strike.
class LightBullet : public LightLine<Bullet> {
public:
    LightBullet() = default;
    LightBullet(const LightBullet&) = default;

    std::int32_t Damage() const { return dmg; }

    void init() override;
    void complete() override { _complete(); }
    void _complete();

private:
    std::int32_t dmg = 0;
};

// The networked line that strikes twice: at the strike and again at its end.
class LightBullet1 : public LightLine<Bullet1> {
public:
    LightBullet1() = default;
    LightBullet1(const LightBullet1&) = default;

    std::int32_t Damage() const { return dmg; }

    void init() override;
    void complete() override;

protected:
    void Ended() override;

private:
    std::int32_t dmg = 0;
};

// The visual line of hero scripts, from the shooter's "attackPivot".
class LightBullet3 : public LightLine<Bullet1> {
public:
    LightBullet3() = default;
    LightBullet3(const LightBullet3&) = default;

    void complete() override { stopParticle(); }

protected:
    std::string_view ShooterPivotName() const override { return "attackPivot"; }
};
