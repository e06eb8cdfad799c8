/*
 * Turns the JSON resource of the town's templates into builders for buildings, labels, shots, army
 * models and hero intros. Register reads the document and adds one builder per path; the builders
 * carry copies of the values they need, since the document is gone once Register returns.
 * DefenderCard and Sounds read the same resource again on their own, so they work without Register
 * having run. Nothing of the document is kept between calls.
 */
#include "town/TownTemplates.h"


#include "meta/cards/IntroAnim.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Renderer.h"
#include "platform/core/JsonText.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "town/Building.h"
#include "town/TowerBuilding.h"
#include "town/ui/UIInGame.h"
#include "skills/projectiles/NormalBullet.h"

#include <string>

namespace TownTemplates {

namespace {

// Gives null for a missing or damaged resource, after logging the cause, and otherwise an object,
// so callers test is_null once and can then look up keys.
nlohmann::json Load(engine::World& world) {
    auto asset = engine::Resources::LoadText(world, Resource);
    if (!asset) {
        world.GetLog().Error("the town templates resource is missing");
        return {};
    }
    std::string error;
    auto doc = engine::ParseJson(asset->text, &error);
    if (doc.is_discarded() || !doc.is_object()) {
        world.GetLog().Error("the town templates resource is damaged: {}", error);
        return {};
    }
    return doc;
}

// The first builder for a path stays. Register can therefore run again in the same World without
// registering a path twice.
void Add(engine::Templates& templates, const std::string& path, engine::Templates::Builder builder) {
    if (!templates.Has(path)) templates.Register(path, std::move(builder));
}

engine::Entity& Child(engine::Entity& parent, const char* name) {
    return parent.GetWorld().CreateEntity(name, &parent.GetTransform());
}

using engine::ui::Widget;

// Builds a label as a root group with three groups under it, Info, Progress and Collect, so each
// part can be shown or faded without the others. The icon hangs directly under the root and
// follows the root group alone.
void BuildLabel(engine::Entity& root) {
    engine::ui::RectOf(root);
    auto& info = root.AddComponent<HX::UIInfo>();
    info.groupRoot = &root.AddComponent<engine::ui::CanvasGroup>();
    auto& groupInfo = Widget<engine::ui::CanvasGroup>(root, "Info");
    info.groupInfo = &groupInfo;
    info.Name = &Widget<engine::ui::Label>(groupInfo.GetEntity(), "Name");
    info.Level = &Widget<engine::ui::Label>(groupInfo.GetEntity(), "Level");
    auto& groupProgress = Widget<engine::ui::CanvasGroup>(root, "Progress");
    info.groupProgress = &groupProgress;
    info.TimeLeft = &Widget<engine::ui::Label>(groupProgress.GetEntity(), "TimeLeft");
    auto& bar = Widget<engine::ui::Image>(groupProgress.GetEntity(), "Bar");
    bar.SetType(engine::ui::ImageType::Filled);
    info.Progress = &bar;
    info.Icon = &Widget<engine::ui::Image>(root, "Icon");
    auto& groupCollect = Widget<engine::ui::CanvasGroup>(root, "Collect");
    info.groupCollect = &groupCollect;
    auto& bubble = Widget<engine::ui::Image>(groupCollect.GetEntity(), "Bubble");
    info.CollectDialog = &bubble;
    auto& button = bubble.GetEntity().AddComponent<engine::ui::Button>();
    button.OnClick().AddCall(info, "OnButtonCollect");
    info.CollectIcon = &Widget<engine::ui::Image>(bubble.GetEntity(), "Icon");
    // Only the collect bubble takes a tap: the rest of the label lets it through to the town.
    for (engine::ui::Graphic* g : std::initializer_list<engine::ui::Graphic*>{
             info.Name.Get(), info.Level.Get(), info.TimeLeft.Get(), info.Progress.Get(), info.Icon.Get(),
             info.CollectIcon.Get()}) {
        // The bubble is missing from this list because its button needs the hits. A graphic added
        // to the label later belongs in the list, unless it is meant to be tapped.
        g->SetRaycastTarget(false);
    }
}

void BuildCollect(engine::Entity& root) {
    engine::ui::RectOf(root);
    auto& collect = root.AddComponent<HX::UICollect>();
    collect.groupRoot = &root.AddComponent<engine::ui::CanvasGroup>();
    collect.Name = &Widget<engine::ui::Label>(root, "Name");
}

}  // namespace

// Returns true once the whole document has been read. Entries are registered as they are reached,
// so after a false the templates that came before the bad entry are still there.
bool Register(engine::World& world) {
    nlohmann::json doc = Load(world);
    if (doc.is_null()) return false;
    auto& templates = world.GetTemplates();
    try {
        const std::string label = doc.at("labelTemplate").get<std::string>();
        const std::string collect = doc.at("collectTemplate").get<std::string>();
        Add(templates, label, BuildLabel);
        Add(templates, collect, BuildCollect);
        // The two paths are captured by value and loaded only when a building is built. Both
        // templates are registered just above, so they are there by then.
        Add(templates, doc.at("baseTemplate").get<std::string>(), [label, collect](engine::Entity& root) {
            auto& world = root.GetWorld();
            auto& building = root.AddComponent<HX::Building>();
            root.SetTag("Building");
            // What a tap's ray hits; the building sizes it to its footprint.
            root.AddComponent<engine::BoxCollider>();
            auto& grid = Child(root, "Grid");
            grid.AddComponent<engine::Renderer>();
            building.goGrid = &grid;
            building.goArea = &Child(root, "Area");
            auto& arrows = Child(root, "Arrows");
            building.goArrowRoot = &arrows;
            building.goArrowXMinus = &Child(arrows, "ArrowXMinus");
            building.goArrowXPlus = &Child(arrows, "ArrowXPlus");
            building.goArrowZMinus = &Child(arrows, "ArrowZMinus");
            building.goArrowZPlus = &Child(arrows, "ArrowZPlus");
            building.goRangeIn = &Child(root, "RangeIn");
            building.goRangeOut = &Child(root, "RangeOut");
            building.prefUIInfo = world.GetTemplates().Load(label);
            building.prefUICollect = world.GetTemplates().Load(collect);
        });
        // The towers' shots and their firing clip.
        const auto& defence = doc.at("defence");
        // The one clip is handed to each tower body. The builders hold it by shared pointer, which
        // keeps it alive after this function returns.
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->Name = defence.at("shootClip").at("name").get<std::string>();
        clip->Length = defence.at("shootClip").at("length").get<float>();
        for (const auto& [path, shot] : defence.at("shots").items()) {
            // Read here and not inside the builder, so a bad value reaches the handler below
            // instead of throwing when a shot is made.
            const float speed = shot.at("speed").get<float>();
            const float life = shot.at("timeLife").get<float>();
            Add(templates, path, [speed, life](engine::Entity& root) {
                auto& bullet = root.AddComponent<NormalBullet>();
                bullet.speed = speed;
                bullet.timeLife = life;
            });
        }
        const int levels = doc.at("modelLevels").get<int>();
        const std::string wall = doc.at("wallSide").get<std::string>();
        for (const auto& [name, model] : doc.at("models").items()) {
            const float height = model.at("posUI").get<float>();
            std::string projectile;
            glm::vec3 begin(0.0f);
            // A model without a body is no tower: its projectile stays empty, and its builder
            // stops after the renderer and PosUI.
            if (model.contains("body")) {
                projectile = model["body"].at("projectile").get<std::string>();
                auto p = model["body"].at("beginPoint");
                begin = {p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()};
            }
            for (int level = 1; level <= levels; ++level) {
                // Levels run from 1 up to and including modelLevels: with 3, a model named X gives
                // Prefabs/Building/X_1, X_2 and X_3. The builders of one model share the same
                // height, projectile and launch point.
                std::string path = "Prefabs/Building/" + name + "_" + std::to_string(level);
                Add(templates, path, [height, projectile, begin, clip](engine::Entity& root) {
                    root.AddComponent<engine::Renderer>();
                    Child(root, "PosUI").GetTransform().SetLocalPosition({0.0f, height, 0.0f});
                    if (projectile.empty()) return;
                    auto& body = Child(root, "Body");
                    auto& tower = body.AddComponent<HX::TowerBuilding>();
                    auto& anim = body.AddComponent<engine::Animation>();
                    // Keeps the firing clip from starting as soon as the tower appears.
                    anim.PlayAutomatically = false;
                    anim.AddClip(clip);
                    // This handle and BeginPoint refer to parts of this very tower; when it is
                    // copied, TowerBuilding::OnCopied maps them to the copy's parts.
                    tower.Anim = &anim;
                    auto& point = Child(body, "BeginPoint");
                    // The position is local to Body, so the launch point turns with it.
                    point.GetTransform().SetLocalPosition(begin);
                    tower.BeginPoint = &point.GetTransform();
                    // Where the tower's shots launch from, as they look for it on their shooter.
                    Child(point, "attackPivot");
                    tower.Bullet = projectile;
                });
                if (name == wall) {
                    // The wall gets a second template per level: with wallSide X, level 2 adds
                    // Prefabs/Building/X_2Side.
                    Add(templates, path + "Side", [](engine::Entity& root) { root.AddComponent<engine::Renderer>(); });
                }
            }
        }
        for (const auto& [name, count] : doc.at("armies").items()) {
            // A count of 2 for a name gives name_1 and name_2; a count of 0 gives none.
            for (int n = 1; n <= count.get<int>(); ++n) {
                Add(templates, "Prefabs/Army/" + name + "_" + std::to_string(n),
                    [](engine::Entity& root) { root.AddComponent<engine::Renderer>(); });
            }
        }
        const auto& intro = doc.at("heroIntro");
        const std::string animInit = intro.at("animInit").get<std::string>();
        // Intros are numbered from 1 as well, and they share the same AnimInit.
        for (int n = 1; n <= intro.at("count").get<int>(); ++n) {
            Add(templates, "Heroes/Intro/" + std::to_string(n), [animInit](engine::Entity& root) {
                root.AddComponent<engine::Animator>();
                root.AddComponent<IntroAnim>().AnimInit = animInit;
            });
        }
    } catch (const nlohmann::json::exception& e) {
        world.GetLog().Error("the town templates resource is damaged: {}", e.what());
        return false;
    }
    return true;
}

// Returns 0 when there is no card. It looks keys up with find, which does not throw on a missing
// one: a resource without a defence object gives 0 silently, while a defence without a
// whole-number card is logged first. Neither 3.0 nor "3" passes as a whole number.
int DefenderCard(engine::World& world) {
    nlohmann::json doc = Load(world);
    if (doc.is_null()) return 0;
    auto defence = doc.find("defence");
    if (defence == doc.end() || !defence->is_object()) return 0;
    auto card = defence->find("defenderCard");
    if (card == defence->end() || !card->is_number_integer()) {
        world.GetLog().Error("the town templates name no defender card");
        return 0;
    }
    return card->get<int>();
}

std::vector<engine::audio::AudioClip> Sounds(engine::World& world) {
    std::vector<engine::audio::AudioClip> clips;
    nlohmann::json doc = Load(world);
    if (doc.is_null()) return clips;
    try {
        for (const auto& sound : doc.at("sounds")) {
            std::string path = sound.at("path").get<std::string>();
            // Takes the part after the last slash: "A/B/click" gives "click". Without a slash
            // rfind returns npos, and adding 1 wraps to 0, so the whole path becomes the name.
            std::string name = path.substr(path.rfind('/') + 1);
            clips.push_back({path, name, sound.at("length").get<float>()});
        }
    } catch (const nlohmann::json::exception& e) {
        world.GetLog().Error("the town sound list is damaged: {}", e.what());
        // Drops the clips read before the bad entry, so the caller gets the complete list or an
        // empty one.
        clips.clear();
    }
    return clips;
}

}  // namespace TownTemplates
