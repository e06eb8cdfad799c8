#pragma once

#include "battle/units/UnitAttackFixture.h"

#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"

#include <string>
#include <vector>

// A room of `clients` with the "Player" hero at (-8, 0, -3) and the "Enemy" foe at (8, 0, 3), both
// standing, and the calls that reach the foe's object counted on the master.
struct SkillRoom {
    explicit SkillRoom(int clients = 2) : b(clients) {
        for (std::int32_t id : {b.hero, b.foe}) {
            for (int i = 0; i < clients; ++i) {
                engine::World::Scope scope(b.battle.rooms.World(i));
                b.Control(id, i).bPauseAnim = true;
                if (b.Control(id, i).animator) b.Control(id, i).animator->SetEnabled(false);
            }
        }
        foeCalls = &b.CountCalls(b.foe, 0);
        heroCalls = &b.CountCalls(b.hero, 0);
    }

    // Client `from` creates the skill object `path` at `at`, cast by the hero (or `caster`), with
    // `target` as its target name.
    std::int32_t Cast(const std::string& path, const glm::vec3& at, const std::string& target = "", int from = 0,
                      std::int32_t damage = 50, std::string caster = {}) {
        engine::World& world = b.battle.rooms.World(from);
        engine::World::Scope scope(world);
        if (caster.empty()) caster = b.Unit(b.hero, from).Name();
        AttackInstantiationData data{"Player", caster, at, target, damage, 1};
        return b.battle.rooms.Client(from).Instantiate(path, at, glm::quat(1, 0, 0, 0), 0, data.ToValues());
    }
    // Client `from` creates `path` with whatever data it is given.
    std::int32_t CastRaw(const std::string& path, const glm::vec3& at, engine::realtime::RoomValues data, int from = 0) {
        engine::World::Scope scope(b.battle.rooms.World(from));
        return b.battle.rooms.Client(from).Instantiate(path, at, glm::quat(1, 0, 0, 0), 0, std::move(data));
    }
    // The copy of view `id` on client i, or null.
    engine::Entity* Copy(std::int32_t id, int i = 0) {
        auto* view = b.battle.rooms.Client(i).FindView(id);
        return view != nullptr && !view->GetEntity().IsDestroyed() ? &view->GetEntity() : nullptr;
    }
    bool GoneEverywhere(std::int32_t id) {
        for (int i = 0; i < b.battle.rooms.Size(); ++i) {
            if (Copy(id, i) != nullptr) return false;
        }
        return true;
    }
    void Place(std::int32_t unit, const glm::vec3& at) {
        for (int i = 0; i < b.battle.rooms.Size(); ++i) b.Unit(unit, i).GetTransform().SetPosition(at);
    }
    float Now() { return b.Master().GetTime().Seconds(); }
    std::vector<engine::Entity*> Named(int client, std::string_view name) {
        std::vector<engine::Entity*> out;
        for (engine::Entity* e : b.battle.rooms.World(client).RootEntities()) {
            if (e->Name() == name) out.push_back(e);
        }
        return out;
    }

    UnitAttackBattle b;
    DamageCalls* foeCalls = nullptr;
    DamageCalls* heroCalls = nullptr;
};
