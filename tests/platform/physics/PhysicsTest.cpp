#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "support/FrameHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using engine::Collider;
using engine::PhysicsScene;
using engine::TriggerQuery;
using Journal = std::vector<std::string>;

// Writes each contact callback as "<object>.<callback>(<other object>)".
class ContactLog : public engine::Component, public engine::ContactHandler {
public:
    explicit ContactLog(Journal* journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", *c.Other); }
    void OnCollisionStay(const engine::Collision& c) override { Note("CollisionStay", *c.Other); }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", *c.Other); }

    void Note(const char* what, Collider& other) {
        journal_->push_back(GetEntity().Name() + "." + what + "(" + other.GetEntity().Name() + ")");
        if (onNote) onNote(other);
    }
    Journal* journal_;
    std::function<void(Collider&)> onNote;
};

enum class Body { None, Kinematic, Dynamic };

class Physics : public ::testing::Test {
protected:
    engine::Entity& Object(const char* name, glm::vec3 at, bool trigger = false, Body body = Body::None,
                           float radius = 0.5f) {
        auto& e = world_.CreateEntity(name);
        e.GetTransform().SetPosition(at);
        auto& sphere = e.AddComponent<engine::SphereCollider>();
        sphere.Radius = radius;
        sphere.IsTrigger = trigger;
        if (body != Body::None) {
            auto& rb = e.AddComponent<engine::Rigidbody>();
            rb.UseGravity = false;
            rb.IsKinematic = body == Body::Kinematic;
        }
        e.AddComponent<ContactLog>(&journal_);
        return e;
    }
    // One frame of exactly one fixed step.
    Journal Step() {
        journal_.clear();
        world_.Step(0.02f);
        return journal_;
    }

    engine::World world_;
    engine::World::Scope scope_{world_};
    PhysicsScene& physics_ = world_.Service<PhysicsScene>();
    Journal journal_;
};

TEST_F(Physics, ContactsBeginGoOnAndEndInTheFixedStep) {
    struct Case {
        const char* what;
        bool aTrigger;
        Body aBody;
        bool bTrigger;
        Body bBody;
        const char* kind;  // "Trigger", "Collision" or "" for no callbacks
    };
    const Case cases[] = {
        {"trigger and moving body", true, Body::None, false, Body::Dynamic, "Trigger"},
        {"trigger and kinematic body", true, Body::None, false, Body::Kinematic, "Trigger"},
        {"two triggers, one with a body", true, Body::None, true, Body::Kinematic, "Trigger"},
        {"trigger and a bare collider", true, Body::None, false, Body::None, ""},
        {"solid and moving body", false, Body::None, false, Body::Dynamic, "Collision"},
        {"kinematic and moving body", false, Body::Kinematic, false, Body::Dynamic, "Collision"},
        {"solid and kinematic body", false, Body::None, false, Body::Kinematic, ""},
        {"two bare colliders", false, Body::None, false, Body::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        engine::World::Scope scope(world);
        Journal journal;
        auto make = [&](const char* name, glm::vec3 at, bool trigger, Body body) -> engine::Entity& {
            auto& e = world.CreateEntity(name);
            e.GetTransform().SetPosition(at);
            e.AddComponent<engine::SphereCollider>().IsTrigger = trigger;
            if (body != Body::None) {
                auto& rb = e.AddComponent<engine::Rigidbody>();
                rb.UseGravity = false;
                rb.IsKinematic = body == Body::Kinematic;
            }
            e.AddComponent<ContactLog>(&journal);
            return e;
        };
        make("a", {0, 0, 0}, c.aTrigger, c.aBody);
        auto& b = make("b", {3, 0, 0}, c.bTrigger, c.bBody);
        auto step = [&] {
            journal.clear();
            world.Step(0.02f);
            return journal;
        };
        std::string k = c.kind;
        auto both = [&](const std::string& phase) {
            return k.empty() ? Journal{} : Journal{"a." + k + phase + "(b)", "b." + k + phase + "(a)"};
        };
        EXPECT_EQ(step(), Journal{});
        b.GetTransform().SetPosition({0.8f, 0, 0});
        EXPECT_EQ(step(), both("Enter"));
        EXPECT_EQ(step(), both("Stay"));
        EXPECT_EQ(step(), both("Stay"));
        b.GetTransform().SetPosition({1.1f, 0, 0});
        EXPECT_EQ(step(), both("Exit"));
        EXPECT_EQ(step(), Journal{});
        // A frame without a fixed step raises nothing; two fixed steps in one frame, twice.
        b.GetTransform().SetPosition({0, 0, 0});
        journal.clear();
        world.Step(0.005f);
        EXPECT_EQ(journal, Journal{});
        world.Step(0.035f);
        Journal twice = both("Enter");
        for (auto& s : both("Stay")) twice.push_back(s);
        EXPECT_EQ(journal, twice);
    }
}

TEST_F(Physics, CallbacksComeInCreationOrderAndSurviveChanges) {
    auto& zone3 = Object("zone3", {4, 0, 0}, true);
    auto& zone1 = Object("zone1", {-4, 0, 0}, true);
    auto& zone2 = Object("zone2", {0, 0, 0}, true);
    auto& unit = Object("unit", {0, 0, 20}, false, Body::Kinematic, 5.0f);
    EXPECT_EQ(Step(), Journal{});
    unit.GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(Step(), (Journal{"zone3.TriggerEnter(unit)", "unit.TriggerEnter(zone3)", "zone1.TriggerEnter(unit)",
                               "unit.TriggerEnter(zone1)", "zone2.TriggerEnter(unit)", "unit.TriggerEnter(zone2)"}));

    // A callback that destroys the other object: the rest of the step goes on without it.
    zone3.GetComponent<ContactLog>()->onNote = [&](Collider& other) { world_.DestroyImmediate(other.GetEntity()); };
    EXPECT_EQ(Step(), (Journal{"zone3.TriggerStay(unit)"}));
    EXPECT_EQ(Step(), Journal{});
    (void)zone1;
    (void)zone2;
}

TEST_F(Physics, SwitchedOffColliderLeavesSilentlyAndThrowsAreContained) {
    auto& zone = Object("zone", {0, 0, 0}, true);
    auto& unit = Object("unit", {0, 0, 0}, false, Body::Kinematic);
    EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter(unit)", "unit.TriggerEnter(zone)"}));
    unit.GetComponent<engine::SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(Step(), Journal{});
    unit.GetComponent<engine::SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter(unit)", "unit.TriggerEnter(zone)"}));

    std::vector<std::string> log;
    world_.GetLog().AddSink([&](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
    zone.GetComponent<ContactLog>()->onNote = [](Collider&) { throw std::runtime_error("boom"); };
    EXPECT_EQ(Step(), (Journal{"zone.TriggerStay(unit)", "unit.TriggerStay(zone)"}));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("OnTriggerStay"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("boom"), std::string::npos) << log[0];
}

TEST_F(Physics, BodyOnAParentHearsItsChildsContacts) {
    auto& zone = Object("zone", {0, 0, 0}, true);
    auto& unit = world_.CreateEntity("unit");
    unit.GetTransform().SetPosition({0, 0, 10});
    unit.AddComponent<engine::Rigidbody>().IsKinematic = true;
    unit.AddComponent<ContactLog>(&journal_);
    auto& feet = world_.CreateEntity("feet", &unit.GetTransform());
    feet.AddComponent<engine::CapsuleCollider>();
    feet.AddComponent<ContactLog>(&journal_);
    EXPECT_EQ(Step(), Journal{});
    unit.GetTransform().SetPosition({0, 1.2f, 0});
    EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter(feet)", "feet.TriggerEnter(zone)", "unit.TriggerEnter(zone)"}));
    (void)zone;
}

TEST_F(Physics, OverlapSphereByLayerAndTriggerInCreationOrder) {
    physics_.Layers().Define(8, "Area");
    physics_.Layers().Define(9, "Unit");
    auto& far = Object("far", {2.9f, 0, 0});
    auto& area = Object("area", {0, 0, 1}, true);
    auto& near = Object("near", {0.5f, 0, 0});
    auto& other = Object("other", {0, 0, -1});
    Object("outside", {4, 0, 0});
    area.SetLayer(physics_.Layers().NameToLayer("Area"));
    near.SetLayer(9);
    other.SetLayer(9);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->GetEntity().Name());
        return out;
    };
    using Names = std::vector<std::string>;
    const glm::vec3 o{0, 0, 0};
    EXPECT_EQ(names(physics_.OverlapSphere(o, 3)), (Names{"far", "area", "near", "other"}));
    EXPECT_EQ(names(physics_.OverlapSphere(o, 3, engine::AllLayers, TriggerQuery::Ignore)), (Names{"far", "near", "other"}));
    EXPECT_EQ(names(physics_.OverlapSphere(o, 3, physics_.Layers().GetMask({"Area"}))), (Names{"area"}));
    EXPECT_EQ(names(physics_.OverlapSphere(o, 3, physics_.Layers().GetMask({"Unit", "Default", "nothing"}))),
              (Names{"far", "near", "other"}));
    EXPECT_EQ(names(physics_.OverlapSphere(o, 3, 0)), Names{});
    EXPECT_EQ(names(physics_.OverlapSphere(o, 0)), (Names{"near"}));  // touching counts
    EXPECT_EQ(names(physics_.OverlapSphere(o, -1)), Names{});

    // A collider moved after the frame's first query is found there from the next frame.
    far.GetTransform().SetPosition({40, 0, 0});
    EXPECT_EQ(names(physics_.OverlapSphere(o, 3, 1u)), (Names{"far"}));
    world_.Step(0.001f);
    EXPECT_EQ(names(physics_.OverlapSphere(o, 3, 1u)), Names{});
    far.GetTransform().SetPosition({0, 0, 0});
    physics_.SyncTransforms();
    EXPECT_EQ(names(physics_.OverlapSphere(o, 3, 1u)), (Names{"far"}));
    // New, disabled and destroyed colliders count at once.
    Object("new", {1, 0, 0});
    near.GetComponent<engine::SphereCollider>()->SetEnabled(false);
    world_.DestroyImmediate(other);
    EXPECT_EQ(names(physics_.OverlapSphere(o, 3)), (Names{"far", "area", "new"}));
}

TEST_F(Physics, RayHitsTheNearestOlderFirst) {
    auto& wall = world_.CreateEntity("wall");
    wall.GetTransform().SetPosition({0, 0, 10});
    wall.AddComponent<engine::BoxCollider>().Size = {4, 4, 1};
    Object("ball", {0, 0, 5});
    Object("twin", {0, 0, 5});
    Object("zone", {0, 0, 2}, true);

    auto hit = physics_.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Hit->GetEntity().Name(), "zone");
    EXPECT_NEAR(hit->Distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->Normal.z, -1.0f, 1e-4f);

    hit = physics_.Raycast({0, 0, 0}, {0, 0, 2}, 100, engine::AllLayers, TriggerQuery::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Hit->GetEntity().Name(), "ball");  // "twin" is as near, and younger
    EXPECT_NEAR(hit->Point.z, 4.5f, 1e-4f);

    auto all = physics_.RaycastAll({0, 0, 0}, {0, 0, 1}, 9.6f);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].Hit->GetEntity().Name(), "wall");
    EXPECT_NEAR(all[0].Distance, 9.5f, 1e-4f);
    EXPECT_EQ(physics_.RaycastAll({0, 0, 0}, {0, 0, 1}, 9.4f).size(), 3u);

    EXPECT_FALSE(physics_.Raycast({0, 0, 5}, {0, 0, -1}, 2.0f)) << "a ray from inside a ball misses it";
    EXPECT_FALSE(physics_.Raycast({0, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(physics_.Raycast({0, 0, 0}, {0, 0, 0}));
}

// The grid kept from step to step answers as one built afresh: two Worlds make the same moves,
// and one of them has its grid rebuilt in full before every step and every query.
TEST(PhysicsScene, TheKeptGridAnswersAsAFreshOne) {
    struct Side {
        engine::World world;
        engine::World::Scope scope{world};
        PhysicsScene& physics = world.Service<PhysicsScene>();
        Journal journal;
        std::vector<engine::Entity*> movers;
        engine::Entity* grower = nullptr;

        engine::Entity& Ball(const std::string& name, glm::vec3 at, bool body, bool trigger = false) {
            auto& e = world.CreateEntity(name);
            e.GetTransform().SetPosition(at);
            e.AddComponent<engine::SphereCollider>().IsTrigger = trigger;
            if (body) e.AddComponent<engine::Rigidbody>().UseGravity = false;
            e.AddComponent<ContactLog>(&journal);
            return e;
        }
        Side() {
            // A floor too large for the cells, a trigger zone, and bodies that move.
            auto& floor = world.CreateEntity("floor");
            floor.GetTransform().SetPosition({0, -1.5f, 0});
            floor.AddComponent<engine::BoxCollider>().Size = {30, 2, 30};
            floor.AddComponent<ContactLog>(&journal);
            Ball("zone", {0, 0, 0}, false, true).GetComponent<engine::SphereCollider>()->Radius = 1.5f;
            for (int j = 0; j < 6; ++j) movers.push_back(&Ball("m" + std::to_string(j), {0, 0, 3.0f * j}, true));
            grower = &Ball("grower", {4, 0, 4}, true);
        }
    };
    Side kept, fresh;
    auto names = [](const auto& found) {
        std::vector<std::string> out;
        for (const auto& f : found) {
            if constexpr (std::is_same_v<std::decay_t<decltype(f)>, engine::RaycastHit>) {
                out.push_back(f.Hit->GetEntity().Name() + "@" + std::to_string(f.Distance));
            } else {
                out.push_back(f->GetEntity().Name());
            }
        }
        return out;
    };
    // What the queries find now, as names.
    auto look = [&](Side& side, bool rebuild) {
        if (rebuild) side.physics.SetCellSize(2.0f);
        std::vector<std::string> seen;
        for (float x = -8; x <= 8; x += 2.5f) {
            for (float z = -4; z <= 16; z += 2.5f) {
                for (auto& n : names(side.physics.OverlapSphere({x, 0.3f, z}, 1.2f))) seen.push_back(n);
            }
            for (auto& n : names(side.physics.RaycastAll({x, 0.2f, -10}, {0, 0, 1}))) seen.push_back(n);
        }
        return seen;
    };
    auto move = [](Side& side, int i) {
        // Each mover crosses cells every few steps; the grower swells past what the cells list
        // and shrinks again; movers go to no finite place and back, one as another leaves; colliders come
        // and go.
        for (std::size_t j = 0; j < side.movers.size(); ++j) {
            const float x = -6.0f + std::fmod(0.7f * static_cast<float>(i) + 1.9f * static_cast<float>(j), 12.0f);
            const float y = 0.4f * static_cast<float>((i + static_cast<int>(j)) % 3);
            side.movers[j]->GetTransform().SetPosition({x, y, 2.2f * static_cast<float>(j) - 2.0f});
        }
        auto* grow = side.grower->GetComponent<engine::SphereCollider>();
        grow->Radius = i % 10 < 5 ? 0.5f + 1.5f * static_cast<float>(i % 10) : 0.5f;
        if (i == 7) side.movers[1]->GetTransform().SetPosition({NAN, 0, 0});
        if (i == 8) side.movers[4]->GetTransform().SetPosition({0, NAN, 0});
        if (i == 12) side.movers[2]->GetComponent<engine::SphereCollider>()->SetEnabled(false);
        if (i == 16) side.movers[2]->GetComponent<engine::SphereCollider>()->SetEnabled(true);
        if (i == 20) side.world.DestroyImmediate(*side.movers[3]);
        if (i == 20) side.movers.erase(side.movers.begin() + 3);
        if (i == 24) {
            for (int k = 0; k < 40; ++k) {
                side.movers.push_back(&side.Ball("n" + std::to_string(k), {0, 0, 0.3f * static_cast<float>(k)}, true));
            }
        }
    };
    int contacts = 0;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        move(kept, i);
        move(fresh, i);
        kept.journal.clear();
        fresh.journal.clear();
        kept.world.Step(0.02f);
        fresh.physics.SetCellSize(2.0f);
        fresh.world.Step(0.02f);
        EXPECT_EQ(kept.journal, fresh.journal);
        contacts += static_cast<int>(kept.journal.size());
        EXPECT_EQ(look(kept, false), look(fresh, true));
    }
    EXPECT_GT(contacts, 100) << "the moves should make contacts to compare";
}

TEST(PhysicsScene, StepsInTheFramesPhysicsSlotOnceAColliderIsThere) {
    engine::World world;
    EXPECT_TRUE(testsupport::HooksOn(world, "Physics").empty());
    world.CreateEntity("ball").AddComponent<engine::SphereCollider>();
    EXPECT_EQ(testsupport::HooksOn(world, "Physics"), std::vector<std::string>{"physics"});
}

TEST(PhysicsLayers, NamesAndMasks) {
    engine::PhysicsLayers layers;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(layers.NameToLayer("UI"), 5);
    EXPECT_EQ(layers.NameToLayer("Area"), -1);
    EXPECT_EQ(layers.NameToLayer(""), -1);
    EXPECT_TRUE(layers.Define(31, "Area"));
    EXPECT_FALSE(layers.Define(32, "Beyond"));
    EXPECT_FALSE(layers.Define(-1, "Below"));
    EXPECT_EQ(layers.LayerToName(31), "Area");
    EXPECT_EQ(layers.LayerToName(40), "");
    EXPECT_EQ(layers.GetMask({"Area", "Water"}), (1u << 31) | (1u << 4));
}

}  // namespace
