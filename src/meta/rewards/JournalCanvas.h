#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine::audio {
class AudioSource;
}
namespace engine {
class Camera;
class Entity;
class World;
}  // namespace engine

namespace Plaudo {

class AchievementUIList;

// The achievements canvas "JournalCanvas": one a run, kept across scenes; a second copy destroys
// itself.
class JournalCanvas : public engine::Component {
public:
    static constexpr const char* Name = "JournalCanvas";
    static constexpr const char* ListName = "Achievement_UI_List";

    JournalCanvas() = default;
    JournalCanvas(const JournalCanvas&) = default;

    static JournalCanvas* Instance();
    static JournalCanvas* Instance(engine::World& world);

    std::string togglePanel = "J";  // not read
    engine::Handle<AchievementUIList> panel;
    engine::Handle<engine::audio::AudioSource> audiosource;
    std::string showsnd;
    engine::Handle<engine::Entity> ItemCollect;
    // The camera the canvas draws through; empties when its scene goes.
    engine::Handle<engine::Camera> worldCamera;

    void Awake() override;
    // Draws through the current scene's main camera (each menu start: the canvas outlives scenes).
    void UseMainCamera();
    void ToggleAchievementPanel();

    const engine::CallTable* Callables() const override;

    // Builds the canvas with its list, row template and popup when the World has none.
    static void EnsureBuilt(engine::World& world);
};

// A button that toggles the achievement list through the canvas.
class AchievementToggle : public engine::Component {
public:
    AchievementToggle() = default;
    AchievementToggle(const AchievementToggle&) = default;
    void Toggle();
    const engine::CallTable* Callables() const override;
};

// A developer's test component: Q counts id 1, L id 0, P every id from 0 to the registry's size
// minus 1, S saves, R reloads the scene. No scene carries it.
class AchievementTester : public engine::Component {
public:
    AchievementTester() = default;
    AchievementTester(const AchievementTester&) = default;
    void Update() override;
};

}  // namespace Plaudo
