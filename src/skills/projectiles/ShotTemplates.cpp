/*
 * Turns the "effects" and "shots" sections of a JSON table into templates, each made by a builder
 * that assembles an entity tree from its item. A shot's builder adds the flare and lines first,
 * then the tree of parts with their timing components, then the optional spread, and the component
 * that flies it last; a "local" object puts a second such component on the same root. Missing or
 * unusable values fall back to defaults, so an item needs to list only what differs. Names in the
 * table are matched against fixed maps from name to builder function.
 */
#include "skills/projectiles/ShotTemplates.h"

#include "platform/anim/LineRenderer.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"
#include "skills/effects/EffectTiming.h"
#include "skills/projectiles/BulletRotation.h"
#include "skills/projectiles/CurvelBullet.h"
#include "skills/projectiles/EffectNWayMotion1.h"
#include "skills/projectiles/LightBullet.h"
#include "skills/projectiles/NormalBullet.h"
#include "skills/TemplateTable.h"
#include "skills/projectiles/PosBullet.h"
#include "skills/projectiles/RotateBullet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <map>
#include <memory>

namespace ShotTemplates {
namespace {

using nlohmann::json;

constexpr std::string_view kShotPrefix = "Bullet/";
// Used both to register effects and to load the one a shot names, so the two always agree: "hit"
// in a shot means "Effects/hit".
constexpr std::string_view kEffectPrefix = "Effects/";
constexpr int kMostDirections = 36;

using template_table::Get;

// N numbers, or `fallback` when the item is not an array of N numbers.
template <int N>
glm::vec<N, float> GetVec(const json& item, const char* key, glm::vec<N, float> fallback) {
    // The result is all or nothing: for N = 3, [1, 2] and [1, "a", 3] both give the whole
    // fallback, never a half-filled vector.
    auto it = item.find(key);
    if (it == item.end() || !it->is_array() || it->size() != N) return fallback;
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) {
        const json& v = (*it)[static_cast<std::size_t>(i)];
        if (!v.is_number()) return fallback;
        out[i] = v.get<float>();
    }
    return out;
}

// The timing components and spinners an entry's "timing" list may name, each with its settings.
using TimingBuilder = void (*)(engine::Entity&, const json&);

template <typename T>
void AddDelay(engine::Entity& at, const json& item) {
    // A missing delay means one second, whatever default the component itself has.
    at.AddComponent<T>().delayTime = Get<float>(item, "delayTime", 1.0f);
}
template <typename T>
void AddTrailDelay(engine::Entity& at, const json& item) {
    auto& c = at.AddComponent<T>();
    // Here the component's own values serve as fallbacks, so the two variants may differ in their
    // defaults.
    c.delay = Get<float>(item, "delay", c.delay);
    c.time = Get<float>(item, "time", c.time);
}
template <typename T>
void AddChangeScale(engine::Entity& at, const json& item) {
    auto& c = at.AddComponent<T>();
    c.startTime = Get<float>(item, "startTime", 0.0f);
    // Only finalScale keeps the component's default; a missing start time or speed becomes 0.
    c.finalScale = GetVec<3>(item, "finalScale", c.finalScale);
    c.speed = Get<float>(item, "speed", 0.0f);
}
template <typename T>
void AddFade(engine::Entity& at, const json& item) {
    auto& c = at.AddComponent<T>();
    c.startTime = Get<float>(item, "startTime", 0.0f);
    c.fadeSpeed = Get<float>(item, "fadeSpeed", 0.0f);
}
template <typename T>
void AddFixQueue(engine::Entity& at, const json& item) {
    at.AddComponent<T>().fixQueue = Get<int>(item, "fixQueue", 0);
}
template <typename T>
void AddSpinner(engine::Entity& at, const json& item) {
    auto& c = at.AddComponent<T>();
    c.speed = Get<float>(item, "speed", c.speed);
    c.isX = Get<bool>(item, "isX", c.isX);
    c.isY = Get<bool>(item, "isY", c.isY);
    c.isZ = Get<bool>(item, "isZ", c.isZ);
    // Only some spinners have an allTime member. The requires test drops this line for the others,
    // so one template serves them all.
    if constexpr (requires { c.allTime; }) c.allTime = Get<float>(item, "allTime", c.allTime);
}

const std::map<std::string, TimingBuilder, std::less<>>& TimingKinds() {
    // Built on the first call and kept for the rest of the program. The keys are the exact
    // spellings the table must use, and the lambdas capture nothing, so they convert to plain
    // function pointers.
    static const std::map<std::string, TimingBuilder, std::less<>> kinds = {
        {"Delay", &AddDelay<Delay>},
        {"Delay1", &AddDelay<Delay1>},
        {"DelayEnabledTrainRender", &AddTrailDelay<DelayEnabledTrainRender>},
        {"DelayEnabledTrainRender1", &AddTrailDelay<DelayEnabledTrainRender1>},
        {"DelayToActive",
         [](engine::Entity& at, const json& item) {
             // Its "go" names a part of the entry's tree, set by BuildNode.
             at.AddComponent<DelayToActive>().time = Get<float>(item, "time", 0.0f);
         }},
        {"DelayForActive",
         [](engine::Entity& at, const json& item) {
             // Its "animator" names the part whose animator it plays, set by BuildNode.
             at.AddComponent<DelayForActive>().TimeDelay = Get<float>(item, "TimeDelay", 0.0f);
         }},
        {"ChangeScale", &AddChangeScale<ChangeScale>},
        {"ChangeScale1", &AddChangeScale<ChangeScale1>},
        {"FadeOutAlpha", &AddFade<FadeOutAlpha>},
        {"FadeOutAlpha1", &AddFade<FadeOutAlpha1>},
        {"FixQueue", &AddFixQueue<FixQueue>},
        {"FixQueue1", &AddFixQueue<FixQueue1>},
        {"EffectScript", [](engine::Entity& at, const json&) { at.AddComponent<EffectScript>(); }},
        {"BulletRotation", &AddSpinner<BulletRotation>},
        {"BulletRotation1", &AddSpinner<BulletRotation1>},
        {"BulletRotation2", &AddSpinner<BulletRotation2>},
        {"RotateAngle",
         [](engine::Entity& at, const json& item) {
             at.AddComponent<RotateAngle>().delta_angle = Get<float>(item, "delta_angle", 0.0f);
         }},
    };
    return kinds;
}

// A node of an effect or shot: what it shows (a particle system, a tinted renderer, a trail), its
// timing components and its named parts, each a node of its own.
void BuildNode(engine::Entity& at, engine::Entity& root, const json& item) {
    // `at` is the node being filled, while `root` stays the top of the template throughout the
    // recursion, so names in timing entries are looked up from the top and not from the node that
    // holds them.
    engine::World& world = at.GetWorld();
    // Either key creates the renderer. With only "tint" the queue becomes GeometryQueue; with only
    // "queue" the material keeps its colour.
    if (item.contains("tint") || item.contains("queue")) {
        auto& renderer = at.AddComponent<engine::Renderer>();
        renderer.Materials.front().Color = GetVec<4>(item, "tint", renderer.Materials.front().Color);
        renderer.Materials.front().renderQueue = Get<int>(item, "queue", engine::Material::GeometryQueue);
    }
    if (Get<bool>(item, "trailOnly", false)) at.AddComponent<engine::TrailRenderer>();
    // Parts come before timing because a timing entry may name one of them, and the lookup happens
    // at once.
    if (auto parts = item.find("parts"); parts != item.end() && parts->is_object()) {
        // The JSON library keeps object keys sorted, so parts are built in name order and not in
        // table order. Each part is finished, timing included, before the next one is created: an
        // entry inside "b" can name "a", but not "c".
        for (const auto& [name, part] : parts->items()) {
            if (!part.is_object()) continue;
            engine::Entity& child = world.CreateEntity(name, &at.GetTransform());
            // "Duration" alone decides whether a part gets a particle system; a part with just
            // "StartLifetime" gets none. The system plays once, as looping is switched off.
            if (part.contains("Duration")) {
                auto& system = child.AddComponent<engine::ParticleSystem>();
                system.Loop = false;
                system.Duration = Get<float>(part, "Duration", system.Duration);
                system.StartLifetime = Get<float>(part, "StartLifetime", system.StartLifetime);
            }
            BuildNode(child, root, part);
        }
    }
    if (auto timing = item.find("timing"); timing != item.end() && timing->is_array()) {
        for (const auto& entry : *timing) {
            // An entry that is not an object yields an empty name, which matches no kind, so it
            // ends in the same warning as a misspelt one and the remaining entries are still
            // built.
            std::string name = entry.is_object() ? Get<std::string>(entry, "component", "") : std::string();
            auto kind = TimingKinds().find(name);
            if (kind == TimingKinds().end()) {
                world.GetLog().Warning("shot templates: no timing component '{}' on '{}'", name, at.Name());
                continue;
            }
            kind->second(at, entry);
            if (name == "DelayToActive") {
                std::string go = Get<std::string>(entry, "go", "");
                // A node may carry several of these, so back() is used to reach the one just
                // added; this relies on GetComponents listing components in the order they were
                // added. An empty name leaves go null.
                at.GetComponents<DelayToActive>().back()->go = go.empty() ? nullptr : root.Find(go);
            }
            if (name == "DelayForActive") {
                // The named part's animator (the node's own without a name), made when the part has none.
                std::string path = Get<std::string>(entry, "animator", "");
                // A path that matches no part leaves the animator null; no animator is then
                // created anywhere.
                engine::Entity* part = path.empty() ? &at : root.Find(path);
                engine::Animator* animator = nullptr;
                if (part != nullptr) {
                    animator = part->GetComponent<engine::Animator>();
                    if (animator == nullptr) animator = &part->AddComponent<engine::Animator>();
                }
                at.GetComponents<DelayForActive>().back()->animator = animator;
            }
        }
    }
}

// The lines a lightning shot draws: `lines` children, each a line renderer `lineWidth` wide.
void AddLines(engine::Entity& root, const json& item) {
    // The default of 0 adds nothing, so this can run for every shot. Out-of-range counts are
    // pulled in: 12 gives 8 lines, named line0 to line7, and -3 gives none.
    const int lines = std::clamp(Get<int>(item, "lines", 0), 0, 8);
    for (int i = 0; i < lines; ++i) {
        auto& line = root.GetWorld()
                         .CreateEntity("line" + std::to_string(i), &root.GetTransform())
                         .AddComponent<engine::LineRenderer>();
        line.startWidth = line.endWidth = Get<float>(item, "lineWidth", 0.2f);
        line.shadowCastingMode = engine::ShadowCastingMode::Off;
        line.receiveShadows = false;
    }
}

// A kind's component with its values (also a template's second, local kind).
template <typename Shot>
Shot& AddKindOnly(engine::Entity& root, const json& item) {
    auto& shot = root.AddComponent<Shot>();
    // Speed falls back to the kind's own default, while bShowDmg and effectPos are reset to false
    // and 0 when the item lacks them.
    shot.speed = Get<float>(item, "speed", shot.speed);
    shot.bShowDmg = Get<bool>(item, "bShowDmg", false);
    shot.effectPos = Get<int>(item, "effectPos", 0);
    std::string effect = Get<std::string>(item, "effect", "");
    if (!effect.empty()) shot.effectObj = root.GetWorld().GetTemplates().Load(std::string(kEffectPrefix) + effect);
    // timeLife is read just for kinds derived from Bullet1, and the lines below set flag, r and y
    // just where the kind has such a member. A kind that gains a public member of one of these
    // names therefore starts reading it from the table with no change here.
    if constexpr (std::is_base_of_v<Bullet1, Shot>) shot.timeLife = Get<float>(item, "timeLife", shot.timeLife);
    if constexpr (requires { shot.flag; }) shot.flag = Get<float>(item, "flag", shot.flag);
    if constexpr (requires { shot.r; }) shot.r = Get<float>(item, "r", shot.r);
    if constexpr (requires { shot.y; }) shot.y = Get<float>(item, "y", shot.y);
    return shot;
}

// The template data every kind shares.
template <typename Shot>
Shot& AddShot(engine::Entity& root, const json& item) {
    engine::World& world = root.GetWorld();
    if (Get<bool>(item, "trail", false)) {
        engine::Entity& flare = world.CreateEntity("flare", &root.GetTransform());
        flare.AddComponent<engine::ParticleSystem>();
        flare.AddComponent<engine::TrailRenderer>();
    }
    AddLines(root, item);
    // The shot's root is both the node to fill and the place where names are looked up. The flare
    // and the lines already exist by now, so timing entries can name them too.
    BuildNode(root, root, item);
    if (auto nway = item.find("nway"); nway != item.end() && nway->is_object()) AddSpread(root, *nway);
    // The kind's component is added last, when its children are complete.
    return AddKindOnly<Shot>(root, item);
}

using KindBuilder = void (*)(engine::Entity&, const json&);

using KindOnlyBuilder = void (*)(engine::Entity&, const json&);

template <typename Shot>
void AddLocalKind(engine::Entity& root, const json& item) {
    // Drops the returned reference so that the signature fits the function pointers in the table
    // below. No parts are built here: the second kind shares the tree made for the first.
    AddKindOnly<Shot>(root, item);
}

const std::map<std::string, KindOnlyBuilder, std::less<>>& LocalKinds() {
    // Kinds that never launch from attack data: on a networked copy they stay idle, and a hero
    // volley's local copy of the same template flies with them.
    static const std::map<std::string, KindOnlyBuilder, std::less<>> kinds = {
        {"PosBullet", &AddLocalKind<PosBullet>},
        {"PosBullet1", &AddLocalKind<PosBullet1>},
        {"CurvelBullet1", &AddLocalKind<CurvelBullet1>},
        {"RotateBullet", &AddLocalKind<RotateBullet>},
        {"RotateBullet1", &AddLocalKind<RotateBullet1>},
        {"RotateBullet2", &AddLocalKind<RotateBullet2>},
        {"xuanzhuanBullet", &AddLocalKind<xuanzhuanBullet>},
    };
    return kinds;
}

template <typename Shot>
void Build(engine::Entity& root, const json& item) {
    AddShot<Shot>(root, item);
    // "local": a second kind for the hero volleys that fly local copies of this template.
    auto local = item.find("local");
    // Having no "local" is the normal case and passes without a message.
    if (local == item.end()) return;
    // A "local" that is not an object gives an empty kind, which fails the lookup and is logged.
    // The template's main kind has been added by then and stays.
    const std::string kind = local->is_object() ? Get<std::string>(*local, "kind", "") : std::string();
    auto found = LocalKinds().find(kind);
    if (found == LocalKinds().end()) {
        root.GetWorld().GetLog().Error("shot templates: '{}' has a local kind '{}' that is not a local shot kind",
                                       root.Name(), kind);
        return;
    }
    // The builder receives the inner object, so nothing is inherited from the outer item: with
    // speed 8 outside and none inside "local", the second kind keeps its own default speed.
    found->second(root, *local);
}

const std::map<std::string, KindBuilder, std::less<>>& Kinds() {
    // A new kind needs a line here to be usable as a template's main kind, and one in LocalKinds()
    // as well if hero volleys are to fly it as a second kind.
    static const std::map<std::string, KindBuilder, std::less<>> kinds = {
        {"NormalBullet", &Build<NormalBullet>},
        {"NormalBullet3", &Build<NormalBullet3>},
        {"NormalBullet1", &Build<NormalBullet1>},
        {"PosBullet", &Build<PosBullet>},
        {"PosBullet1", &Build<PosBullet1>},
        {"CurvelBullet", &Build<CurvelBullet>},
        {"CurvelBullet1", &Build<CurvelBullet1>},
        {"CurvelBullet2", &Build<CurvelBullet2>},
        {"LightBullet", &Build<LightBullet>},
        {"LightBullet1", &Build<LightBullet1>},
        {"LightBullet3", &Build<LightBullet3>},
        {"RotateBullet", &Build<RotateBullet>},
        {"RotateBullet1", &Build<RotateBullet1>},
        {"RotateBullet2", &Build<RotateBullet2>},
        {"xuanzhuanBullet", &Build<xuanzhuanBullet>},
        {"xuanzhuanBullet1", &Build<xuanzhuanBullet1>},
    };
    return kinds;
}

void BuildEffect(engine::Entity& root, const json& item) {
    // The "particles" child is made even when the item gives no duration. BuildNode reads
    // "Duration" for parts only, so the item's own values have to be applied here.
    auto& system = root.GetWorld().CreateEntity("particles", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
    system.Loop = false;
    system.Duration = Get<float>(item, "Duration", system.Duration);
    system.StartLifetime = Get<float>(item, "StartLifetime", system.StartLifetime);
    // Runs after the child exists, so the effect's timing entries can refer to "particles".
    BuildNode(root, root, item);
}

}  // namespace

void AddSpread(engine::Entity& root, const json& nway) {
    engine::World& world = root.GetWorld();
    // The child hangs under the root and the spread keeps a plain pointer to its transform, so the
    // child must stay in place as long as the spread uses it.
    engine::Entity& child = world.CreateEntity(Get<std::string>(nway, "child", "way"), &root.GetTransform());
    child.AddComponent<engine::Renderer>();
    auto& spread = root.AddComponent<EffectNWayMotion1>();
    spread.WayChild = &child.GetTransform();
    // Each direction is an object (a networked shot in ring mode): a table's count stays modest.
    spread.DirectionWay = std::clamp(Get<int>(nway, "DirectionWay", spread.DirectionWay), 0, kMostDirections);
    // A "DirectionWay" of 50 has become 36 above and -1 has become 0; these remaining settings are
    // taken as given, without a range check.
    spread.UseSpreadDirection = Get<bool>(nway, "UseSpreadDirection", spread.UseSpreadDirection);
    spread.SpreadAngle = Get<int>(nway, "SpreadAngle", spread.SpreadAngle);
    spread.StopEffectsTime = Get<float>(nway, "StopEffectsTime", spread.StopEffectsTime);
}

std::vector<std::string> Register(engine::World& world) {
    auto table = template_table::Load(world, Resource, "shot templates", "shots");
    // A table that cannot be loaded registers nothing and gives an empty list.
    if (!table) return {};
    // Effects go in before the shots that name them. Their own names are not returned, so the
    // caller receives just the shots. An item that is not an object gets a null builder.
    template_table::RegisterEach(world, table, "effects", kEffectPrefix,
                                 [](const std::string&, const json& item) -> template_table::ItemBuilder {
                                     return item.is_object() ? &BuildEffect : nullptr;
                                 });
    return template_table::RegisterEach(world, table, "shots", kShotPrefix,
                                        template_table::ByKind(world, "shot templates", Kinds()));
}

std::vector<std::string> RegisterShotsUnder(engine::World& world, std::string_view folder) {
    auto table = template_table::Load(world, Resource, "shot templates", "shots");
    if (!table) return {};
    // The caller's folder takes the place of "Bullet/", so the same shots can be registered under
    // another path. The "effects" section is not read here, so effects these shots name must be
    // registered separately.
    return template_table::RegisterEach(world, table, "shots", folder,
                                        template_table::ByKind(world, "shot templates", Kinds()));
}

}  // namespace ShotTemplates
