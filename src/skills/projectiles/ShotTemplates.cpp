#include "skills/projectiles/ShotTemplates.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/core/World.h"
#include "skills/projectiles/NormalBullet.h"
#include "skills/TemplateTable.h"
#include "skills/projectiles/PosBullet.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <type_traits>
#include <map>
#include <memory>

namespace ShotTemplates {
namespace {

using nlohmann::json;

constexpr std::string_view kShotPrefix = "Bullet/";
constexpr std::string_view kEffectPrefix = "Effects/";

using template_table::Get;

// The template data every kind shares.
template <typename Shot>
Shot& AddShot(engine::Entity& root, const json& item) {
    engine::World& world = root.GetWorld();
    if (Get<bool>(item, "trail", false)) {
        engine::Entity& flare = world.CreateEntity("flare", &root.GetTransform());
        flare.AddComponent<engine::ParticleSystem>();
        flare.AddComponent<engine::TrailRenderer>();
    }
    auto& shot = root.AddComponent<Shot>();
    shot.speed = Get<float>(item, "speed", shot.speed);
    shot.bShowDmg = Get<bool>(item, "bShowDmg", false);
    shot.effectPos = Get<int>(item, "effectPos", 0);
    std::string effect = Get<std::string>(item, "effect", "");
    if (!effect.empty()) shot.effectObj = world.GetTemplates().Load(std::string(kEffectPrefix) + effect);
    if constexpr (std::is_base_of_v<Bullet1, Shot>) shot.timeLife = Get<float>(item, "timeLife", shot.timeLife);
    return shot;
}

using KindBuilder = void (*)(engine::Entity&, const json&);

const std::map<std::string, KindBuilder, std::less<>>& Kinds() {
    static const std::map<std::string, KindBuilder, std::less<>> kinds = {
        {"NormalBullet", [](engine::Entity& root, const json& item) { AddShot<NormalBullet>(root, item); }},
        {"NormalBullet3", [](engine::Entity& root, const json& item) { AddShot<NormalBullet3>(root, item); }},
        {"NormalBullet1", [](engine::Entity& root, const json& item) { AddShot<NormalBullet1>(root, item); }},
        {"PosBullet", [](engine::Entity& root, const json& item) { AddShot<PosBullet>(root, item); }},
        {"PosBullet1", [](engine::Entity& root, const json& item) { AddShot<PosBullet1>(root, item); }},
    };
    return kinds;
}

void BuildEffect(engine::Entity& root, const json& item) {
    auto& system = root.GetWorld().CreateEntity("particles", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
    system.Loop = false;
    system.Duration = Get<float>(item, "Duration", system.Duration);
    system.StartLifetime = Get<float>(item, "StartLifetime", system.StartLifetime);
}

}  // namespace

std::vector<std::string> Register(engine::World& world) {
    auto table = template_table::Load(world, Resource, "shot templates", "shots");
    if (!table) return {};
    template_table::RegisterEach(world, table, "effects", kEffectPrefix,
                                 [](const std::string&, const json& item) -> template_table::ItemBuilder {
                                     return item.is_object() ? &BuildEffect : nullptr;
                                 });
    return template_table::RegisterEach(world, table, "shots", kShotPrefix,
                                        template_table::ByKind(world, "shot templates", Kinds()));
}

}  // namespace ShotTemplates
