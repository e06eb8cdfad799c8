#pragma once

#include "meta/rewards/Admob.h"
#include "meta/shop/SpinReward.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/ui/AnimationCurve.h"
#include "platform/ui/Tween.h"

#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Entity;
namespace audio {
class AudioSource;
}
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

// The lucky wheel panel of the menu: twelve sectors from the reward table "SpinReward", spun after
// a rewarded video (three a calendar day), for 2500 gold, or free. The stop sector is drawn by fixed
// weights before the wheel turns for 5 s and comes to rest inside it; its reward is then granted.
// Eight sectors can stand for wheel cards drawn on the device and renewed every 30 minutes.
//
// Shown: the wheel's tween stops and the panel returns to idle (EnableAllButton); a turn started
// while hidden goes on instead, and the buttons stay off while the wheel turns. Started (after
// the first showing): the table is read, its wheel cards are those read at that showing, and the
// sector widgets are filled; a table that does not read leaves the spin buttons disabled. Hidden:
// a spin under way is claimed at once, and the hub redraws its deck and collection.
class LuckyWheel : public engine::Component, public Admob::IAdmobInterface {
public:
    using Reward = DataXMl::SpinRewardData::Reward;

    static constexpr int totalPart = 12;
    static constexpr int anglePart = 30;
    static constexpr float baseAngle = -3600.0f;
    static constexpr int kVideoSpinsADay = 3;
    static constexpr int kGoldSpinPrice = 2500;
    static constexpr int kWheelCards = 8;

    static LuckyWheel* instance();
    static LuckyWheel* instance(engine::World& world);
    // A free spin is under way (kept across scenes).
    static bool& start_free_spin();

    LuckyWheel() = default;
    LuckyWheel(const LuckyWheel&) = default;

    std::array<int, totalPart> Probability_LuckyWheel{};
    engine::Handle<engine::Entity> mainWheel;
    engine::Handle<engine::ui::Button> backtoMain, start_spin, bt_watchvideo, bt_spin_gold, bt_freespin;
    engine::ui::AnimationCurve _cuver;
    engine::Handle<engine::Entity> reward;  // child 3 its picture, child 4 its amount
    std::vector<engine::Handle<engine::Entity>> ItemRewardWheel;
    engine::Handle<engine::Entity> contentRewards;
    bool is_rotating = false;
    engine::Handle<engine::Entity> Led_gameobject;
    engine::Handle<engine::audio::AudioSource> spin_sound;
    DataXMl::SpinRewardData::RootData DataRewards;
    engine::Handle<engine::ui::Label> freeAdsTx, NewRewardSpinTx;
    int timeCardNewLeft = 30;
    std::string strCardNewShop;
    engine::DateTime DatetimeCardNewShop;
    engine::TimeSpan TimeDeltaCardNew;
    std::array<int, kWheelCards> listCard{}, listCardTotal{};
    std::string strTimeSpinDay;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    const engine::CallTable* Callables() const override;

    void ClickStartSpin();
    void startWatch();
    void onRewardedVideo() override;
    void SpinUsingGold();
    void FreeSpin();
    void EnableAllButton();
    void EnableFreeSpin();
    void EnableWatchFree();

    // Whether the reward table was read; without it nothing spins.
    bool Usable() const { return usable_; }
    // A spin can start now: every spin path asks this before it takes gold or a daily video spin.
    bool CanSpin() const;
    // The sector a draw of 0..99 stops at, by the running totals of the weights.
    int SectorOf(int draw) const;
    // The sector of a resting angle in degrees (any turn).
    static int SectorAtAngle(float degrees);
    // Eight independent draws from the game's card list, each with 5 to 10 copies, into the
    // preferences.
    static void DrawWheelCards();

private:
    void Spin();
    void Claim();
    void Grant(const Reward& prize);
    void SetSpinButtons(bool on);
    void ShowVideoSpinsLeft(int used);
    void CountVideoSpinsOfToday();
    void ReadWheelCards();
    void FillSectors();
    engine::Sequence SpinSound(float low, float high);

    float restAngle_ = 0.0f;
    bool usable_ = true;
};

// The receiver of animation events of the wheel and of other animated objects.
class EvenTrigger : public engine::Component {
public:
    EvenTrigger() = default;
    EvenTrigger(const EvenTrigger&) = default;

    engine::Handle<engine::Entity> otherGameobject;

    void Awake() override;
    const engine::CallTable* Callables() const override;

    void EnableAllButtonLuckyWheel();
    void DisableThisGameobject();
    void AutoDisableGameobject() { DisableThisGameobject(); }
    void DisableParentGameobject(int totalparent);
    void EnableOtherGameobject(int probabilities);
    void DisableOtherGameobject(int probabilities);
    void PauseAnimatorSeaGull(int probabilities);
    void TransactionToIdle();
    void RandomAnimation();
    void StartSuper();
    void ActiveLaser();
    void DisableLaser();
    void RandomSpeed();
    void ResetTimeScale();
    void DisableAnimator();
    void Despawngameobject() {}
    void DeSpawnParentGameobject(int /*totalparent*/) {}

private:
    engine::Sequence ResumeAnimator(float seconds);
    engine::Handle<engine::Animator> animator_;
};

// A turning decoration: while `isRotating`, turns its object by direction x speed x the frame's
// duration (degrees, about its own axes).
class WheelController : public engine::Component {
public:
    WheelController() = default;
    WheelController(const WheelController&) = default;

    bool isRotating = true;
    glm::vec3 rotateDirection{0.0f, 0.0f, 1.0f};
    float rotateSpeed = 30.0f;

    void Update() override;
};
