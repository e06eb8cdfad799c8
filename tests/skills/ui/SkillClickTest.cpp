/*
 * Plays a skill press, drag and release through the pointer and checks what is left behind: the
 * aim point and rotation on the character, the cast flag, the mana bar, the indicator and the
 * selection effect. Most cases build an AimBattle, which stands the units still and swaps in the
 * indicator to test, then call Aim, which pushes pointer events and steps the battle between them.
 * Table cases name the expected aim by kind, and the test body turns it into a position after the
 * release. Pushed input needs steps after it before anything is checked.
 */
#include "../../battle/units/UnitBattle.h"

#include "platform/core/Camera.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelSlide.h"
#include "skills/ui/SkillActive.h"
#include "skills/ui/SkillClick.h"
#include "skills/ui/controlindector.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// Off the origin, so an aim at the hero, one at the origin and one at the ground point give three
// different results.
constexpr glm::vec3 kHeroAt{-3.0f, 0.0f, -2.0f};

// One client's battle with a still "Player" hero of card 2 (range 5, mana 0.5) owned by the local
// user, its skill icon shown, a still mana bar, and any still "Enemy" units the case asks for.
struct AimBattle {
    // The hero spawns first and the enemies in the order given, so foes[i] is the id of the unit
    // at enemies[i]. Tests name their targets through that index.
    explicit AimBattle(const std::vector<glm::vec3>& enemies, eTypeIndector kind, bool marker) : battle(1) {
        hero = battle.Spawn("Player", 1, 2, kHeroAt);
        for (const glm::vec3& at : enemies) foes.push_back(battle.Spawn("Enemy", 2, 1, at));
        battle.Activate(hero);
        for (std::int32_t id : foes) battle.Activate(id);
        engine::World::Scope scope(World());
        // Everyone stands where the case put them.
        std::vector<glm::vec3> places{kHeroAt};
        // Both lists start with the hero and go on with the enemies in one order, because the loop
        // below pairs ids[i] with places[i].
        places.insert(places.end(), enemies.begin(), enemies.end());
        std::vector<std::int32_t> ids{hero};
        ids.insert(ids.end(), foes.begin(), foes.end());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            engine::Entity* unit = battle.Unit(0, ids[i]);
            // Movement is switched off, the path dropped and the state set to idle before the
            // position is written. The distances the cases rely on hold only while nobody walks.
            unit->GetComponent<CharacterStats>()->isMover = false;
            if (auto* agent = unit->GetComponent<engine::NavAgent>()) agent->ResetPath();
            unit->GetComponent<CharacterControl>()->StateCharacter = eState::Idle;
            unit->GetTransform().SetPosition(places[i]);
        }
        // With nothing added over time, the bar changes only by what a case spends or sets, so the
        // tests can compare it with exact amounts.
        battle.Match().AddValueMana = 0.0f;
        // The template's indicator gives way to the case's kind.
        if (Control().skillControl) World().Destroy(Control().skillControl->GetEntity());
        // Built after the old indicator is destroyed and for the hero's own entity. The pointer is
        // kept because the tests read and move this indicator directly.
        indicator = &controlindector::Build(*battle.Unit(0, hero), kind);
        if (!marker) {
            // The marker's entity is destroyed and the reference cleared as well, which gives the
            // indicator the state of having no marker at all.
            World().Destroy(*indicator->SkillTarget);
            indicator->SkillTarget = nullptr;
        }
        // These frames run with the units placed and the new indicator attached, so a test's first
        // press meets a battle that has already been updated.
        battle.StepFor(0.1f);
    }

    engine::World& World() { return battle.rooms.World(0); }
    // Stats, Control and Foe look the unit up by id at each call, so a test holds no pointer from
    // before a step unless it stores one itself.
    CharacterStats& Stats() { return *battle.Stats(0, hero); }
    CharacterControl& Control() { return *battle.Unit(0, hero)->GetComponent<CharacterControl>(); }
    engine::Entity* Foe(std::size_t i) { return battle.Unit(0, foes[i]); }
    // Drops the depth, as pointer events carry a 2D screen point. Aiming at a ground point means
    // projecting it here and letting the game cast its ray back through the same pixel.
    glm::vec2 ScreenOf(const glm::vec3& world) {
        const glm::vec3 p = engine::Camera::Main(World())->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Push(engine::InputEventKind kind, glm::vec2 at) { World().GetInput().Push(engine::InputEvent::Pointer(kind, at)); }

    // A press on the icon, a hold of `hold` seconds, a drag to `to` and a release there.
    void Aim(float hold, glm::vec2 to, const std::function<void()>& beforeRelease = {}) {
        // An ASSERT failure returns from Aim alone. The calling test goes on, so its own checks
        // may fail as well when the icon is missing or hidden.
        engine::Entity* icon = Stats().skillIconGo ? Stats().skillIconGo->Find("Icon") : nullptr;
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(icon->ActiveInHierarchy());
        const glm::vec2 from = icon->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        Push(engine::InputEventKind::PointerDown, from);
        // The hold decides whether the aim pivot has begun to turn. With 0.1 the whole press lasts
        // about 0.2 seconds plus one step, and the cases expect the hero's own facing; with 0.6
        // they expect the rotation toward the aim.
        battle.StepFor(hold);
        // The half-way move gets a step of its own, so the drag is under way before the pointer
        // arrives at its end point.
        Push(engine::InputEventKind::PointerMove, (from + to) * 0.5f);
        battle.Step();
        Push(engine::InputEventKind::PointerMove, to);
        battle.StepFor(0.1f);
        // Runs when the last move has been handled and the release is not yet pushed. A change
        // made here, to the mana or to a stun, therefore meets the release but not the press.
        if (beforeRelease) beforeRelease();
        Push(engine::InputEventKind::PointerUp, to);
        battle.StepFor(0.2f);
    }

    UnitBattle battle;
    std::int32_t hero = 0;
    std::vector<std::int32_t> foes;
    // Points into the battle's world and is not owned here. It stays usable as long as the battle
    // lives and the indicator's entity is not destroyed.
    controlindector* indicator = nullptr;
};

// Keeps the turn about the vertical axis and sets the pitch to 0. From the hero at (-3, 0, -2) to
// (1, 0, 4) the direction is (4, 0, 6), a turn of about 33.7 degrees from +z toward +x. The two
// points must differ, or there is no direction to look in.
glm::vec3 FlatLook(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 e = engine::rotation::ToEuler(engine::rotation::LookRotation(to - from));
    return {0.0f, e.y, e.z};
}

// The tolerance leaves room for the trip from world to screen and back. Angles are compared as
// plain numbers without wrapping, so both sides must use the same range.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 2e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 2e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 2e-3f) << what;
}

// Names for places that can be read only once the battle has run, such as an enemy's position. The
// test's `where` lambda resolves them.
enum class Aimed { Ground, Hero, Enemy0, Origin, AheadOfHero, AheadTowardGround };

// When Cast is false the test stops after the mana and visibility checks, so Point, LookAt and
// Target0 have no effect in such a case.
struct Case {
    const char* Name;
    targetDes Target;
    eTypeIndector Kind;
    bool Marker;
    std::vector<glm::vec3> Enemies;
    glm::vec3 Drag;      // where the finger goes; y 30 is the sky, which no ground ray meets
    float Hold = 0.6f;   // seconds between the press and the drag
    bool Cast = true;    // the cast is sent and the mana spent
    Aimed Point = Aimed::Ground;
    std::optional<Aimed> LookAt;  // the rotation sent looks there flat; none: the hero's own facing
    // An index into Enemies. Left empty, the target is not checked at all, which is weaker than
    // expecting none.
    std::optional<std::size_t> Target0;  // the enemy the hero then targets
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Failures then print the name instead of the raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

class SkillRelease : public testing::TestWithParam<Case> {};

TEST_P(SkillRelease, SendsTheAimOfTheTargetKindAndSpendsTheManaOnce) {
    const Case& c = GetParam();
    AimBattle b(c.Enemies, c.Kind, c.Marker);
    b.Stats().Targetdes2 = c.Target;
    // Read before the gesture, so the cost is checked as a difference. From a full bar of 1 a cast
    // leaves 0.5, while spending twice would leave 0 and fail.
    const float bar = b.battle.Match().GetFillMana();
    glm::vec2 to = b.ScreenOf(c.Drag);
    b.Aim(c.Hold, to);
    engine::World::Scope scope(b.World());
    CharacterControl& control = b.Control();
    EXPECT_EQ(b.Stats().bActivedSkill, c.Cast);
    EXPECT_FLOAT_EQ(b.battle.Match().GetFillMana(), c.Cast ? bar - 0.5f : bar);
    EXPECT_FALSE(b.indicator->GetEntity().ActiveSelf());
    EXPECT_FALSE(b.battle.Match().EffectSel->ActiveSelf());
    if (!c.Cast) return;
    const glm::vec3 hero = control.GetTransform().Position();
    // Called after the release, so the positions are those at the end of the gesture. The hero
    // stands still, which keeps them equal to the ones the aim was made from.
    auto where = [&](Aimed a) -> glm::vec3 {
        switch (a) {
            case Aimed::Ground: return c.Drag;
            case Aimed::Hero: return hero;
            case Aimed::Enemy0: return b.Foe(0)->GetTransform().Position();
            case Aimed::Origin: return glm::vec3(0.0f);
            case Aimed::AheadOfHero:
                return hero + control.GetTransform().Rotation() * glm::vec3(0, 0, controlindector::kConeReach);
            case Aimed::AheadTowardGround: {
                // For kGround the flat offset is (4, 0, 6) with length about 7.21, so the unit
                // direction is about (0.555, 0, 0.832). The expected point lies kConeReach along
                // it, at the hero's height, however far away the finger is.
                glm::vec3 d = c.Drag - hero;
                d.y = 0.0f;
                return hero + glm::normalize(d) * controlindector::kConeReach;
            }
        }
        return glm::vec3(0.0f);
    };
    ExpectNear(control.posActiveSkill, where(c.Point), "aim point");
    const glm::vec3 rotation = c.LookAt ? FlatLook(hero, where(*c.LookAt)) : control.GetTransform().EulerAngles();
    ExpectNear(control.RotActiveSkill, rotation, "aim rotation");
    if (c.Target0) {
        EXPECT_EQ(control.TargetObj.Get(), b.Foe(*c.Target0));
    }
}

// About 7.2 from the hero, beyond the card's range of 5. The Floor range case still expects the
// aim point exactly here, so it also shows that the point is not pulled back to the range.
const glm::vec3 kGround{1.0f, 0.0f, 4.0f};
const glm::vec3 kSky{0.0f, 30.0f, 10.0f};

// Names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. The enemy rows depend on distance: 0.8 from the marker is taken with the aim point
// left at the marker, and 5 away is not. Without a marker, an enemy 3 from the hero is taken and
// becomes the aim point, while one about 12 away is not.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillRelease,
    testing::Values(
        Case{"FloorRangeFollowsTheFinger", targetDes::Floor, eTypeIndector::range, true, {}, kGround, 0.6f, true,
             Aimed::Ground, Aimed::Ground, std::nullopt},
        Case{"RangeMarkerFollowsAtOnceThePivotWaits", targetDes::Floor, eTypeIndector::range, true, {}, kGround,
             0.1f, true, Aimed::Ground, std::nullopt, std::nullopt},
        Case{"FloorConeTurnsTowardTheAimPoint", targetDes::Floor, eTypeIndector::cone, true, {}, kGround, 0.6f, true,
             Aimed::AheadTowardGround, Aimed::AheadTowardGround, std::nullopt},
        Case{"ConeHeldOffKeepsTheHerosFacing", targetDes::Front, eTypeIndector::cone, true, {}, kGround, 0.1f, true,
             Aimed::AheadOfHero, std::nullopt, std::nullopt},
        Case{"MySelfRangeWithoutMarkerAimsAtTheIndicator", targetDes::_MySelf, eTypeIndector::range, false, {},
             kGround, 0.6f, true, Aimed::Hero, Aimed::Ground, std::nullopt},
        Case{"RayMissGoesToTheOrigin", targetDes::Front, eTypeIndector::projecttile, true, {}, kSky, 0.6f, true,
             Aimed::Origin, Aimed::Origin, std::nullopt},
        Case{"AllyNeitherSpendsNorCasts", targetDes::_Ally, eTypeIndector::range, true, {}, kGround, 0.6f, false,
             Aimed::Ground, std::nullopt, std::nullopt},
        Case{"EnemyAtTheMarker", targetDes::_Enemy, eTypeIndector::range, true, {{-1.0f, 0.0f, 1.0f}},
             {-1.0f, 0.0f, 0.2f}, 0.6f, true, Aimed::Ground, Aimed::Enemy0, 0},
        Case{"NoEnemyAtTheMarker", targetDes::_Enemy, eTypeIndector::range, true, {{4.0f, 0.0f, 8.0f}}, kGround,
             0.6f, false, Aimed::Ground, std::nullopt, std::nullopt},
        Case{"EnemyNearTheIconWithoutMarker", targetDes::_Enemy, eTypeIndector::range, false, {{-3.0f, 0.0f, 1.0f}},
             kGround, 0.6f, true, Aimed::Enemy0, Aimed::Enemy0, std::nullopt},
        Case{"NoEnemyNearTheIcon", targetDes::_Enemy, eTypeIndector::range, false, {{6.0f, 0.0f, 6.0f}}, kGround,
             0.6f, false, Aimed::Ground, std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

// A line's marker stays put during the hold-off: two enemies exactly 1 from it, the earlier in the
// overlap's order is taken.
TEST(SkillClick, OfTwoEnemiesAtOneDistanceFromTheMarkerTheFirstIsTaken) {
    AimBattle b({{1.0f, 0.0f, 4.0f}, {-1.0f, 0.0f, 4.0f}}, eTypeIndector::line, true);
    b.Stats().Targetdes2 = targetDes::_Enemy;
    {
        engine::World::Scope scope(b.World());
        // Detached first, so that a moving or turning parent can't carry the marker away from the
        // position set next.
        b.indicator->SkillTarget->GetTransform().SetParent(nullptr);
        b.indicator->SkillTarget->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    }
    // The finger goes to (1, 0, 4), right onto the first enemy. If the marker followed it, the aim
    // point would be that spot and not (0, 0, 4), and the check below would fail.
    b.Aim(0.05f, b.ScreenOf(kGround));
    EXPECT_TRUE(b.Stats().bActivedSkill);
    CharacterControl& control = b.Control();
    ExpectNear(control.posActiveSkill, {0.0f, 0.0f, 4.0f}, "aim point");
    ExpectNear(control.RotActiveSkill, FlatLook(control.GetTransform().Position(), b.Foe(0)->GetTransform().Position()),
               "aim rotation");
    // The aim point sent is where the marker stood before, and the marker itself ends on the
    // chosen enemy. The comparison is exact, as the position is expected to be the same and not
    // just close.
    EXPECT_EQ(b.indicator->SkillTarget->GetTransform().Position(), b.Foe(0)->GetTransform().Position());
}

// The bar exactly at the requirement casts and is left at 0; below it the indicator only hides.
TEST(SkillClick, TheBarAtTheRequirementCastsAndBelowItOnlyHides) {
    for (float bar : {0.5f, 0.49f}) {
        SCOPED_TRACE(bar);
        AimBattle b({}, eTypeIndector::range, true);
        b.Stats().Targetdes2 = targetDes::Floor;
        // The bar is changed between the drag and the release, so the press still happens with a
        // full bar and the release alone meets the low one.
        b.Aim(0.6f, b.ScreenOf(kGround), [&] {
            engine::World::Scope scope(b.World());
            // SetFillMana adds its argument to the bar, so the difference is passed: from 1.0 to
            // 0.49 it is -0.51. For 0.5 the sum is exact in floating point, which the test of
            // equality needs.
            b.battle.Match().SetFillMana(bar - b.battle.Match().GetFillMana());
        });
        EXPECT_EQ(b.Stats().bActivedSkill, bar >= 0.5f);
        EXPECT_FLOAT_EQ(b.battle.Match().GetFillMana(), bar >= 0.5f ? 0.0f : bar);
        EXPECT_FALSE(b.indicator->GetEntity().ActiveSelf());
    }
}

// A stunned hero shows nothing on a press and does nothing on a release.
TEST(SkillClick, WhileStunnedPressAndReleaseDoNothing) {
    AimBattle b({}, eTypeIndector::range, true);
    b.Stats().Targetdes2 = targetDes::Floor;
    engine::Entity* stun = nullptr;
    // Setting StunEffect is what makes the hero count as stunned here. Nothing clears it, so the
    // second gesture further down runs under the same stun.
    auto stunHero = [&] {
        engine::World::Scope scope(b.World());
        stun = &b.World().CreateEntity("stun", &b.Control().GetTransform());
        b.Control().StunEffect = stun;
    };
    // Stunned after the press: the indicator stays as the press left it.
    b.Aim(0.6f, b.ScreenOf(kGround), stunHero);
    EXPECT_TRUE(b.indicator->GetEntity().ActiveSelf());
    EXPECT_FALSE(b.Stats().bActivedSkill);
    EXPECT_FLOAT_EQ(b.battle.Match().GetFillMana(), 1.0f);
    {
        engine::World::Scope scope(b.World());
        // Hidden by hand, because the stunned release left it visible. Otherwise the next check
        // could not tell whether the second press had shown it.
        b.indicator->GetEntity().SetActive(false);
    }
    b.Aim(0.6f, b.ScreenOf(kGround));
    EXPECT_FALSE(b.indicator->GetEntity().ActiveSelf()) << "a stunned press shows nothing";
    EXPECT_FALSE(b.Stats().bActivedSkill);
}

// A press closes an open king-tower selection; while an enemy skill is aimed, the enemy nearest the
// marker wears the selection effect.
TEST(SkillClick, APressClosesTheKingSelectionAndTheAimMarksTheNearestEnemy) {
    // The enemy stands 1 from kGround. Targetdes2 is left as the hero spawned with it, unlike in
    // the tests above, so this case also depends on the card's own target kind.
    AimBattle b({{1.0f, 0.0f, 5.0f}}, eTypeIndector::range, true);
    gerenciar_jogo1& match = b.battle.Match();
    {
        engine::World::Scope scope(b.World());
        match.bIsKingSelect = true;
        for (auto* o : {&match.EffectSelKing, &match.todaarea, &match.EffectMovePoint}) (*o)->SetActive(true);
    }
    engine::Entity* icon = b.Stats().skillIconGo->Find("Icon");
    const glm::vec2 from = icon->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    // Pushed directly instead of through Aim, since the checks fall between press and drag. No
    // release follows, so the skill stays aimed to the end.
    b.Push(engine::InputEventKind::PointerDown, from);
    b.battle.Step();
    EXPECT_FALSE(match.bIsKingSelect);
    for (auto* o : {&match.EffectSelKing, &match.todaarea, &match.EffectMovePoint}) EXPECT_FALSE((*o)->ActiveSelf());
    EXPECT_TRUE(b.indicator->GetEntity().ActiveSelf());
    b.battle.StepFor(0.6f);
    b.Push(engine::InputEventKind::PointerMove, b.ScreenOf(kGround));
    b.battle.StepFor(0.1f);
    ASSERT_TRUE(match.EffectSel->ActiveSelf());
    EXPECT_EQ(match.EffectSel->GetTransform().Parent(), &b.Foe(0)->GetTransform());
    // About 14.8 from the enemy, so the effect has to be taken off again while the press is still
    // held.
    b.Push(engine::InputEventKind::PointerMove, b.ScreenOf({-6.0f, 0.0f, -8.0f}));
    b.battle.StepFor(0.1f);
    EXPECT_FALSE(match.EffectSel->ActiveSelf()) << "nobody near the marker";
}

// A HUD skill button shows its hero's icon, slides its check by the skill's state, and its click
// casts with neither a mana test nor an aim.
TEST(SkillActive, ShowsTheHerosIconAndItsClickCastsWithoutAim) {
    AimBattle b({}, eTypeIndector::range, true);
    gerenciar_jogo1& match = b.battle.Match();
    ASSERT_EQ(match.ListSkillGO.size(), 8u);
    engine::Entity& button = *match.ListSkillGO[0];
    auto* skill = button.GetComponent<SkillActive>();
    ASSERT_NE(skill, nullptr);
    engine::Entity& hero = *b.battle.Unit(0, b.hero);
    {
        engine::World::Scope scope(b.World());
        button.SetActive(true);
        // Adds -1 to a full bar, which leaves 0. The click below must cast all the same, and the
        // bar must still read 0 afterwards.
        match.SetFillMana(-1.0f);  // no mana: the button does not ask
        skill->SetSkillForHero(hero);
    }
    b.battle.StepFor(0.1f);
    EXPECT_EQ(skill->HeroGameObject.Get(), &hero);
    // Without this check two missing sprites would compare equal on the next line and pass.
    ASSERT_TRUE(b.Stats().IconSkill);
    EXPECT_EQ(skill->IconSkill->GetSprite(), b.Stats().IconSkill);
    EXPECT_FALSE(skill->Check->GetComponent<engine::ui::PanelSlide>()->IsIn());
    engine::ui::PushClick(b.World(), button);
    b.battle.StepFor(0.2f);
    EXPECT_TRUE(b.Stats().bActivedSkill);
    EXPECT_TRUE(skill->Check->GetComponent<engine::ui::PanelSlide>()->IsIn());
    EXPECT_FLOAT_EQ(match.GetFillMana(), 0.0f);
    // The indicator's last values are what it sends.
    ExpectNear(b.Control().posActiveSkill, b.indicator->posTarget, "aim point");
}

// The heroes of the shipped cards that once came without an aim indicator: each, as its template
// makes it, casts its ultimate through its icon and its own indicator, aimed at a foe.
TEST(SkillClick, TheShippedHeroesCastThroughTheirIconAndTheirOwnIndicator) {
    // A new battle for each card, so no cast flag or mana carries over. A failed ASSERT ends the
    // whole test, and the cards after it are then not tried.
    for (int card : {19, 40, 41, 42, 46, 47}) {
        SCOPED_TRACE(card);
        UnitBattle battle(1);
        const std::int32_t hero = battle.Spawn("Player", 1, card, kHeroAt);
        const glm::vec3 foeAt = kHeroAt + glm::vec3(0.0f, 0.0f, 3.0f);
        const std::int32_t foe = battle.Spawn("Enemy", 2, 1, foeAt);
        battle.Activate(hero);
        battle.Activate(foe);
        engine::World& world = battle.rooms.World(0);
        {
            engine::World::Scope scope(world);
            for (auto [id, at] : {std::pair{hero, kHeroAt}, std::pair{foe, foeAt}}) {
                engine::Entity* unit = battle.Unit(0, id);
                unit->GetComponent<CharacterStats>()->isMover = false;
                if (auto* agent = unit->GetComponent<engine::NavAgent>()) agent->ResetPath();
                unit->GetComponent<CharacterControl>()->StateCharacter = eState::Idle;
                unit->GetTransform().SetPosition(at);
            }
            battle.Match().AddValueMana = 0.0f;
        }
        battle.StepFor(0.1f);
        engine::World::Scope scope(world);
        CharacterStats& stats = *battle.Stats(0, hero);
        // Nothing is built by hand here, so this proves that the hero's template brought the
        // indicator itself. AimBattle would replace it, which is why the gesture is written out
        // again below.
        ASSERT_NE(dynamic_cast<controlindector*>(battle.Unit(0, hero)->GetComponent<CharacterControl>()->skillControl.Get()),
                  nullptr);
        engine::Entity* icon = stats.skillIconGo ? stats.skillIconGo->Find("Icon") : nullptr;
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(icon->ActiveInHierarchy());
        auto push = [&](engine::InputEventKind kind, glm::vec2 at) {
            world.GetInput().Push(engine::InputEvent::Pointer(kind, at));
        };
        const glm::vec2 from = icon->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        const glm::vec3 p = engine::Camera::Main(world)->WorldToScreenPoint(foeAt);
        const glm::vec2 to{p.x, p.y};
        push(engine::InputEventKind::PointerDown, from);
        // Between the short and long holds of the table. This test checks the cast flag alone, not
        // where the aim turned.
        battle.StepFor(0.3f);
        push(engine::InputEventKind::PointerMove, (from + to) * 0.5f);
        battle.Step();
        push(engine::InputEventKind::PointerMove, to);
        battle.StepFor(0.1f);
        push(engine::InputEventKind::PointerUp, to);
        battle.StepFor(0.2f);
        EXPECT_TRUE(stats.bActivedSkill);
    }
}

}  // namespace
