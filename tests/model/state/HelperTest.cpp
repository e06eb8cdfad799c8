/*
 * Checks the static helpers used by game objects: team tag rules, nearest-target search,
 * operations on child objects, random splitting and shuffling, and text splitting. The searches
 * and child operations work on transforms, so those tests build small object trees in a World of
 * their own. The random helpers are checked by what must hold for whatever is drawn, such as the
 * sum of the parts, and by repeating a draw with the same seed.
 */
#include "model/state/Helper.h"

#include "platform/anim/Renderer.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<std::int32_t>;

// Gives each test its own World, made current for as long as the test runs.
class HelperWorld : public ::testing::Test {
protected:
    engine::World world_;
    // Declared after world_ because members are built in order and destroyed in reverse: the scope
    // needs a living world at both ends.
    engine::World::Scope scope_{world_};

    // Creates a root object at the given position, so distances in the tests can be read straight
    // from the coordinates.
    engine::Entity& At(const char* name, glm::vec3 position) {
        auto& entity = world_.CreateEntity(name);
        entity.GetTransform().SetPosition(position);
        return entity;
    }
};

TEST(Helper, HostileTagsByTeam) {
    EXPECT_EQ(Helper::listTagEnemy("Enemy"),
              (Strings{"Player", "torre_player", "torre_player_rei", "FlyPlayer", "heroes_tower"}));
    EXPECT_EQ(Helper::listTagEnemy("Player"),
              (Strings{"Enemy", "torre_enemy", "torre_enemy_rei", "FlyEnemy", "Building", "heroes_tower_enemy"}));
    // Team names are compared exactly, case included; an unknown or empty name has no hostile
    // tags.
    EXPECT_TRUE(Helper::listTagEnemy("player").empty());
    EXPECT_TRUE(Helper::listTagEnemy("").empty());

    struct Case {
        const char* team;
        const char* tag;
        bool hostile;
    };
    // Hostility depends on the side asking: Wall and Building are hostile to Player but not to
    // Enemy. An unknown team or tag is hostile to nobody.
    for (const Case& c : {Case{"Player", "Wall", true}, Case{"Player", "Building", true},
                          Case{"Player", "heroes_tower_enemy", true}, Case{"Player", "Player", false},
                          Case{"Player", "torre_player", false}, Case{"Enemy", "heroes_tower", true},
                          Case{"Enemy", "Wall", false}, Case{"Enemy", "Building", false},
                          Case{"Enemy", "FlyPlayer", true}, Case{"player", "Enemy", false},
                          Case{"Enemy", "player", false}, Case{"Player", "Untagged", false}}) {
        EXPECT_EQ(Helper::CheckTagEnemy(c.team, c.tag), c.hostile) << c.team << " / " << c.tag;
    }
    // The one tag where the list and the test differ.
    auto listed = Helper::listTagEnemy("Player");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Wall"), 0);
}

TEST_F(HelperWorld, NearestTargetKeepsTheEarlierOfEqualDistances) {
    auto& from = At("from", {0, 0, 0});
    // From the origin, a lies at sqrt(9 + 16) = 5 and b also at 5, which makes an exact tie, while
    // c lies at 6.
    auto* a = &At("a", {3, 0, 4}).AddComponent<engine::SphereCollider>();
    auto* b = &At("b", {0, 5, 0}).AddComponent<engine::BoxCollider>();
    auto* c = &At("c", {0, 0, 6}).AddComponent<engine::SphereCollider>();
    auto* far = &At("far", {9999999, 0, 0}).AddComponent<engine::SphereCollider>();

    // The farther c comes first, so the search has to replace its first candidate and then keep
    // the earlier of the two at distance 5. The second list swaps a and b, and the answer swaps
    // with them.
    std::vector<engine::Collider*> tie{c, a, b};
    EXPECT_EQ(Helper::NearRest(tie, from.GetTransform()), &a->GetTransform());
    std::vector<engine::Collider*> tieOther{c, b, a};
    EXPECT_EQ(Helper::NearRest(tieOther, from.GetTransform()), &b->GetTransform());
    EXPECT_EQ(Helper::NearRest(std::vector<engine::Collider*>{}, from.GetTransform()), nullptr);
    // A target 9999999 units away is not returned even when it is the only one, and a null entry
    // is passed over, so callers must be ready for a null result.
    EXPECT_EQ(Helper::NearRest(std::vector<engine::Collider*>{far, nullptr}, from.GetTransform()), nullptr);

    // A destroyed target is skipped.
    world_.DestroyImmediate(a->GetEntity());
    EXPECT_EQ(Helper::NearRest(std::vector<engine::Collider*>{b, c}, from.GetTransform()), &b->GetTransform());

    // A mixed array: colliders, objects and transforms alike.
    auto& obj = At("obj", {1, 0, 0});
    auto& t = At("t", {0, 2, 0});
    // Distances here are c 6, t 2 and obj 1. The null object at the end must not stop the search
    // or win it.
    std::vector<Helper::NearItem> mixed{static_cast<engine::Collider*>(c), &t.GetTransform(), &obj,
                                        static_cast<engine::Entity*>(nullptr)};
    EXPECT_EQ(Helper::NearRest(mixed, from.GetTransform()), &obj.GetTransform());
}

TEST_F(HelperWorld, ChildOperations) {
    // The tree is root with children "a" and "target" (b); "a" holds another "target" (a1), which
    // holds "deep". The repeated name makes the search order visible.
    auto& root = At("root", {0, 0, 0});
    auto& a = world_.CreateEntity("a", &root.GetTransform());
    auto& a1 = world_.CreateEntity("target", &a.GetTransform());
    auto& b = world_.CreateEntity("target", &root.GetTransform());
    auto& deep = world_.CreateEntity("deep", &a1.GetTransform());
    auto& rootRenderer = root.AddComponent<engine::Renderer>();
    auto& renderer = a1.AddComponent<engine::Renderer>();
    // A second material on the renderer shows that tinting reaches each material and not just the
    // first.
    renderer.Materials.push_back(engine::Material{"second", {1, 1, 1, 1}});

    // Depth first: the grandchild under "a" comes before the later sibling of the same name.
    EXPECT_EQ(Helper::FindGoInAllChild("target", root.GetTransform()), &a1.GetTransform());
    EXPECT_EQ(Helper::FindGoInAllChild("deep", root.GetTransform()), &deep.GetTransform());
    // The search covers descendants only, so the starting object does not match its own name.
    EXPECT_EQ(Helper::FindGoInAllChild("root", root.GetTransform()), nullptr);

    // Without recursion the layer goes to the object itself and its direct children; a1, two
    // levels down, stays on layer 0.
    Helper::SetLayerAllChild(root.GetTransform(), 5, false);
    EXPECT_EQ(root.Layer(), 5);
    EXPECT_EQ(a.Layer(), 5);
    EXPECT_EQ(a1.Layer(), 0);
    Helper::SetLayerAllChild(root.GetTransform(), 7, true);
    EXPECT_EQ(deep.Layer(), 7);

    // Unlike the layer call above, tinting leaves out the starting object and changes only what is
    // below it.
    Helper::SetColorAllChild(root.GetTransform(), 0.5f, 0.25f, 0, 1);
    for (auto& m : renderer.Materials) EXPECT_EQ(m.Color, glm::vec4(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(rootRenderer.Materials[0].Color, glm::vec4(1.0f));  // the object itself is not tinted

    Helper::DestroyAllChild(root.GetTransform());
    // The children are counted after a frame has run, so the check holds whether they leave at
    // once or at the end of the frame.
    world_.Step(0.016f);
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);
    (void)b;
}

TEST_F(HelperWorld, ShuffleDividerSplitAndTextSplitting) {
    std::vector<int> one{7};
    // Shuffle works in place and returns the very list it was given, which the address comparison
    // proves.
    EXPECT_EQ(&Helper::Shuffle(one), &one);
    EXPECT_EQ(one, (std::vector<int>{7}));
    std::vector<int> none;
    EXPECT_TRUE(Helper::Shuffle(none).empty());
    // With 40 different numbers, the chance that a shuffle returns the same order is 1 in 40!, so
    // the inequality below can be relied on. Sorting afterwards shows that no element was lost or
    // doubled.
    std::vector<int> many(40);
    std::iota(many.begin(), many.end(), 0);
    auto shuffled = many;
    Helper::Shuffle(shuffled);
    EXPECT_NE(shuffled, many);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);

    EXPECT_EQ(Helper::divider(5, 1), (Ints{5}));
    EXPECT_EQ(Helper::divider(0, 3), (Ints{0, 0, 0}));
    // A negative total is spread as zeros, and zero parts give an empty list instead of a division
    // by zero.
    EXPECT_EQ(Helper::divider(-2, 2), (Ints{0, 0}));
    EXPECT_TRUE(Helper::divider(4, 0).empty());
    // The single parts are random, so only their sum is fixed.
    auto spread = Helper::divider(100, 4);
    EXPECT_EQ(std::accumulate(spread.begin(), spread.end(), 0), 100);

    EXPECT_EQ(Helper::Split(9, 1), (Ints{9}));
    auto parts = Helper::Split(30, 4);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), 30);
    for (int p : parts) EXPECT_GE(p, 0);
    EXPECT_TRUE(Helper::Split(5, 0).empty());

    // The empty text yields one empty piece, not none. Empty pieces between and after separators
    // are kept, so n separators give n + 1 pieces.
    EXPECT_EQ(Helper::GetArrayString("", ';'), (Strings{""}));
    EXPECT_EQ(Helper::GetArrayString("a;;b;", ';'), (Strings{"a", "", "b", ""}));
}

TEST(Helper, ShufflesRepeatForTheSameWorldSeed) {
    // Each call builds a new World from the same seed and shuffles inside its scope. The seed has
    // to be in the settings before the World is constructed, as they are moved into it.
    auto draw = [] {
        engine::Settings settings;
        settings.Set(std::string(engine::setting::Seed), "1234");
        engine::World world(std::move(settings));
        engine::World::Scope scope(world);
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9};
        Helper::Shuffle(list);
        return list;
    };
    EXPECT_EQ(draw(), draw());
}

}  // namespace
