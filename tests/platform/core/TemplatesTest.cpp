#include "CoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using coretest::LogCapture;
using engine::Entity;
using engine::Handle;
using engine::World;
using testing::ElementsAre;

namespace {

struct Bullet : engine::Component {
    int damage = 0;
    int damageSeenInAwake = -1;
    glm::vec3 positionSeenInAwake{-1};
    Handle<Entity> pivot;  // points into its own hierarchy
    Handle<Entity> target;  // points outside it
    void Awake() override {
        damageSeenInAwake = damage;
        positionSeenInAwake = GetTransform().Position();
    }
    void OnCopied(const engine::CopyMap& map) override {
        pivot = map.Map(pivot);
        target = map.Map(target);
    }
};

struct NotCopyable : engine::Component {
    std::unique_ptr<int> owned;
};

TEST(Templates, InstantiateCopiesChildrenComponentsAndValuesBeforeWake) {
    World world;
    Entity& outside = world.CreateEntity("outside");
    int builds = 0;
    world.GetTemplates().Register("Bullet/arrow", [&](Entity& root) {
        ++builds;
        root.SetTag("Projectile");
        auto& b = root.AddComponent<Bullet>();
        b.damage = 42;
        Entity& pivot = world.CreateEntity("pivot", &root.GetTransform());
        pivot.GetTransform().SetLocalPosition({0, 1, 0});
        b.pivot = &pivot;
        b.target = &outside;
    });
    Entity* tmpl = world.GetTemplates().Load("Bullet/arrow");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->Name(), "arrow");
    EXPECT_TRUE(tmpl->IsTemplate());
    EXPECT_EQ(tmpl->GetComponent<Bullet>()->damageSeenInAwake, -1);  // templates never wake
    EXPECT_EQ(world.Find("arrow"), nullptr);

    Entity* a = world.Instantiate("Bullet/arrow", glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    Entity* b = world.Instantiate("Bullet/arrow");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(a->Name(), "arrow(Clone)");
    EXPECT_EQ(a->Tag(), "Projectile");
    auto* bullet = a->GetComponent<Bullet>();
    EXPECT_EQ(bullet->damageSeenInAwake, 42);
    EXPECT_EQ(bullet->positionSeenInAwake, glm::vec3(5, 0, 0));
    EXPECT_EQ(bullet->pivot.Get(), a->Find("pivot"));
    EXPECT_EQ(bullet->target.Get(), &outside);
    EXPECT_EQ(a->Find("pivot")->GetTransform().Position(), glm::vec3(5, 1, 0));
    EXPECT_NE(a, b);
}

TEST(Templates, CopyingALiveObjectStartsTheCopyAfresh) {
    std::vector<std::string> j;
    World world;
    Entity& e = world.CreateEntity("unit");
    auto& b = e.AddComponent<Bullet>();
    e.AddComponent<coretest::Recorder>(&j, "r");
    b.damage = 3;
    world.Step(0.01f);
    e.GetTransform().SetPosition({1, 2, 3});
    Entity* copy = world.Instantiate(e);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Bullet>()->damageSeenInAwake, 3);
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1, 2, 3));
    world.Step(0.01f);
    EXPECT_EQ(std::count(j.begin(), j.end(), "r.Start"), 2);
}

TEST(Templates, MissingTemplateGivesNullAndAWarning) {
    World world;
    LogCapture log(world);
    EXPECT_EQ(world.Instantiate("Heroes/p1_hero999"), nullptr);
    EXPECT_TRUE(log.Contains("no template at 'Heroes/p1_hero999'"));
}

TEST(Templates, ComponentWithoutCopyIsLeftOutWithAWarning) {
    World world;
    LogCapture log(world);
    Entity& e = world.CreateEntity("x");
    e.AddComponent<NotCopyable>();
    e.AddComponent<Bullet>();
    Entity* copy = world.Instantiate(e);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
    EXPECT_NE(copy->GetComponent<Bullet>(), nullptr);
    EXPECT_TRUE(log.Contains("cannot be copied"));
}

TEST(Templates, InstantiateUnderAParentKeepsLocalValues) {
    World world;
    world.GetTemplates().Register("msgbox", [&](Entity& root) { root.GetTransform().SetLocalPosition({0, 1, 0}); });
    Entity& canvas = world.CreateEntity("Canvas");
    canvas.GetTransform().SetPosition({10, 0, 0});
    Entity* box = world.Instantiate("msgbox", &canvas.GetTransform());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTransform().Parent(), &canvas.GetTransform());
    EXPECT_EQ(box->GetTransform().Position(), glm::vec3(10, 1, 0));
    EXPECT_EQ(world.Find("Canvas/msgbox(Clone)"), box);
}

}  // namespace

namespace {

struct Holder : engine::Component {
    Handle<Entity> held;
};

// A battle's end lets go of the templates nobody holds; one a handle still reaches stays built.
TEST(Templates, ReleaseUnusedDropsTheBuiltObjectsNoHandleReaches) {
    World world;
    int builds = 0;
    for (const char* path : {"Bullet/free", "Bullet/held", "Bullet/child-held"}) {
        world.GetTemplates().Register(path, [&](Entity& root) {
            ++builds;
            world.CreateEntity("part", &root.GetTransform());
        });
    }
    Entity* free = world.GetTemplates().Load("Bullet/free");
    Entity* held = world.GetTemplates().Load("Bullet/held");
    Entity* childHeld = world.GetTemplates().Load("Bullet/child-held");
    ASSERT_TRUE(free && held && childHeld);
    auto& holder = world.CreateEntity("holder").AddComponent<Holder>();
    holder.held = held;
    Handle<Entity> part(&childHeld->GetTransform().GetChild(0)->GetEntity());
    Handle<Entity> watch(free);
    watch.Reset();

    EXPECT_EQ(world.GetTemplates().ReleaseUnused(), 1);
    world.Step(0.02f);
    EXPECT_EQ(holder.held.Get(), held);
    EXPECT_NE(part.Get(), nullptr);
    EXPECT_EQ(world.GetTemplates().Load("Bullet/held"), held);
    // The released one is built again on its next use.
    EXPECT_NE(world.GetTemplates().Load("Bullet/free"), nullptr);
    EXPECT_EQ(builds, 4);
}

}  // namespace
