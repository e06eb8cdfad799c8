#pragma once

#include "TownTestWorld.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/core/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "town/Building.h"
#include "town/HXGround.h"
#include "town/SceneTown.h"
#include "town/TownScenes.h"
#include "town/ui/UIDialogMessage.h"

#include <gtest/gtest.h>

#include <string>

// The scene "BuildCity" as the client loads it, with a client state holding the own town and the
// tutorial step. Started() runs the frames that load it, wake and start it and finish the opening
// fly-in.
struct TownSceneRig : TownTestWorld {
    // `throughLoading` enters as the town request's reply does: the loading scene opens the town.
    explicit TownSceneRig(std::string ownTown = "New", int tutorStep = 5, bool throughLoading = false) {
        engine::World::Scope scope(world);
        data->XMLBuilding = ownTown;
        data->User->Base.TutorStep = tutorStep;
        data->User->Base.Gems = 1000;
        Install();
        if (throughLoading) data->nameScene = std::string(TownScenes::TownScene);
        world.GetScenes().LoadScene(std::string(throughLoading ? TownScenes::LoadingScene : TownScenes::TownScene));
    }

    // Started with full storages (a new town holds 1,000 gold and 1,000 elixir in its hall).
    TownSceneRig& Started(float seconds = 1.6f) {
        Step();
        StepFor(seconds);
        engine::World::Scope scope(world);
        auto& s = SceneTown::Statics();
        s.Gold.ChangeTo(s.Gold.Max());
        s.Elixir.ChangeTo(s.Elixir.Max());
        return *this;
    }

    SceneTown& Town() {
        engine::World::Scope scope(world);
        return *SceneTown::instance();
    }
    SceneTownStatics& S() {
        engine::World::Scope scope(world);
        return SceneTown::Statics();
    }
    HX::HXGround& Ground() { return *Town().ground; }
    template <typename T>
    T* Find(std::string_view path) {
        engine::Entity* object = world.Find(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    // The screen point of a world point.
    glm::vec2 Screen(const glm::vec3& point) {
        engine::World::Scope scope(world);
        glm::vec3 p = engine::Camera::Main(world)->WorldToScreenPoint(point);
        return {p.x, p.y};
    }
    glm::vec2 ScreenOf(HX::Building& b) { return Screen(b.GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f)); }
    void Pointer(engine::InputEventKind kind, glm::vec2 at, int id = 0) {
        world.GetInput().Push(engine::InputEvent::Pointer(kind, at, id));
    }
    // A press and release one frame apart.
    void Tap(glm::vec2 at) {
        Pointer(engine::InputEventKind::PointerDown, at);
        Step();
        Pointer(engine::InputEventKind::PointerUp, at);
        Step();
    }
    // A building placed and landed at a cell, as a confirmed purchase leaves it.
    HX::Building* Place(int type, int level, int x, int z) {
        engine::World::Scope scope(world);
        HX::Building* b = Ground().BuildingAdd(type, level);
        b->Move(x, z);
        b->Land(true, false);
        return b;
    }
    std::string BoxMessage() {
        engine::World::Scope scope(world);
        auto* box = HX::UIDialogMessage::instance();
        return box != nullptr && HX::UIDialogMessage::IsShow() ? box->Message->Text() : std::string();
    }
    void CloseBox(int button = 0) {
        engine::World::Scope scope(world);
        auto* box = HX::UIDialogMessage::instance();
        box->result = button;
        box->Close();
        Step();
        StepFor(0.4f);
    }
};
