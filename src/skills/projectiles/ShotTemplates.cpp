#include "skills/projectiles/ShotTemplates.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"
#include "skills/projectiles/NormalBullet.h"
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

template <typename T>
T Get(const json& item, const char* key, T fallback) {
    auto it = item.find(key);
    if (it == item.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        return fallback;
    }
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
    auto asset = engine::Resources::LoadText(world, Resource);
    if (!asset) {
        world.GetLog().Error("shot templates: no resource '{}'", Resource);
        return {};
    }
    json parsed = json::parse(asset->text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("shots") || !parsed["shots"].is_object()) {
        world.GetLog().Error("shot templates: '{}' is not a shot table", Resource);
        return {};
    }
    auto table = std::make_shared<const json>(std::move(parsed));
    auto& templates = world.GetTemplates();
    if (auto effects = table->find("effects"); effects != table->end() && effects->is_object()) {
        for (const auto& [name, item] : effects->items()) {
            std::string path = std::string(kEffectPrefix) + name;
            if (templates.Has(path) || !item.is_object()) continue;
            const json* entry = &item;
            templates.Register(path, [table, entry](engine::Entity& root) { BuildEffect(root, *entry); });
        }
    }
    std::vector<std::string> paths;
    for (const auto& [name, item] : (*table)["shots"].items()) {
        auto kind = item.is_object() ? Kinds().find(Get<std::string>(item, "kind", "")) : Kinds().end();
        if (kind == Kinds().end()) {
            world.GetLog().Warning("shot templates: '{}' has no known kind; it is left out", name);
            continue;
        }
        std::string path = std::string(kShotPrefix) + name;
        paths.push_back(path);
        if (templates.Has(path)) continue;
        KindBuilder build = kind->second;
        const json* entry = &item;
        templates.Register(path, [table, entry, build](engine::Entity& root) { build(root, *entry); });
    }
    return paths;
}

}  // namespace ShotTemplates
