/*
 * Drives the sound hub through a small world built anew for each fixture test: slider calls are
 * checked by the decibel values that reach the mixer, click gating by the play count of the click
 * source, and focus handling by the playback time of the music. Scene loads and waits only advance
 * through Step, so the tests read time as the sum of their steps. The curve test needs no world,
 * because the conversion is static.
 */
#include "model/audio/AudioManager.h"
#include "model/audio/SndMgr.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::audio::AudioMixer;
using engine::audio::AudioSource;

// Builds one persistent sound holder with the hub and its two sources. The world is declared
// before the scope that refers to it, so it is constructed first and destroyed last.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() : scope_(world_) {
        engine::audio::AudioClips::Register(world_, "Sound/click", 0.2f);
        engine::audio::AudioClips::Register(world_, "Sound/menu", 0.0f);
        // Registration order gives the build index, so Login must stay second: the click gate
        // reacts to index 1.
        world_.GetScenes().RegisterScene("load_inicial", [](engine::World&) {});  // build index 0
        world_.GetScenes().RegisterScene("Login", [](engine::World&) {});
        world_.GetScenes().RegisterScene("load_menu", [](engine::World&) {});
        auto& holder = world_.CreateEntity("SoundHolder");
        audio_ = &holder.AddComponent<AudioManager>();
        auto& click = holder.AddComponent<AudioSource>();
        click.SetClip("Sound/click");
        audio_->soundClick = &click;
        auto& music = holder.AddComponent<AudioSource>();
        music.SetClip("Sound/menu");
        audio_->bgMusic = &music;
        // The holder must survive the scene loads in the tests, or audio_ and the source pointers
        // would dangle.
        world_.DontDestroyOnLoad(holder);
    }

    // A parameter the mixer does not hold comes back as -999, far from the values expected here,
    // so a missing or misspelt name fails the comparison.
    float Decibels(const char* parameter) const {
        return AudioMixer::Of(const_cast<engine::World&>(world_)).Value(parameter).value_or(-999.0f);
    }

    engine::World world_;
    engine::World::Scope scope_;
    AudioManager* audio_ = nullptr;
};

TEST(AudioManagerCurve, SliderValuesToDecibels) {
    const std::pair<float, float> cases[] = {
        {-92.4f, -116.46f}, {-80.0f, -65.26f}, {-60.0f, -36.01f}, {-40.0f, -18.56f},
        {-20.0f, -7.25f},   {0.0f, -0.31f},    {30.0f, 3.43f},    {90.0f, -12.28f},
        // Beyond the arc, and a value that is not a number: its quiet end, never NaN.
        {-150.0f, -119.0f}, {200.0f, -119.0f}, {std::numeric_limits<float>::quiet_NaN(), -119.0f},
    };
    for (auto [value, decibels] : cases) {
        // Expected values are rounded to two decimals; the tolerance of 0.006 covers that rounding
        // and little more.
        EXPECT_NEAR(AudioManager::VolumeToDecibels(value), decibels, 0.006f) << value;
    }
    // The top of the arc is the slider's 30.
    EXPECT_LT(AudioManager::VolumeToDecibels(29.0f), AudioManager::VolumeToDecibels(30.0f));
    EXPECT_LT(AudioManager::VolumeToDecibels(31.0f), AudioManager::VolumeToDecibels(30.0f));
}

TEST_F(AudioManagerTest, SlidersSetTheirMixerParameterAndPauseSfxStaysUntilTheSliderMoves) {
    audio_->masterVolumeChanged(0.0f);
    audio_->musicVolumeChanged(30.0f);
    audio_->SFXVolumeChanged(-80.0f);
    EXPECT_NEAR(Decibels("MasterVolume"), -0.31f, 0.006f);
    EXPECT_NEAR(Decibels("MusicVolume"), 3.43f, 0.006f);
    EXPECT_NEAR(Decibels("SFXVolume"), -65.26f, 0.006f);

    audio_->PauseSFX();
    audio_->ResumeSFX();
    // The mixer now holds exactly -80 dB, not the -65.26 dB that slider position -80 maps to: this
    // value bypasses the curve, and ResumeSFX does not bring the slider's level back.
    EXPECT_EQ(Decibels("SFXVolume"), -80.0f);
    // Bound by name, as the settings sliders call it.
    audio_->CallMethod("SFXVolumeChanged", 0.0f);
    EXPECT_NEAR(Decibels("SFXVolume"), -0.31f, 0.006f);
}

TEST_F(AudioManagerTest, LoadingSceneOneGatesClicksFor1Point2Seconds) {
    auto& click = *audio_->soundClick;
    audio_->ClickEffect();
    EXPECT_EQ(click.PlayCount(), 1);

    world_.GetScenes().LoadScene("Login");  // build index 1
    world_.Step(0.1f);
    EXPECT_FALSE(audio_->canPlayClick);
    audio_->ClickEffect();
    EXPECT_EQ(click.PlayCount(), 1);
    click.Play();  // screens playing the source directly are not gated
    EXPECT_EQ(click.PlayCount(), 2);

    world_.Step(0.6f);
    world_.GetScenes().LoadScene("Login");  // again within the wait: a second wait starts
    world_.Step(0.1f);
    // Counted from the step that performed the first load, 0.6 + 0.1 + 0.45 = 1.15 s have passed,
    // just short of 1.2.
    world_.Step(0.45f);
    EXPECT_FALSE(audio_->canPlayClick);
    world_.Step(0.1f);  // 1.25 s after the first load: its wait opens the gate
    // The second wait is only 0.55 s old here, so the gate opens on the first wait to finish; a
    // later load does not extend an earlier one.
    EXPECT_TRUE(audio_->canPlayClick);
    audio_->ClickEffect();
    EXPECT_EQ(click.PlayCount(), 3);

    world_.GetScenes().LoadScene("load_menu");  // another scene leaves the gate as it is
    world_.Step(0.1f);
    EXPECT_TRUE(audio_->canPlayClick);
}

TEST_F(AudioManagerTest, LosingFocusPausesAllSoundAndRegainingItResumes) {
    auto& music = *audio_->bgMusic;
    music.Play();
    world_.Step(1.0f);
    float before = music.PlaybackTime();
    world_.SetApplicationFocus(false);
    world_.Step(1.0f);
    EXPECT_EQ(music.PlaybackTime(), before);
    world_.SetApplicationFocus(true);
    world_.Step(1.0f);
    EXPECT_GT(music.PlaybackTime(), before);
}

TEST_F(AudioManagerTest, TheFirstHubStaysTheInstanceUntilItIsDestroyed) {
    EXPECT_EQ(AudioManager::instance(), audio_);
    auto& second = world_.CreateEntity("Other").AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::instance(), audio_);
    world_.DestroyImmediate(audio_->GetEntity());
    // The second hub is still alive, yet it does not move up: the instance stays null until
    // another hub is added.
    EXPECT_EQ(AudioManager::instance(), nullptr);
    auto& third = world_.CreateEntity("Third").AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::instance(), &third);
    (void)second;

    auto& holder = world_.CreateEntity("SndMgr");
    auto& snd = holder.AddComponent<SndMgr>();
    world_.Step(0.02f);
    EXPECT_EQ(SndMgr::Instance(), &snd);
    // The test does not mark this holder as persistent itself, so the same address after the load
    // shows that the component survives without help from its creator.
    world_.GetScenes().LoadScene("load_menu");
    world_.Step(0.02f);
    EXPECT_EQ(SndMgr::Instance(), &snd);
}

}  // namespace
