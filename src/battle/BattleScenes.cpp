#include "battle/BattleScenes.h"

#include "battle/BattleRemoteCalls.h"
#include "platform/realtime/RoomPolicy.h"
#include "battle/match/BattleResources.h"
#include "battle/match/MainController.h"
#include "battle/entry/SpawnEnemyTest.h"
#include "battle/match/controledetorre.h"
#include "battle/deploy/DeployAreas.h"
#include "battle/presentation/Presentation.h"
#include "battle/presentation/emotionPanel.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/deploy/gerenciar_mobs.h"
#include "battle/units/GameTimer.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitServices.h"
#include "battle/units/UnitTemplates.h"
#include "model/state/Helper.h"
#include "model/ui/GuiManager.h"
#include "model/ui/CardInfo.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/realtime/RoomView.h"
#include "platform/storage/Resources.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace BattleScenes {
namespace {

// The battle's rules in a World's room layer, the catalogue closed to any other method, and the
// unit templates that only the master creates: a unit exists only through the master's spawn,
// which checks the card, the elixir and the place.
void InstallRoomPolicy(engine::World& world) {
    InstallBattleRemoteCalls(engine::realtime::RoomClient::Of(world));
    auto& policy = engine::realtime::RoomPolicy::Of(world);
    policy.CallsClosed = true;
    policy.AddMasterOnlyFolder(UnitResourcePath(""));
}

using nlohmann::json;

std::optional<json> LoadLayout(engine::World& world) {
    auto layout = LoadBattleJson(world, LayoutResource, "battle scenes");
    if (layout && (!layout->contains("objects") || !(*layout)["objects"].is_array())) {
        world.GetLog().Error("battle scenes: '{}' is not a layout", LayoutResource);
        return std::nullopt;
    }
    return layout;
}

using engine::JsonFlag;
using engine::JsonString;
using engine::JsonVec3;

void DefineLayers(engine::World& world, const json& layout) {
    auto it = layout.find("layers");
    if (it == layout.end() || !it->is_object()) return;
    auto& layers = world.Service<engine::PhysicsScene>().Layers();
    for (auto& [name, index] : it->items()) {
        if (index.is_number_integer()) layers.Define(index.get<int>(), name);
    }
}

// Makes the objects in list order; a parent must come before its children. Paths are
// "parent/child" from the top, so equal names under different parents stay apart.
std::map<std::string, engine::Entity*, std::less<>> MakeObjects(engine::World& world, const json& objects) {
    std::map<std::string, engine::Entity*, std::less<>> byPath;
    std::map<std::string, std::string, std::less<>> pathOfName;  // a name's first path
    auto& layers = world.Service<engine::PhysicsScene>().Layers();
    for (const auto& item : objects) {
        std::string name = JsonString(item, "name");
        if (name.empty()) continue;
        std::string parentName = JsonString(item, "parent");
        engine::Entity* parent = nullptr;
        std::string path = name;
        if (!parentName.empty()) {
            auto p = pathOfName.find(parentName);
            if (p == pathOfName.end()) {
                world.GetLog().Error("battle scenes: '{}' names the unknown parent '{}'", name, parentName);
                continue;
            }
            parent = byPath[p->second];
            path = p->second + "/" + name;
        }
        engine::Entity& e = world.CreateEntity(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        e.GetTransform().SetLocalPosition(JsonVec3(item, "pos", glm::vec3(0.0f)));
        e.GetTransform().SetLocalEulerAngles(JsonVec3(item, "rot", glm::vec3(0.0f)));
        if (std::string tag = JsonString(item, "tag"); !tag.empty()) e.SetTag(tag);
        if (std::string layer = JsonString(item, "layer"); !layer.empty()) e.SetLayer(layers.NameToLayer(layer));
        if (item.contains("box")) {
            auto& box = e.AddComponent<engine::BoxCollider>();
            box.Size = JsonVec3(item, "box", glm::vec3(1.0f));
            box.IsTrigger = JsonFlag(item, "trigger");
        }
        if (JsonFlag(item, "camera")) e.AddComponent<engine::Camera>();
        if (JsonFlag(item, "camera") && JsonString(item, "tag") == "MainCamera") e.AddComponent<ShakeCamera>();
        if (JsonFlag(item, "animator")) e.AddComponent<engine::Animator>();
        if (JsonFlag(item, "ui")) {
            e.AddComponent<engine::ui::RectTransform>();
            e.AddComponent<engine::ui::Label>();
            e.AddComponent<engine::Animator>();
        }
        if (JsonFlag(item, "card")) {
            e.AddComponent<engine::ui::Image>();
            e.AddComponent<CardInfo>();
        }
        if (JsonFlag(item, "toggle")) e.AddComponent<engine::ui::Toggle>();
        if (auto s = item.find("slider"); s != item.end() && s->is_array() && s->size() == 2 && (*s)[0].is_number() &&
                                          (*s)[1].is_number()) {
            auto& slider = e.AddComponent<engine::ui::Slider>();
            slider.SetMinValue((*s)[0].get<float>());
            slider.SetMaxValue((*s)[1].get<float>());
        }
        // "size" gives a UI object its rectangle, "canvas" the root of the screen's.
        auto c = item.find("canvas");
        if (c == item.end()) c = item.find("size");
        if (c != item.end()) {
            auto* rect = e.GetComponent<engine::ui::RectTransform>();
            if (rect == nullptr) rect = &e.AddComponent<engine::ui::RectTransform>();
            if (c->is_array() && c->size() == 2 && (*c)[0].is_number() && (*c)[1].is_number()) {
                rect->SetSizeDelta({(*c)[0].get<float>(), (*c)[1].get<float>()});
                rect->SetPivot({0.5f, 0.5f});
            }
        }
        // Components of other subsystems, by the names they registered (the skill buttons).
        if (auto names = item.find("components"); names != item.end() && names->is_array()) {
            for (const auto& n : *names) {
                if (n.is_string()) UnitComponents::Of(world).Add(e, n.get<std::string>());
            }
        }
        if (JsonFlag(item, "tower")) e.AddComponent<controledetorre>();
        if (item.contains("box") && colidir_over::IsAreaName(name)) e.AddComponent<colidir_over>();
        if (name == "card1" || name == "card2" || name == "card3" || name == "card4") e.AddComponent<checkDragCard>();
        if (name == "telacartas") e.AddComponent<CardGroup>();
        if (JsonFlag(item, "match")) e.AddComponent<gerenciar_jogo1>();
        // The skill test with its player spawn points, by object name.
        if (auto marks = item.find("skillTest"); marks != item.end() && marks->is_array()) {
            auto& test = e.AddComponent<SpawnEnemyTest>();
            for (const auto& mark : *marks) {
                auto p = mark.is_string() ? pathOfName.find(mark.get<std::string>()) : pathOfName.end();
                if (p != pathOfName.end()) {
                    test.PosSpawnPlayer.emplace_back(byPath[p->second]);
                } else {
                    world.GetLog().Error("battle scenes: the skill test names an unknown spawn point");
                }
            }
        }
        if (JsonFlag(item, "controller")) e.AddComponent<MainController>();
        if (std::string team = JsonString(item, "towerUnit"); !team.empty()) {
            auto v = item.find("towerView");
            UnitTemplates::MakeTower(e, team, v != item.end() && v->is_number_integer() ? v->get<int>() : 0);
        }
        if (auto v = item.find("view"); v != item.end() && v->is_number_integer()) {
            e.AddComponent<engine::realtime::RoomView>().SetSceneViewId(v->get<int>());
        }
        if (item.contains("active") && !JsonFlag(item, "active")) e.SetActive(false);
        byPath[path] = &e;
        pathOfName.emplace(name, path);
    }
    // Plain names reach an object by its first path.
    for (auto& [name, path] : pathOfName) byPath.emplace(name, byPath[path]);
    return byPath;
}

void BindMatch(engine::World& world, gerenciar_jogo1& match, const json& layout,
               const std::map<std::string, engine::Entity*, std::less<>>& objects) {
    static const json empty = json::object();
    const json& names = layout.contains("match") && layout["match"].is_object() ? layout["match"] : empty;
    auto find = [&](const std::string& path) -> engine::Entity* {
        auto it = objects.find(path);
        return it != objects.end() ? it->second : nullptr;
    };
    for (const auto& f : gerenciar_jogo1::SceneObjectFields()) {
        std::string path = JsonString(names, std::string(f.Name).c_str());
        if (path.empty()) path = std::string(f.Name);
        match.*(f.Field) = find(path);
    }
    for (const auto& f : gerenciar_jogo1::SceneListFields()) {
        auto& list = match.*(f.Field);
        list.clear();
        auto it = names.find(std::string(f.Name));
        if (it == names.end() || !it->is_array()) continue;
        for (const auto& n : *it) {
            if (n.is_string()) list.emplace_back(find(n.get<std::string>()));
        }
    }
    static const json noTemplates = json::object();
    const json& templates =
        layout.contains("templates") && layout["templates"].is_object() ? layout["templates"] : noTemplates;
    for (const auto& f : gerenciar_jogo1::TemplateFields()) {
        std::string path = JsonString(templates, std::string(f.Name).c_str());
        match.*(f.Field) = path.empty() ? nullptr : world.GetTemplates().Load(path);
    }
}

// The arena's walkable floor ("navigation": flat rectangles at one height).
std::shared_ptr<const engine::NavMesh> ArenaMesh(engine::World& world, const json& layout) {
    auto it = layout.find("navigation");
    if (it == layout.end() || !it->is_object()) return nullptr;
    engine::ArenaGeometry geometry;
    const float height = it->value("height", 0.0f);
    if (auto floors = it->find("floors"); floors != it->end() && floors->is_array()) {
        for (const auto& f : *floors) {
            if (!f.is_array() || f.size() != 4 || !f[0].is_number() || !f[1].is_number() || !f[2].is_number() ||
                !f[3].is_number()) {
                world.GetLog().Warning("battle scenes: a navigation floor is not four numbers; it is left out");
                continue;
            }
            geometry.AddFloor(f[0].get<float>(), f[1].get<float>(), f[2].get<float>(), f[3].get<float>(), height);
        }
    }
    engine::NavBuildSettings settings;
    settings.CellSize = 0.2f;
    std::string error;
    auto mesh = engine::NavMesh::Build(geometry, settings, &error);
    if (!mesh) world.GetLog().Error("battle scenes: the arena's navigation mesh: {}", error);
    return mesh;
}

void RegisterTemplates(engine::World& world) {
    auto& templates = world.GetTemplates();
    if (!templates.Has(GameTimer::TemplatePath)) templates.Register(GameTimer::TemplatePath, &GameTimer::BuildTemplate);
    UnitTemplates::Register(world);
    if (!templates.Has("Battle/SpawnEffect")) templates.Register("Battle/SpawnEffect", [](engine::Entity&) {});
    if (!templates.Has("Battle/DieEffect")) templates.Register("Battle/DieEffect", [](engine::Entity&) {});
    if (!templates.Has("Battle/skillIconPrefab")) {
        templates.Register("Battle/skillIconPrefab", [](engine::Entity& root) {
            root.AddComponent<engine::ui::RectTransform>();
            engine::Entity& icon = root.GetWorld().CreateEntity("Icon", &root.GetTransform());
            icon.AddComponent<engine::ui::RectTransform>();
            icon.AddComponent<engine::ui::Image>();
        });
    }
    if (!templates.Has("Battle/AIAutoSpawnPrefabs")) {
        templates.Register("Battle/AIAutoSpawnPrefabs", &gerenciar_mobs::BuildTemplate);
    }
    if (!templates.Has("Battle/PrefabInfoSpawn")) {
        templates.Register("Battle/PrefabInfoSpawn", [](engine::Entity& root) {
            root.AddComponent<engine::ui::RectTransform>();
            root.AddComponent<engine::ui::Label>();
        });
    }
}

}  // namespace

namespace {
struct AdditionList {
    std::vector<Addition> List;
};
}  // namespace

bool Build(engine::World& world, std::string_view scene) {
    // A training battle draws from the seed on: what the menu drew before (the shop's daily cards,
    // the trainer's name) leaves its course alone, so a seed repeats it.
    if (scene == "gameplayAI") {
        engine::Random::Restart(world);
        Helper::RestartGenerators(world);
    }
    auto layout = LoadLayout(world);
    if (!layout) return false;
    auto scenes = layout->find("scenes");
    if (scenes == layout->end() || !scenes->is_object() || !scenes->contains(std::string(scene))) {
        world.GetLog().Error("battle scenes: the layout has no scene '{}'", scene);
        return false;
    }
    const json& own = (*scenes)[std::string(scene)];
    RegisterTemplates(world);
    DefineLayers(world, *layout);
    auto objects = MakeObjects(world, (*layout)["objects"]);
    // A scene's own objects come after the shared ones.
    if (auto extra = own.find("objects"); extra != own.end() && extra->is_array()) {
        for (auto& [path, object] : MakeObjects(world, *extra)) objects.emplace(path, object);
    }
    auto* match = objects.count("GamePlay") ? objects["GamePlay"]->GetComponent<gerenciar_jogo1>() : nullptr;
    auto* controller =
        objects.count("MainController") ? objects["MainController"]->GetComponent<MainController>() : nullptr;
    if (match == nullptr || controller == nullptr) {
        world.GetLog().Error("battle scenes: the layout lacks the match manager or the deployment controller");
        return false;
    }
    if (auto a = own.find("indexArena"); a != own.end() && a->is_number_integer()) match->indexArena = a->get<int>();
    BindMatch(world, *match, *layout, objects);
    auto find = [&](const char* name) -> engine::Entity* {
        auto it = objects.find(name);
        return it != objects.end() ? it->second : nullptr;
    };
    // Each tower's model swap watches its "arqueiro" and swaps its two models. A side tower's unit
    // is named after its tower ("PlayerLeftArcher"): a unit's name is its identity between clients,
    // so no two may share one.
    for (auto& [path, object] : objects) {
        auto* swap = object->GetComponent<controledetorre>();
        if (swap == nullptr) continue;
        engine::Entity& tower = *object;
        swap->arqueiro = tower.Find("arqueiro");
        if (!swap->arqueiro) swap->arqueiro = tower.Find(tower.Name() + "Archer");
        swap->torre_boa = tower.Find("torre_boa");
        swap->torre_destruida = tower.Find("torre_destruida");
    }
    if (match->KingPlayerTower) match->controlDestroyPlayer = match->KingPlayerTower->GetComponent<controledetorre>();
    if (match->KingEnemyTower) match->controlDestroyEnemy = match->KingEnemyTower->GetComponent<controledetorre>();
    controller->CanvasRoot = find("CanvasRoot");
    // A press on a hand slot picks its card up; the release, wherever the pointer went, drops it.
    for (int slot = 1; slot <= 4; ++slot) {
        engine::Entity* card = find(("card" + std::to_string(slot)).c_str());
        if (card == nullptr) continue;
        auto& trigger = card->AddComponent<engine::ui::EventTrigger>();
        trigger.Down.AddCall(*match, "carta" + std::to_string(slot));
        trigger.Up.AddCall(*controller, "soltar");
    }
    // The emote panel rides on the deployment controller's network view.
    auto& emotes = objects["MainController"]->AddComponent<emotionPanel>();
    emotes.Panel = find("emotionPanel");
    emotes.EmotionBottom = find("EmotionBottom");
    emotes.EmotionTop = find("EmotionTop");
    InstallRoomPolicy(world);
    auto& navigation = world.Service<engine::Navigation>();
    // Every battle scene plays on the same arena floor: a World builds it once.
    if (!navigation.Mesh()) navigation.SetMesh(ArenaMesh(world, *layout));
    // Units walk only where they are owned; elsewhere their state stream places them.
    navigation.SetOwnerTest([](const engine::Entity& unit) {
        auto* view = unit.GetComponent<engine::realtime::RoomView>();
        return view == nullptr || view->ViewId() == 0 || view->IsMine();
    });
    // The spawn clock's template may have come after the shared UI was made.
    if (GuiManager* gui = GuiManager::Instance(world); gui != nullptr && !gui->PrefabTime) {
        gui->PrefabTime = world.GetTemplates().Load(GameTimer::TemplatePath);
    }
    controller->Player_Towers = find("Player_Towers");
    controller->Enemy_Towers = find("Enemy_Towers");
    const std::function<engine::Entity*(std::string_view)> lookup = [&](std::string_view name) {
        return find(std::string(name).c_str());
    };
    for (const Addition& addition : world.Slot<AdditionList>().List) addition(world, lookup);
    return true;
}

void AddToEveryScene(engine::World& world, Addition addition) {
    world.Slot<AdditionList>().List.push_back(std::move(addition));
}

void Register(engine::World& world) {
    for (std::string_view name :
         {"gameplay1PVP", "gameplay2PVP", "gameplay3PVP", "gameplay4PVP", "gameplayAI", "gameplaySkill"}) {
        std::string scene(name);
        world.GetScenes().RegisterScene(scene, [scene](engine::World& w) { Build(w, scene); });
    }
    RegisterTemplates(world);
    // From the lobby on: its calls are the battle's too, and a guest's forged ones meet the rules there.
    InstallRoomPolicy(world);
}

}  // namespace BattleScenes
