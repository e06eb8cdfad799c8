/*
 * Drives the town controller, the sound manager and the options dialog through their own calls and
 * checks the state they leave in the town's statics, the settings and the recorded sends. Each
 * test builds its own TownFixture, so nothing carries over between them, and opens a World::Scope
 * before it calls town code. The selection and experience tests step once first so that the
 * controller has started. The sound and option tests add the settings and audio objects that the
 * fixture does not make.
 */
#include "TownFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Toggle.h"
#include "town/HXAudioManager.h"
#include "kit/HXSetting.h"
#include "town/ui/UIOption.h"

using namespace HX;

TEST(SceneTown, SelectingLiftsAndTappingAgainLands) {
    TownFixture town("<item/>");
    town.Step();
    Building* statue = town.Place(17, 1, 5, 5);
    engine::World::Scope scope(town.world);
    auto saves = [&] { return town.Sent("SendSaveBuildTown").size(); };
    town.scene->BuildingSelect(statue);
    EXPECT_EQ(town.S().buildingSelected.Get(), statue);
    EXPECT_FALSE(statue->Landed);
    EXPECT_TRUE(town.scene->DeleteBtn->ActiveSelf());
    // Counted after the first selection, so only a save sent by the second call can raise the
    // number.
    std::size_t before = saves();
    town.scene->BuildingSelect(statue);  // the same again: landed, nothing selected
    EXPECT_TRUE(statue->Landed);
    EXPECT_FALSE(town.S().buildingSelected);
    EXPECT_FALSE(town.scene->DeleteBtn->ActiveSelf());
    EXPECT_GT(saves(), before);
}

TEST(SceneTown, ABuildingBeingPlacedStaysSelected) {
    TownFixture town("<item/>");
    town.Step();
    Building* placed = town.Place(17, 1, 5, 5);
    engine::World::Scope scope(town.world);
    // Place() would land it; BuildingAdd alone leaves it unconfirmed, which is the state this test
    // needs.
    Building* fresh = town.ground->BuildingAdd(17, 1);  // from the shop: never landed
    fresh->Move(5, 5);                                  // over the other one
    town.scene->BuildingSelect(fresh);
    town.scene->BuildingSelect(placed);
    EXPECT_EQ(town.S().buildingSelected.Get(), fresh);
    // Cancelling must take away the new building with its label, yet leave the cell they shared to
    // the one that was there before.
    town.scene->CancelCreate(*fresh);
    EXPECT_FALSE(town.S().buildingSelected);
    EXPECT_EQ(town.ground->GetBuildingCount(17), 1);
    EXPECT_EQ(town.ground->GetBuilding(5, 5), placed);
    EXPECT_EQ(town.labels->InGameUIs.size(), 1u);
}

TEST(SceneTown, ExperienceAndLevel) {
    TownFixture town("<item/>");
    town.Step();
    engine::World::Scope scope(town.world);
    // One level is gained and the remainder is kept: of the 60, 10 count toward the next level,
    // whose bar ends at 100.
    town.scene->GainExp(60);
    EXPECT_EQ(town.S().Level, 2);
    EXPECT_EQ(town.S().Exp.Target(), 10);
    EXPECT_EQ(town.S().Exp.Max(), 100);
    // A single call has to climb many levels and stop at the last one. The amount is near the top
    // of a 32-bit int but still fits with the 10 already held.
    town.scene->GainExp(2000000000);
    EXPECT_EQ(town.S().Level, 229);  // the top of the table
}

TEST(HXAudioManager, EffectsCycleThroughTheSourcesAndFollowTheSettings) {
    TownFixture town("<item/>");
    HXAudioManager* audio = nullptr;
    {
        engine::World::Scope scope(town.world);
        engine::World::BuildScope build(town.world);
        town.world.CreateEntity("Settings").AddComponent<HXSetting>();
        audio = &town.world.CreateEntity("Audio").AddComponent<HXAudioManager>();
    }
    engine::World::Scope scope(town.world);
    auto* first = audio->AudioSourcePool.front().Get();
    // With a pool of 51 to 100 sources used in turn, 101 plays reach the first one exactly twice;
    // with 100 sources those are plays 1 and 101.
    for (int i = 0; i < 101; ++i) HXAudioManager::SoundPlay(6);
    ASSERT_EQ(first->OneShots().size(), 2u);
    EXPECT_EQ(first->OneShots()[0], "click");
    HXSetting::State().SoundVolume = 0;
    HXAudioManager::SoundPlay(6);
    EXPECT_EQ(first->OneShots().size(), 2u);
    // The pool itself rotates, so its front is now another source, played once. That is why
    // `first` was kept as a pointer beforehand.
    EXPECT_EQ(audio->AudioSourcePool.front()->OneShots().size(), 1u);
}

TEST(UIOption, SwitchesStoreTheSettingsAndStopTheMusic) {
    TownFixture town("<item/>");
    UIOption* option = nullptr;
    engine::audio::AudioSource* music = nullptr;
    {
        engine::World::Scope scope(town.world);
        engine::World::BuildScope build(town.world);
        town.world.CreateEntity("Settings").AddComponent<HXSetting>();
        auto& audio = town.world.CreateEntity("Audio").AddComponent<HXAudioManager>();
        music = &town.world.CreateEntity("Music").AddComponent<engine::audio::AudioSource>();
        music->SetClip(engine::audio::AudioClip{"Sound/Town/music", "music", 0.0f});
        audio.AudioSourceBGM = music;
        auto& dialog = town.world.CreateEntity("Option");
        dialog.AddComponent<engine::ui::Image>();
        option = &dialog.AddComponent<UIOption>();
        option->uiMusicToggle = &town.world.CreateEntity("Music", &dialog.GetTransform()).AddComponent<engine::ui::Toggle>();
        option->uiSoundToggle = &town.world.CreateEntity("Sound", &dialog.GetTransform()).AddComponent<engine::ui::Toggle>();
    }
    town.Step();
    EXPECT_TRUE(music->IsPlaying());
    {
        engine::World::Scope scope(town.world);
        UIOption::Show();
        EXPECT_EQ(town.world.GetTime().TimeScale(), 0.0f);
        EXPECT_TRUE(town.S().isModalShow);
        // The switch works in reverse: true means off, so it stores volume 0 and stops the music,
        // and false starts it again.
        option->MusicToggled(true);
        EXPECT_FALSE(music->IsPlaying());
        EXPECT_EQ(engine::Preferences::Of(town.world).GetInt("MusicVolume"), 0);
        // Sums over the whole pool, because the rotation decides which source gets the next click.
        auto clicks = [] {
            std::size_t n = 0;
            for (auto& source : HXAudioManager::instance()->AudioSourcePool) n += source->OneShots().size();
            return n;
        };
        std::size_t before = clicks();
        option->SoundToggled(true);  // the click of the switch itself still sounds
        EXPECT_EQ(clicks(), before + 1);
        // The volume is already 0 from the call before, so this time the click is silent.
        option->SoundToggled(true);
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(HXSetting::State().SoundVolume, 0);
        option->MusicToggled(false);
        EXPECT_TRUE(music->IsPlaying());
    }
    // The key is handled in a frame that begins with the time scale at 0, so closing must work
    // while the game is frozen.
    town.PressKey("Escape");
    engine::World::Scope scope(town.world);
    EXPECT_EQ(town.world.GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(town.S().isModalShow);
}
