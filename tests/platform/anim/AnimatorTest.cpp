#include "platform/anim/Animator.h"

#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::AnimationEvent;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using Journal = std::vector<std::string>;

// A unit's behaviour as the clips' events see it: each event is written down with the clip time.
class Unit : public engine::Component {
public:
    Journal* journal = nullptr;
    std::function<void(const std::string&)> then;

    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<Unit>()
                                      .Add("Attack", &Unit::Attack)
                                      .Add("SpawnTuyetKy", &Unit::SpawnTuyetKy)
                                      .Add("ActivePrepareEff", &Unit::ActivePrepareEff)
                                      .Add("FinishSkill", &Unit::FinishSkill)
                                      .Add("DieFinish", &Unit::DieFinish)
                                      .Add("GotHit", &Unit::GotHit)
                                      .Add("Footstep", &Unit::Footstep)
                                      .Add("preAction", &Unit::preAction);
        return &table;
    }
    void Attack(int index) { Note("Attack(" + std::to_string(index) + ")"); }
    void SpawnTuyetKy(int index) { Note("SpawnTuyetKy(" + std::to_string(index) + ")"); }
    void ActivePrepareEff() { Note("ActivePrepareEff"); }
    void FinishSkill() { Note("FinishSkill"); }
    void DieFinish() { Note("DieFinish"); }
    void GotHit(float time) { Note("GotHit(" + std::to_string(time).substr(0, 4) + ")"); }
    void Footstep() { Note("Footstep"); }
    void preAction(const std::string& action) { Note("preAction(" + action + ")"); }

    void Note(const std::string& what) {
        auto* animator = GetComponent<engine::Animator>();
        char at[32];
        std::snprintf(at, sizeof at, "@%s:%.2f", animator->CurrentStateName().c_str(), animator->NormalizedTime());
        journal->push_back(what + at);
        if (then) then(what);
    }
};

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop, std::vector<AnimationEvent> events) {
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = std::move(name);
    clip->Length = length;
    clip->Loop = loop;
    clip->Events = std::move(events);
    return clip;
}

// A hero model's controller: "AnimType" picks the state from any state; the attack and the skill
// end at their clip's end with the end-of-action event, which sends the unit back to idle.
std::shared_ptr<AnimatorController> HeroController() {
    auto c = std::make_shared<AnimatorController>();
    c->Parameters = {{"AnimType", engine::AnimatorParameterType::Int, 0},
                     {"Attacked", engine::AnimatorParameterType::Bool, 0}};
    c->States = {
        {"idle", Clip("idle", 2.0f, true, {}), 1.0f},
        {"walk", Clip("walk", 0.5f, true, {{0.25f, "Footstep", {}}}), 1.0f},
        {"Basic", Clip("attack", 1.0f, false, {{0.4f, "Attack", 1}, {0.95f, "FinishSkill", {}}}), 1.0f},
        {"skill", Clip("skill", 2.0f, false,
                       {{1.0f, "SpawnTuyetKy", 1}, {0.1f, "ActivePrepareEff", {}}, {1.9f, "FinishSkill", {}}}),
         1.0f},
        {"dead", Clip("death", 1.5f, false, {{1.5f, "DieFinish", {}}}), 1.0f},
    };
    for (auto [type, state] : {std::pair{0, "idle"}, {1, "walk"}, {3, "Basic"}, {4, "skill"}, {8, "dead"}}) {
        c->Transitions.push_back({"", state, {{"AnimType", AnimatorConditionMode::Equals, static_cast<float>(type)}}, {}, false});
    }
    c->DefaultState = "idle";
    return c;
}

class Anim : public ::testing::Test {
protected:
    engine::Animator& Hero() {
        auto& e = world_.CreateEntity("hero");
        auto& unit = e.AddComponent<Unit>();
        unit.journal = &journal_;
        unit.then = [&unit](const std::string& what) {
            // The unit's answer to the end of an action: back to idle.
            if (what == "FinishSkill") unit.GetComponent<engine::Animator>()->SetInteger("AnimType", 0);
        };
        auto& animator = e.AddComponent<engine::Animator>();
        animator.SetController(HeroController());
        return animator;
    }

    engine::World world_;
    engine::World::Scope scope_{world_};
    Journal journal_;
};

TEST_F(Anim, AnimTypePicksTheStateAndTimeRunsBySpeed) {
    auto& a = Hero();
    EXPECT_TRUE(a.IsInState("idle"));
    world_.Step(0.5f);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.25f);

    const std::pair<int, const char*> table[] = {{1, "walk"}, {3, "Basic"}, {4, "skill"}, {0, "idle"}, {8, "dead"}};
    for (auto [type, state] : table) {
        a.SetInteger("AnimType", type);
        EXPECT_EQ(a.GetInteger("AnimType"), type);
        world_.Step(0.1f);
        EXPECT_TRUE(a.IsInState(state)) << type << " plays " << a.CurrentStateName();
    }
    // The same value again stays in the state; the death clip holds at its end and reads past 1.
    world_.Step(3.0f);
    EXPECT_TRUE(a.IsInState("dead"));
    EXPECT_GT(a.NormalizedTime(), 1.0f);

    a.SetInteger("AnimType", 1);
    world_.Step(0.0f);
    a.Speed = 2.0f;
    world_.Step(0.1f);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.4f);  // 0.2 s of a 0.5 s clip

    // Disabled, the pose freezes; enabled again, it goes on where it stood.
    a.SetEnabled(false);
    world_.Step(0.1f);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.4f);
    a.SetEnabled(true);
    world_.Step(0.05f);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.6f);

    // Play switches at once.
    a.Play("Basic", 0, 0.5f);
    EXPECT_TRUE(a.IsInState("Basic"));
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.5f);
    a.Play("basic2");
    EXPECT_TRUE(a.IsInState("Basic")) << "a state the controller lacks is refused";
}

TEST_F(Anim, EventsFireInOrderAcrossOneLongFrameAsAcrossShortOnes) {
    // Attack, then the skill, then death: the same events in the same order whether the time
    // comes in one long frame or in frames of 0.02 s.
    Journal longFrame;
    Journal shortFrames;
    for (float frame : {5.0f, 0.02f}) {
        journal_.clear();
        auto& a = Hero();
        auto play = [&](int animType, float seconds) {
            a.SetInteger("AnimType", animType);
            for (float left = seconds; left > 1e-4f; left -= frame) world_.Step(std::min(frame, left));
        };
        play(3, 5.0f);
        play(4, 5.0f);
        play(1, 1.2f);
        play(8, 5.0f);
        (frame > 1 ? longFrame : shortFrames) = journal_;
        world_.DestroyImmediate(a.GetEntity());
    }
    const Journal expected = {
        "Attack(1)@Basic:0.40",        "FinishSkill@Basic:0.95",     "ActivePrepareEff@skill:0.05",
        "SpawnTuyetKy(1)@skill:0.50",  "FinishSkill@skill:0.95",     "Footstep@walk:0.50",
        "Footstep@walk:1.50",          "DieFinish@dead:1.00",
    };
    EXPECT_EQ(longFrame, expected);
    EXPECT_EQ(shortFrames, expected);
}

TEST_F(Anim, TransitionsInsideALongFrameAndTriggers) {
    auto& a = Hero();
    auto c = std::make_shared<AnimatorController>();
    c->Parameters = {{"Hit", engine::AnimatorParameterType::Trigger, 0}};
    c->States = {{"idle", Clip("idle", 2.0f, true, {}), 1.0f},
                 {"hit", Clip("hit", 0.5f, false, {{0.0f, "GotHit", 0.5f}}), 1.0f}};
    c->Transitions = {{"idle", "hit", {{"Hit", AnimatorConditionMode::If, 0}}, {}, false},
                      {"hit", "idle", {}, 1.0f, false}};
    a.SetController(c);
    a.SetTrigger("Hit");
    world_.Step(3.0f);
    // The hit state fired its event at its start, ended at its exit time and went back to idle,
    // which has played 2.5 s of its 2 s loop since.
    EXPECT_EQ(journal_, (Journal{"GotHit(0.50)@hit:0.00"}));
    EXPECT_TRUE(a.IsInState("idle"));
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 1.25f);
    world_.Step(0.1f);
    EXPECT_TRUE(a.IsInState("idle")) << "the trigger was used up";
}

TEST_F(Anim, HandlerThatRemovesTheUnitEndsTheEvents) {
    auto& a = Hero();
    auto* unit = a.GetComponent<Unit>();
    unit->then = [&](const std::string& what) {
        if (what == "ActivePrepareEff") world_.DestroyImmediate(a.GetEntity());
    };
    a.SetInteger("AnimType", 4);
    world_.Step(5.0f);
    EXPECT_EQ(journal_, (Journal{"ActivePrepareEff@skill:0.05"}));
}

TEST_F(Anim, ParametersByNameAndType) {
    std::vector<std::string> log;
    world_.GetLog().AddSink([&](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
    auto& a = Hero();
    a.SetBool("Attacked", true);
    EXPECT_TRUE(a.GetBool("Attacked"));
    a.SetFloat("AnimType", 2.0f);
    a.SetInteger("Missing", 1);
    EXPECT_EQ(a.GetInteger("AnimType"), 0);
    EXPECT_EQ(a.GetInteger("Missing"), 0);
    EXPECT_FALSE(a.GetBool("AnimType"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("'AnimType' is a int, not a float"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("no parameter 'Missing'"), std::string::npos) << log[1];
}

TEST_F(Anim, EventWithoutReceiverIsLogged) {
    std::vector<std::string> log;
    world_.GetLog().AddSink([&](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
    auto& e = world_.CreateEntity("model");
    auto& a = e.AddComponent<engine::Animator>();
    auto c = std::make_shared<AnimatorController>();
    c->States = {{"Basic", Clip("attack", 1.0f, false, {{0.5f, "Attack", 2}}), 1.0f}};
    a.SetController(c);
    world_.Step(1.0f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("animation event 'Attack' of clip 'attack' has no receiver on 'model'"), std::string::npos);
}

TEST_F(Anim, EventArgumentsReachTheFunctionsThatTakeTheirKind) {
    std::vector<std::string> log;
    world_.GetLog().AddSink([&](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
    auto& a = Hero();
    auto c = std::make_shared<AnimatorController>();
    c->States = {{"Basic", Clip("attack", 1.0f, false,
                                {{0.1f, "preAction", "Attack|2"},
                                 {0.2f, "GotHit", 1},         // a whole number where a number is taken
                                 {0.3f, "Attack", "Magic"},   // a text where a whole number is taken
                                 {0.4f, "Footstep", 7},       // a function without parameters ignores it
                                 {0.5f, "preAction", {}}}),   // no argument where a text is taken
                  1.0f}};
    a.SetController(c);
    world_.Step(1.0f);
    EXPECT_EQ(journal_, (Journal{"preAction(Attack|2)@Basic:0.10", "GotHit(1.00)@Basic:0.20", "Footstep@Basic:0.40"}));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("Attack on 'hero' takes (int), not (string); the call is dropped"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("preAction on 'hero' takes (string), not ()"), std::string::npos) << log[1];
}

TEST_F(Anim, WithoutControllerTheStateIsWhatPlayAskedFor) {
    auto& a = world_.CreateEntity("ui").AddComponent<engine::Animator>();
    EXPECT_EQ(a.CurrentStateName(), "");
    a.Play("emotion4");
    a.Play("AnimBlueTower", 0, 0.0f);
    EXPECT_TRUE(a.IsInState("AnimBlueTower"));
    EXPECT_EQ(a.PlayCount(), 2);
    a.Play("AnimBlueTower", 0, 0.7f);
    a.Play("AnimBlueTower");
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.7f);
    world_.Step(1.0f);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.7f);
    a.Play("AnimRedTOwer");
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.0f);
    // Parameters are kept for whoever reads them back.
    a.SetBool("Attacked", true);
    EXPECT_TRUE(a.GetBool("Attacked"));
}

}  // namespace

TEST_F(Anim, TransitionsGoByTheStatesAndParametersTheyName) {
    auto& a = Hero();
    auto c = std::make_shared<AnimatorController>();
    c->Parameters = {{"Speed", engine::AnimatorParameterType::Float, 0}};
    c->States = {{"idle", Clip("idle", 2.0f, true, {}), 1.0f},
                 {"run", Clip("run", 0.5f, false, {}), 1.0f},
                 {"idle", Clip("other idle", 9.0f, true, {}), 1.0f}};
    c->Transitions = {
        {"ghost", "run", {{"Speed", AnimatorConditionMode::Greater, 0.0f}}, {}, false},    // from no state
        {"", "nowhere", {{"Speed", AnimatorConditionMode::Greater, 0.0f}}, {}, false},     // to no state
        {"", "run", {{"Missing", AnimatorConditionMode::IfNot, 0.0f}}, {}, false},         // no such parameter
        {"idle", "run", {{"Speed", AnimatorConditionMode::Greater, 1.0f}}, {}, false},
        {"run", "idle", {}, 1.0f, false},
    };
    a.SetController(c);
    a.SetFloat("Speed", 0.5f);
    world_.Step(0.1f);
    EXPECT_TRUE(a.IsInState("idle"));
    a.SetFloat("Speed", 2.0f);
    world_.Step(0.1f);
    EXPECT_TRUE(a.IsInState("run"));
    a.SetFloat("Speed", 0.0f);
    world_.Step(0.45f);
    // Back at the first state of that name, whose clip is two seconds long.
    EXPECT_TRUE(a.IsInState("idle"));
    EXPECT_NEAR(a.NormalizedTime(), 0.05f / 2.0f, 1e-4f);
}

TEST_F(Anim, QuietTransitionsWakeOnAStateSwitchOrAChangedParameter) {
    auto& a = Hero();
    auto c = std::make_shared<AnimatorController>();
    // Two parameters of one name: code reads and writes the first, conditions read the last.
    c->Parameters = {{"Mode", engine::AnimatorParameterType::Int, 0},
                     {"Go", engine::AnimatorParameterType::Trigger, 0},
                     {"Mode", engine::AnimatorParameterType::Int, 2}};
    c->States = {{"idle", Clip("idle", 1.0f, true, {}), 1.0f},
                 {"run", Clip("run", 1.0f, true, {}), 1.0f},
                 {"walk", Clip("walk", 1.0f, true, {}), 1.0f}};
    c->Transitions = {
        {"idle", "walk", {{"Go", AnimatorConditionMode::If, 0.0f}}, {}, false},
        {"run", "walk", {{"Mode", AnimatorConditionMode::Equals, 2.0f}}, {}, false},
        {"", "idle", {{"Mode", AnimatorConditionMode::Equals, 0.0f}}, {}, false},  // never: the last reads 2
    };
    a.SetController(c);
    world_.Step(0.1f);
    world_.Step(0.1f);
    EXPECT_TRUE(a.IsInState("idle"));
    // Played into a state whose way out already holds: taken in the next step.
    a.Play("run");
    world_.Step(0.1f);
    EXPECT_TRUE(a.IsInState("walk"));
    a.Play("idle");
    world_.Step(0.1f);
    EXPECT_TRUE(a.IsInState("idle"));
    a.SetInteger("Mode", 7);
    EXPECT_EQ(a.GetInteger("Mode"), 7);
    a.SetTrigger("Go");
    world_.Step(0.1f);
    EXPECT_TRUE(a.IsInState("walk"));
    EXPECT_EQ(a.GetInteger("Mode"), 7);
}
