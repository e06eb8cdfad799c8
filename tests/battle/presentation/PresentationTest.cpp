/*
 * Checks the battle's visual helpers, first alone in a small world and then the emotes across a
 * room. The single-world tests step a fixed 0.02 s, so a number of frames stands for a known time
 * in shakes and fades. The emote test joins three clients, sends an emote from one and checks on
 * which display each client shows it, which depends on the viewer's team.
 */
#include "battle/MatchTestWorld.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/presentation/Presentation.h"
#include "battle/presentation/emotionPanel.h"
#include "platform/core/Camera.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "support/RoomHarness.h"

namespace {

// The scope lasts as long as the fixture, so components created in a test belong to a current
// world throughout.
struct Presentation : ::testing::Test {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    engine::World::Scope scope{world};
    void Step(float dt = 0.02f) { world.Step(dt); }
};

TEST_F(Presentation, AShakeStaysWithinItsAmplitudeAndEndsAtItsRestPosition) {
    auto& camera = world.CreateEntity("cam");
    camera.GetTransform().SetLocalPosition({1, 2, 3});
    auto& shake = camera.AddComponent<ShakeCamera>();
    Step();
    // The first argument is the duration and the second the amplitude. Thirty frames cover 0.6 s
    // of the 1 s shake, so it is still running when the loop ends.
    shake.Play(1.0f, 0.2f);
    float farthest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        // Tracks the largest distance from the rest position; it must exceed 0, or a shake that
        // never moved would pass.
        Step();
        farthest = std::max(farthest, glm::distance(camera.GetTransform().LocalPosition(), glm::vec3(1, 2, 3)));
    }
    EXPECT_LE(farthest, 0.2f + 1e-5f);
    EXPECT_GT(farthest, 0.0f);
    // A second shake during the first rests where the camera stood when it began.
    const glm::vec3 displaced = camera.GetTransform().LocalPosition();
    shake.Play(0.1f, 0.5f);
    // 60 frames are 1.2 s, well past the 0.1 s of the second shake. It ends at the displaced
    // position and not at the first rest point (1, 2, 3).
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_FALSE(shake.playing);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), displaced);
}

TEST_F(Presentation, AFloatingTextFadesOverItsLife) {
    auto& object = world.CreateEntity("text");
    auto& text = object.AddComponent<FloatingText>();
    // A frame of zero length lets the component start without using up any of its life.
    Step(0.0f);
    // 25 frames make 0.5 s and leave about half the alpha, so the life is about 1 s. The 30 frames
    // further down bring the total to 1.1 s, by which time the object has removed itself and the
    // handle is empty.
    for (int i = 0; i < 25; ++i) Step();
    EXPECT_NEAR(text.alpha, 0.5f, 0.03f);
    engine::Handle<engine::Entity> handle(&object);
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(handle);
}

TEST_F(Presentation, TheTemplateCacheKeepsTheFirstTemplateOfAKey) {
    auto& first = world.CreateEntity("p1_hero3");
    auto& second = world.CreateEntity("p1_hero3");
    auto& pool = world.CreateEntity("pool").AddComponent<PoolManager>();
    // Both templates share a name and so the key "Heroes/p1_hero3". The pool registers them on the
    // first step, and a later attempt to register the second is refused.
    pool.PoolList = {&first, &second};
    Step();
    auto& room = engine::realtime::RoomClient::Of(world);
    EXPECT_TRUE(room.HasTemplate("Heroes/p1_hero3"));
    EXPECT_FALSE(room.RegisterTemplate("Heroes/p1_hero3", second));
}

TEST_F(Presentation, BillboardsFaceTheirCamera) {
    auto& camera = world.CreateEntity("cam");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.GetTransform().SetEulerAngles({30, 0, 0});
    auto& taken = world.CreateEntity("taken");
    taken.AddComponent<CanvasFaceCam>();
    auto& looked = world.CreateEntity("looked");
    looked.AddComponent<CanvasFaceCamera>();
    Step();
    // The camera's backward direction: a billboard turns its forward axis against the camera's
    // view.
    const glm::vec3 back = camera.GetTransform().Rotation() * glm::vec3(0, 0, -1);
    EXPECT_NEAR(glm::distance(taken.GetTransform().Forward(), back), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(looked.GetTransform().Forward(), back), 0.0f, 1e-4f);
    // Without a main camera the looking-up kind keeps its turn; the other keeps its camera.
    camera.SetTag("Untagged");
    // The camera loses its tag and turns, so the two kinds must now differ: one keeps the old
    // direction, the other follows the new one.
    camera.GetTransform().SetEulerAngles({0, 90, 0});
    Step();
    const glm::vec3 newBack = camera.GetTransform().Rotation() * glm::vec3(0, 0, -1);
    EXPECT_NEAR(glm::distance(looked.GetTransform().Forward(), back), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(taken.GetTransform().Forward(), newBack), 0.0f, 1e-4f);
}

// An emote of team "Player": its team sees it at the bottom, the other team at the top.
TEST(BattleEmotes, OwnTeamsEmotesShowAtTheBottomTheOthersAtTheTop) {
    test_support::RoomHarness rooms(3);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(rooms.Connect(i));
    ASSERT_TRUE(rooms.CreateAndJoinAll("battle", {}));
    std::vector<std::unique_ptr<MatchTestWorld>> clients;
    const char* teams[] = {"Player", "Player", "Enemy"};
    for (int i = 0; i < 3; ++i) {
        // Installed on each client, since an emote travels through the room as a remote call and
        // has to be handled where it arrives.
        InstallBattleRemoteCalls(rooms.Client(i));
        clients.push_back(std::make_unique<MatchTestWorld>(rooms.World(i), "gameplay2PVP"));
        clients.back()->data->MyTeam = teams[i];
    }
    rooms.StepAll();
    auto panel = [&](int i) { return emotionPanel::Instance(rooms.World(i)); };
    {
        // Makes client 1's world current while its panel is used from outside a frame.
        engine::World::Scope scope(rooms.World(1));
        ASSERT_NE(panel(1), nullptr);
        panel(1)->Show();
        panel(1)->Click_emotion3();
    }
    // Client 2 is the only one on the other team, so its top display shows that the emote has
    // crossed the room.
    ASSERT_TRUE(rooms.StepUntil([&] { return panel(2)->EmotionTop->ActiveSelf(); }));
    for (int i = 0; i < 3; ++i) {
        // Clients 0 and 1 are on the sender's team and expect the bottom display; client 2 expects
        // the top one.
        const bool own = i != 2;
        auto& shown = own ? panel(i)->EmotionBottom : panel(i)->EmotionTop;
        auto& other = own ? panel(i)->EmotionTop : panel(i)->EmotionBottom;
        EXPECT_TRUE(shown->ActiveSelf()) << i;
        EXPECT_FALSE(other->ActiveSelf()) << i;
        EXPECT_EQ(shown->GetComponent<engine::Animator>()->CurrentStateName(), "emotion3") << i;
    }
    // A second emote of the same side takes the same display.
    {
        engine::World::Scope scope(rooms.World(0));
        panel(0)->PlayEmotion("Player", "emotion5");
    }
    // Waits for the animation state and not for visibility, as the top display may still be active
    // from the first emote.
    ASSERT_TRUE(rooms.StepUntil([&] {
        return panel(2)->EmotionTop->GetComponent<engine::Animator>()->CurrentStateName() == "emotion5";
    }));
}

}  // namespace
