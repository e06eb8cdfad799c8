#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::World;
using namespace engine::audio;
using testing::ElementsAre;

namespace {

TEST(AudioSource, PlaysStopsLoopsAndStandsStillWhileTheListenerIsPaused) {
    World world;
    AudioClips::Register(world, "Sound/click", 0.5f);
    AudioClips::Register(world, "Sound/menu", 2.0f);
    auto& music = world.CreateEntity("bgMusic").AddComponent<AudioSource>();
    ASSERT_TRUE(music.SetClip("Sound/menu"));
    music.SetLoop(true);
    music.Play();
    world.Step(0.5f);
    world.Step(0.5f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.PlaybackTime(), 1.0f);

    AudioListener::Of(world).Paused = true;
    world.Step(1.0f);
    EXPECT_FLOAT_EQ(music.PlaybackTime(), 1.0f);
    AudioListener::Of(world).Paused = false;
    world.Step(1.0f);
    world.Step(1.0f);
    EXPECT_TRUE(music.IsPlaying());  // looped round: 3 s into a clip of 2
    EXPECT_FLOAT_EQ(music.PlaybackTime(), 1.0f);

    auto& click = world.CreateEntity("soundClick").AddComponent<AudioSource>();
    click.SetClip("Sound/click");
    click.SetPitch(2.0f);
    click.Play();
    world.Step(0.1f);
    world.Step(0.3f);
    EXPECT_FALSE(click.IsPlaying());  // 0.5 s at double speed
    click.PlayOneShot(*AudioClips::Load(world, "Sound/click"));
    EXPECT_THAT(click.OneShots(), ElementsAre("click"));
    EXPECT_FALSE(click.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST(AudioSource, UnknownClipIsLoggedAndPlayDoesNothing) {
    World world;
    std::vector<std::string> lines;
    world.GetLog().AddSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    auto& source = world.CreateEntity("s").AddComponent<AudioSource>();
    EXPECT_FALSE(source.SetClip("Sound/none"));
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), testing::HasSubstr("no sound 'Sound/none'"));
}

TEST(AudioClips, ManifestListsClipsAndADamagedOneCountsAsEmpty) {
    auto folder = std::filesystem::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto write = [&](const std::string& text) { std::ofstream(folder / "sounds.json") << text; };
    write(R"({"sounds": ["Sound/click", {"path": "Sound/win", "length": 1.5}, {"path": "../x"}, 7]})");
    {
        engine::Settings settings;
        settings.Set("ResourcesFolder", folder.string());
        World world(settings);
        EXPECT_TRUE(AudioClips::Load(world, "Sound/click").has_value());
        EXPECT_FLOAT_EQ(AudioClips::Load(world, "Sound/win")->length, 1.5f);
        EXPECT_FALSE(AudioClips::Load(world, "../x").has_value());
    }
    write(R"({"sounds": 3})");
    {
        engine::Settings settings;
        settings.Set("ResourcesFolder", folder.string());
        World world(settings);
        std::vector<std::string> lines;
        world.GetLog().AddSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
        EXPECT_FALSE(AudioClips::Load(world, "Sound/click").has_value());
        EXPECT_FALSE(lines.empty());
    }
    std::filesystem::remove_all(folder);
}

TEST(AudioMixer, ExposedParametersHoldDecibelsAndUnknownNamesAreRefused) {
    World world;
    World::Scope scope(world);
    auto& mixer = AudioMixer::Of(world);
    mixer.Expose("MasterVolume");
    mixer.Expose("SFXVolume");
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -80.0f));
    float db = 0;
    EXPECT_TRUE(mixer.GetFloat("SFXVolume", db));
    EXPECT_EQ(db, -80.0f);
    EXPECT_FALSE(mixer.SetFloat("Nope", 1.0f));
    EXPECT_FALSE(mixer.Value("Nope").has_value());
    EXPECT_EQ(&AudioMixer::Of(world, "Master"), &mixer);
}

}  // namespace
