/*
 * Builds a town in code, object by object, so that tests can run its controller without loading
 * the real scene. The constructor creates the parts and links them to each other by hand, since no
 * scene data does it, and keeps pointers to those that tests use. Nothing is loaded until the
 * first Step, so a test chooses its town through the constructor argument. The helpers open their
 * own World::Scope where they call town code, while tests that call it directly must open one
 * themselves.
 */
#pragma once

#include "FakeTownNeighbours.h"
#include "TownTestWorld.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "town/Building.h"
#include "town/HDDatabase.h"
#include "town/HXGround.h"
#include "town/SceneTown.h"
#include "town/TownNeighbours.h"
#include "town/TownTemplates.h"
#include "kit/HXAStar.h"
#include "kit/HXTime.h"
#include "town/ui/UIDialogMessage.h"
#include "town/ui/UIInGame.h"

#include <gtest/gtest.h>

// A small town: the database, a 40 x 40 ground with its path grid, the labels, the message box,
// the town controller and a camera, with the town's templates. The controller starts on the first
// Step, loading what the client state holds as the own town (XMLBuilding).
struct TownFixture : TownTestWorld {
    explicit TownFixture(std::string ownTown = "New") {
        engine::World::Scope scope(world);
        // Has to be in place before the first Step, when the controller reads it.
        data->XMLBuilding = ownTown;
        TownTemplates::Register(world);
        // Stays open to the end of the constructor, so every object below is created and linked
        // under it.
        engine::World::BuildScope build(world);
        auto& camera = world.CreateEntity("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        camera.GetTransform().SetPosition({0, 30, -30});
        // From 30 up and 30 back, the camera looks down at the origin at 45 degrees.
        camera.GetTransform().LookAt(glm::vec3(0.0f));
        world.CreateEntity("HXTime").AddComponent<HX::HXTime>();
        db = &world.CreateEntity("Database").AddComponent<HX::HDDatabase>();
        db->audioClip = TownTemplates::Sounds(world);
        auto& groundObject = world.CreateEntity("Ground");
        ground = &groundObject.AddComponent<HX::HXGround>();
        // The path grid sits on the ground's own object, and the ground reaches it through this
        // field.
        ground->AStar = &groundObject.AddComponent<HX::HXAStar>();
        ground->trDecoRoot = &world.CreateEntity("Buildings").GetTransform();
        auto& canvas = world.CreateEntity("Canvas");
        engine::ui::RectOf(canvas);
        auto& labelRoot = world.CreateEntity("InGameUI", &canvas.GetTransform());
        labels = &labelRoot.AddComponent<HX::UIInGame>();
        labels->InGameUIRoot = &labelRoot.GetTransform();
        BuildMessageBox(canvas);
        auto& sceneObject = world.CreateEntity("SceneTown");
        scene = &sceneObject.AddComponent<SceneTown>();
        scene->ground = ground;
        auto& del = world.CreateEntity("DeleteBtn");
        scene->DeleteBtn = &del;
    }

    // The tree is MessageBox, then Dialog, which holds Titlebar with Title, Messages with Message,
    // Icon, and Buttons with one Button. The box finds these parts through its fields, so each new
    // part must be assigned here too.
    void BuildMessageBox(engine::Entity& canvas) {
        auto& backdrop = world.CreateEntity("MessageBox", &canvas.GetTransform());
        backdrop.AddComponent<engine::ui::Image>();
        box = &backdrop.AddComponent<HX::UIDialogMessage>();
        auto& panel = world.CreateEntity("Dialog", &backdrop.GetTransform());
        panel.AddComponent<engine::ui::CanvasGroup>();
        box->Dialog = &panel.AddComponent<engine::ui::Image>();
        box->trDialog = &engine::ui::RectOf(panel);
        auto& title = world.CreateEntity("Titlebar", &panel.GetTransform());
        box->trTitlebar = &engine::ui::RectOf(title);
        box->Title = &world.CreateEntity("Title", &title.GetTransform()).AddComponent<engine::ui::Label>();
        auto& messages = world.CreateEntity("Messages", &panel.GetTransform());
        box->trMessages = &engine::ui::RectOf(messages);
        box->Message = &world.CreateEntity("Message", &messages.GetTransform()).AddComponent<engine::ui::Label>();
        box->Icon = &world.CreateEntity("Icon", &panel.GetTransform()).AddComponent<engine::ui::Image>();
        auto& row = world.CreateEntity("Buttons", &panel.GetTransform());
        box->trButtons = &engine::ui::RectOf(row);
        auto& button = world.CreateEntity("Button", &row.GetTransform());
        engine::ui::RectOf(button);
        box->Button = &button.AddComponent<engine::ui::Button>();
        // Captions() looks this label up by the name "Text", so the name must stay.
        world.CreateEntity("Text", &button.GetTransform()).AddComponent<engine::ui::Label>();
    }

    // The scope is needed only to find this world's statics; the reference returned is used after
    // it has closed.
    SceneTownStatics& S() {
        engine::World::Scope scope(world);
        return SceneTown::Statics();
    }
    // A building added and landed at a cell, as the shop's confirmation would.
    HX::Building* Place(int type, int level, int x, int z) {
        engine::World::Scope scope(world);
        HX::Building* b = ground->BuildingAdd(type, level);
        // Moved before it lands, so that it comes down at the requested cell.
        b->Move(x, z);
        b->Land(true, false);
        return b;
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> out;
        // Goes through every child of the button row, not just the one the fixture made, so
        // buttons added beside it are read too. Those already destroyed can still be listed as
        // children and are skipped.
        for (engine::Transform* child : box->Button->GetTransform().Parent()->Children()) {
            if (child->GetEntity().IsDestroyed()) continue;
            out.push_back(child->Find("Text")->GetEntity().GetComponent<engine::ui::Label>()->Text());
        }
        return out;
    }
    void PressKey(const std::string& key) {
        world.GetInput().Push(engine::InputEvent::KeyEvent(engine::InputEventKind::KeyDown, key));
        Step();
        // The release is only queued here and is taken in by the next Step, so the frame above
        // sees the key held down.
        world.GetInput().Push(engine::InputEvent::KeyEvent(engine::InputEventKind::KeyUp, key));
    }

    // Plain pointers to components that belong to the world; they are good only while their
    // objects live.
    HX::HDDatabase* db = nullptr;
    HX::HXGround* ground = nullptr;
    HX::UIInGame* labels = nullptr;
    HX::UIDialogMessage* box = nullptr;
    SceneTown* scene = nullptr;
};
