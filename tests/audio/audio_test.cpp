// Music and effects on the silent device: the duplicate window, the switch-driven volumes,
// the music fade, named tracks, and the button sound.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/ButtonSound.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/platform/AudioDevice.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "profile/SaveManager.h"
#include "tests/support/Managers.h"

namespace {

// Drives an AudioManager frame by frame and reads the outcome from a SilentAudioDevice, which
// reports the clips played and the volumes set. The fixture installs the device, builds an app
// with one manager node and lends the manager two bools as its switches; each test then makes a
// call, steps frames of 1/60 s and compares. Effects are checked right after the call, while track
// changes need enough frames for the fade to run. Volumes and ExpectRamp turn that fade into a
// list of samples and check its slope.
engine::AudioClipPtr Clip(const std::string& name) {
  return std::make_shared<engine::AudioClip>(engine::AudioClip{name, {}});
}

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    auto dev = std::make_unique<engine::SilentAudioDevice>();
    // The raw pointer is taken before the move, because ownership goes to engine::Audio and the
    // tests still need to query the device.
    device = dev.get();
    engine::Audio::SetDevice(std::move(dev));
    // The mix buffer is static, so names left by an earlier test could otherwise count as repeats
    // here.
    AudioManager::mixBuffer.clear();
    engine::Random::Seed(7);
    app.Scenes().Register("Main", [](engine::Scene& s) { s.CreateNode("Managers"); });
    app.Scenes().LoadScene("Main");
    engine::Node* node = app.CreateNode("AudioManager");
    node->AddComponent<AudioSource>(AudioChannel::Music);
    node->AddComponent<AudioSource>(AudioChannel::Effects);
    audio = node->AddComponent<AudioManager>();
    // The switches return references, so the manager writes its changes straight into the
    // fixture's bools and the tests can read them back.
    audio->bgmSwitch = [this]() -> bool& { return onBGM; };
    audio->sfxSwitch = [this]() -> bool& { return onSFX; };
    audio->sounds = {{"pop", {Clip("pop1"), Clip("pop2")}}, {"empty", {}}};
    audio->Initialize();
  }
  ~AudioTest() override { engine::Audio::SetDevice(nullptr); }
  void Frames(int n) { app.StepFrames(n, 1 / 60.f); }

  // Declared before app and so destroyed after it: the manager's switch lambdas refer to these
  // two.
  bool onBGM = true, onSFX = true;
  engine::App app;
  engine::SilentAudioDevice* device = nullptr;
  AudioManager* audio = nullptr;
};

// The second shot falls in the same frame and is dropped; six frames later the name is accepted
// again. Either clip of the group may be picked, so both names pass.
TEST_F(AudioTest, RepeatsOfANameInsideTheWindowPlayOnce) {
  audio->Shot("pop");
  audio->Shot("pop");
  EXPECT_EQ(device->EffectsPlayed().size(), 1u);
  Frames(6);  // 0.1 s
  audio->Shot("pop");
  EXPECT_EQ(device->EffectsPlayed().size(), 2u);
  for (const auto& name : device->EffectsPlayed()) {
    EXPECT_TRUE(name == "pop1" || name == "pop2") << name;
  }
}

// If the clearing stopped when the node was deactivated, "pop" would stay blocked after its first
// shot and the count would be 1 instead of 3.
TEST_F(AudioTest, TheWindowKeepsClearingAfterTheManagerWasSwitchedOffAndOn) {
  audio->GetNode()->SetActive(false);
  audio->GetNode()->SetActive(true);
  for (int i = 0; i < 3; ++i) {
    audio->Shot("pop");
    Frames(6);
  }
  EXPECT_EQ(device->EffectsPlayed().size(), 3u);
}

TEST_F(AudioTest, UnknownOrEmptyGroupsPlayNothing) {
  audio->Shot("nothing");
  audio->Shot("empty");
  EXPECT_TRUE(device->EffectsPlayed().empty());
  EXPECT_EQ(audio->GetSoundByName("nothing"), nullptr);
  ASSERT_NE(audio->GetSoundByName("pop"), nullptr);
  EXPECT_EQ(audio->GetSoundByName("pop")->clips.size(), 2u);
}

// The steps build on each other, so their order matters: "unmute" turns effects back on although
// "sound off" had disabled them before the mute. In each row IsMute is the opposite of the music
// switch, whatever the effects switch says.
TEST_F(AudioTest, SwitchesGiveFullOrZeroVolumes) {
  audio->music_volume_max = 0.8f;
  struct Step {
    const char* what;
    std::function<void()> act;
    float musicVol, sfxVol;
    bool bgm, sfx, mute;
  } steps[] = {
      {"music off", [&] { audio->MusicOn(false); }, 0.0f, 1.0f, false, true, true},
      {"music on", [&] { audio->MusicOn(true); }, 0.8f, 1.0f, true, true, false},
      {"sound off", [&] { audio->EffectOn(false); }, 0.8f, 0.0f, true, false, false},
      {"mute", [&] { audio->Mute(true); }, 0.0f, 0.0f, false, false, true},
      {"unmute", [&] { audio->Mute(false); }, 0.8f, 1.0f, true, true, false},
      {"reset after the switches changed elsewhere",
       [&] {
         // Writing the bool directly bypasses MusicOn, so only ResetAudio can carry the change to
         // the device.
         onBGM = false;
         audio->ResetAudio();
       },
       0.0f, 1.0f, false, true, true},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_FLOAT_EQ(device->MusicVolume(), s.musicVol) << s.what;
    EXPECT_FLOAT_EQ(device->EffectsVolume(), s.sfxVol) << s.what;
    EXPECT_EQ(onBGM, s.bgm) << s.what;
    EXPECT_EQ(onSFX, s.sfx) << s.what;
    EXPECT_EQ(audio->IsMute(), s.mute) << s.what;
  }
}

// Volume after each of n frames.
std::vector<float> Volumes(AudioTest& t, engine::App& app, engine::SilentAudioDevice* d, int n) {
  (void)t;
  std::vector<float> v;
  for (int i = 0; i < n; ++i) {
    app.StepFrames(1, 1 / 60.f);
    v.push_back(d->MusicVolume());
  }
  return v;
}

// Values step by `step` from `first` until the fade ends (a value off the ramp: the jump to
// full, or the next phase); the ramp must stay within the 0.3 s fade.
void ExpectRamp(const std::vector<float>& v, float first, float step) {
  size_t i = 0;
  for (; i < v.size(); ++i) {
    float expected = first + step * static_cast<float>(i);
    // Leaving the ramp ends the count instead of failing, since the samples may run on into the
    // next phase. The tolerance is far below one step of 1/60.
    if (std::abs(v[i] - expected) > 1e-4f) break;
    EXPECT_LE(v[i], 0.3f + 1e-4f);
    EXPECT_GE(v[i], -1e-4f);
  }
  // A fade of 0.3 s takes 18 frames of 1/60 s; asking for 17 leaves one frame of slack.
  EXPECT_GE(i, 17u) << "the ramp lasts about 0.3 s";
}

TEST_F(AudioTest, ChangingTrackFadesOutFromAThirdThenFadesInAndJumpsToFull) {
  auto a = Clip("a"), b = Clip("b");
  engine::Time::SetTimeScale(0);  // the fade runs in real time
  audio->PlayMusic(a);
  // Nothing was playing: straight to the fade-in, started at 0 on the call's frame.
  EXPECT_EQ(device->MusicClip(), a);
  EXPECT_TRUE(device->IsMusicPlaying());
  EXPECT_FLOAT_EQ(device->MusicVolume(), 0.0f);
  // The first sample is still 0, so sample i is i/60: sample 17 is about 0.283, and the last,
  // sample 21, lies past the fade.
  std::vector<float> in = Volumes(*this, app, device, 22);
  ExpectRamp(in, 0.0f, +1 / 60.f);
  EXPECT_FLOAT_EQ(in.back(), 1.0f) << "past 0.3 s it jumps to full";
  EXPECT_TRUE(device->MusicLooping());

  audio->PlayMusic(b);
  EXPECT_EQ(device->MusicClip(), a);
  EXPECT_FLOAT_EQ(device->MusicVolume(), 0.3f);  // drops to 0.3 of full at once
  // Here the first frame already takes a step: 0.3 - 1/60 is about 0.283, and the 17th sample is
  // about 0.017. The old clip is therefore still fading when it is checked next.
  std::vector<float> out = Volumes(*this, app, device, 17);
  ExpectRamp(out, 0.3f - 1 / 60.f, -1 / 60.f);
  EXPECT_EQ(device->MusicClip(), a);
  // The ramp reaches 0 on the 18th frame, so two more frames are enough for the swap to the new
  // clip.
  Volumes(*this, app, device, 2);
  EXPECT_EQ(device->MusicClip(), b);
  std::vector<float> in2 = Volumes(*this, app, device, 20);
  EXPECT_FLOAT_EQ(in2.back(), 1.0f);
}

TEST_F(AudioTest, MusicByNameTakesTheLastTrackOfThatName) {
  auto first = Clip("first"), last = Clip("last");
  audio->tracks = {{"home", first}, {"game", Clip("g")}, {"home", last}};
  // An unknown name gives no clip, yet it is still recorded as the current track.
  audio->PlayMusic(std::string("nothing"));
  Frames(1);
  EXPECT_EQ(device->MusicClip(), nullptr);
  EXPECT_EQ(audio->currentTrack, "nothing");
  audio->PlayMusic(std::string("home"));
  Frames(1);
  EXPECT_EQ(device->MusicClip(), last);
}

TEST_F(AudioTest, PlayingNoClipStopsTheMusicAfterTheFadeOut) {
  audio->PlayMusic(Clip("a"));
  // Half a second, longer than the 0.3 s fade-in, so the next call starts from a track at full
  // volume.
  Frames(30);
  audio->PlayMusic(engine::AudioClipPtr{});
  Frames(30);
  EXPECT_FALSE(device->IsMusicPlaying());
}

TEST_F(AudioTest, SwitchesLiveInTheProfileSettings) {
  testsupport::Managers<SaveManager>(app);
  // From here the manager reads and writes the saved settings instead of the fixture's bools.
  audio->UseProfileSwitches();
  SettingData& settings = SaveManager::Instance()->Data.SettingData;
  audio->MusicOn(false);
  audio->EffectOn(false);
  EXPECT_FALSE(settings.onBGM);
  EXPECT_FALSE(settings.onSFX);
  // Only the music flag is put back, so the reset must restore the music and leave the effects at
  // 0.
  settings.onBGM = true;
  audio->ResetAudio();
  EXPECT_FLOAT_EQ(device->MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(device->EffectsVolume(), 0.0f);
}

TEST_F(AudioTest, DefaultGroupsComeFromThePackagedSounds) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
  // Drops the fixture's own "pop" group, whose two clips would otherwise be mistaken for packaged
  // ones.
  audio->sounds.clear();
  audio->LoadDefaultSounds();
  for (const char* name : {"button", "pop", "special", "true", "completed", "failed"}) {
    AudioManager::Sound* s = audio->GetSoundByName(name);
    ASSERT_NE(s, nullptr) << name;
    // "Sound/<name>", then the numbered clips "Sound/<name>_2", "_3" that the content ships.
    EXPECT_EQ(s->clips.size(), 3u) << name;
  }
  audio->Shot("completed");
  ASSERT_EQ(device->EffectsPlayed().size(), 1u);
  // rfind with position 0 is a prefix test, so any numbered variant of the clip passes.
  EXPECT_EQ(device->EffectsPlayed()[0].rfind("Sound/completed", 0), 0u)
      << device->EffectsPlayed()[0];
}

TEST_F(AudioTest, ButtonsClickWithASoundAndMuteTogglesShowTheMute) {
  // Added after Initialize, so the group has to be found when the click asks for it.
  audio->sounds.push_back({"button", {Clip("click")}});
  engine::Node* b = app.CreateNode("Play");
  auto* button = b->AddComponent<engine::Button>();
  b->AddComponent<ButtonSound>();
  button->Click();
  EXPECT_EQ(device->EffectsPlayed(), std::vector<std::string>{"click"});

  audio->Mute(true);
  engine::Node* t = app.CreateNode("SoundToggle");
  // The node is inactive while its components are added, so ButtonSound first becomes active with
  // the toggle already beside it.
  t->SetActive(false);
  auto* toggle = t->AddComponent<engine::Toggle>();
  t->AddComponent<ButtonSound>();
  t->SetActive(true);
  EXPECT_TRUE(toggle->isOn);
  t->SetActive(false);
  // Unmuting while the node is inactive shows that the toggle takes up the mute state again on
  // each activation, not just the first.
  audio->Mute(false);
  t->SetActive(true);
  EXPECT_FALSE(toggle->isOn);
}

}  // namespace
