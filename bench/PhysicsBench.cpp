// The cost of one frame in which every unit of a battle asks for the colliders around it (the
// targeting and area searches), as the number of units grows at the density of a battlefield: with
// the uniform grid the frame's cost grows linearly, where a scan of every collider per query
// grows with the square. Each frame moves every unit a little, so the grid is built anew each time.

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

struct Field {
    engine::World world;
    engine::World::Scope scope{world};
    std::vector<engine::Entity*> units;

    explicit Field(int count) {
        // Units 1.5 apart on a square: the neighbourhood of each holds the same number of units
        // whatever the count.
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        for (int i = 0; i < count; ++i) {
            auto& e = world.CreateEntity("unit");
            e.GetTransform().SetPosition({1.5f * static_cast<float>(i % side), 0.0f, 1.5f * static_cast<float>(i / side)});
            e.AddComponent<engine::CapsuleCollider>().Radius = 0.4f;
            units.push_back(&e);
        }
    }
    void Nudge(long frame) {
        float d = (frame % 2 == 0) ? 0.01f : -0.01f;
        for (auto* u : units) u->GetTransform().SetPosition(u->GetTransform().Position() + glm::vec3(d, 0, 0));
    }
};

void BM_OverlapSphereFrame_Grid(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    auto& physics = field.world.Service<engine::PhysicsScene>();
    long frame = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        field.Nudge(frame++);
        physics.SyncTransforms();
        for (auto* u : field.units) found += physics.OverlapSphere(u->GetTransform().Position(), 5.0f).size();
    }
    benchmark::DoNotOptimize(found);
    state.SetComplexityN(state.range(0));
    state.counters["shape_tests_per_query"] =
        static_cast<double>(physics.ShapeTests()) / static_cast<double>(state.iterations() * state.range(0));
}

// The yardstick: every query tests every collider.
void BM_OverlapSphereFrame_Scan(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    std::vector<engine::Collider*> colliders;
    for (auto* u : field.units) colliders.push_back(u->GetComponent<engine::Collider>());
    long frame = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        field.Nudge(frame++);
        for (auto* u : field.units) {
            engine::WorldShape probe;
            probe.Center = u->GetTransform().Position();
            probe.Radius = 5.0f;
            for (auto* c : colliders) found += engine::shapes::Overlap(probe, c->Shape()) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_OverlapSphereFrame_Grid)->RangeMultiplier(2)->Range(64, 4096)->Complexity();
BENCHMARK(BM_OverlapSphereFrame_Scan)->RangeMultiplier(2)->Range(64, 1024)->Complexity();

BENCHMARK_MAIN();
