#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

// The main camera's shake: a random offset around its rest position that runs down over time.
class ShakeCamera : public engine::Component {
public:
    ShakeCamera() = default;
    ShakeCamera(const ShakeCamera&) = default;

    engine::Handle<engine::Entity> camTransform;
    float shake = 0.0f;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    glm::vec3 originalPos{0.0f};
    bool playing = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Starts a shake of `time` seconds with amplitude `amout`; replaces a running one.
    void Play(float time, float amout);
    // The shake of the scene's main camera, or null.
    static ShakeCamera* OfMainCamera(engine::World& world);
};

// The intro camera: hides the battle interface while it follows its path and shows it at the end
// (in the challenge mode it hands it to the challenge draft instead).
class CameraPathIntro : public engine::Component {
public:
    CameraPathIntro() = default;
    CameraPathIntro(const CameraPathIntro&) = default;

    std::vector<engine::Handle<engine::Entity>> Hiddens;
    engine::Handle<engine::Entity> CanvasChallenge;
    // The camera path: points passed through in order over `PathDuration` seconds.
    std::vector<glm::vec3> PathPoints;
    float PathDuration = 3.0f;

    void Awake() override;
    void Start() override;
    void finish();

private:
    engine::Sequence FollowPath();
};

// World-space canvases turned to face the camera: the one taken at creation, or the main camera
// looked up every frame.
class CanvasFaceCam : public engine::Component {
public:
    CanvasFaceCam() = default;
    CanvasFaceCam(const CanvasFaceCam&) = default;
    engine::Handle<engine::Entity> m_Camera;
    void Awake() override;
    void Update() override;
};

class CanvasFaceCamera : public engine::Component {
public:
    CanvasFaceCamera() = default;
    CanvasFaceCamera(const CanvasFaceCamera&) = default;
    void Update() override;
};

// Registers the scene's unit, projectile and skill templates in the room layer's template cache.
class PoolManager : public engine::Component {
public:
    PoolManager() = default;
    PoolManager(const PoolManager&) = default;
    std::vector<engine::Handle<engine::Entity>> PoolList, BulletList, SkillList;
    void Start() override;
};

// A text that rises over a unit and fades: it keeps its screen position and opacity for drawing.
class FloatingText : public engine::Component {
public:
    FloatingText() = default;
    FloatingText(const FloatingText&) = default;

    std::string Text;
    float LifeTime = 1.0f;
    bool FadeEnd = false;
    glm::vec4 TextColor{1.0f};
    int FontSize = 22;
    bool Position3D = false;
    glm::vec2 Position{0.0f};
    float alpha = 1.0f;
    float timeTemp = 0.0f;
    // The style set its label is drawn with, when the template names one.
    std::optional<std::string> CustomSkin;

    void Start() override;
    void Update() override;

private:
    void Place();
};

// Minor components of the battle scenes.
class saudeheros1 : public engine::Component {
public:
    saudeheros1() = default;
    saudeheros1(const saudeheros1&) = default;
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::Entity> target_;
};

class SAIRCENA : public engine::Component {
public:
    SAIRCENA() = default;
    SAIRCENA(const SAIRCENA&) = default;
    void sair();
    const engine::CallTable* Callables() const override;
};

class TowerBuilding : public engine::Component {
public:
    TowerBuilding() = default;
    TowerBuilding(const TowerBuilding&) = default;
    engine::Handle<engine::Entity> Anim, BeginPoint;
    std::string PrefabName;
};

class zerar1 : public engine::Component {
public:
    zerar1() = default;
    zerar1(const zerar1&) = default;
};

class coliderhero : public engine::Component {
public:
    coliderhero() = default;
    coliderhero(const coliderhero&) = default;
};

class gameplayRPC : public engine::Component {
public:
    gameplayRPC() = default;
    gameplayRPC(const gameplayRPC&) = default;
    static gameplayRPC* Instance(engine::World& world);
    void Start() override;
};
