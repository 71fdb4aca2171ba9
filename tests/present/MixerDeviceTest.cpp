// The real SDL_mixer device, on SDL's dummy audio driver (no sound card needed): it opens,
// plays and loops music, plays overlapping effects, clamps volumes, stops, reports files it
// cannot decode, and closes so it can open again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/AudioDevice.h"

using namespace engine;

namespace {
std::filesystem::path Packaged(const char* name) {
  return std::filesystem::path(TWINPATH_DATA_DIR) / "Sound" / name;
}

// Each test gets a freshly opened device. A skip or a failed assertion in SetUp keeps the test
// body from running, so the bodies use the device without a null check.
class MixerDevice : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "SDL's dummy audio driver needs a thread, which the web build has not got "
                    "(in the page the browser's audio is used: scripts/web --smoke)";
#endif
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable must be set before this call, since SDL reads it when its audio starts.
    std::string why;
    device = OpenMixerAudioDevice(&why);
    ASSERT_NE(device, nullptr) << why;
  }
  void TearDown() override {
    // Runs after a skipped or failed SetUp too, where resetting an empty pointer does nothing.
    device.reset();
    ::unsetenv("SDL_AUDIODRIVER");
  }
  std::unique_ptr<AudioDevice> device;
};
}  // namespace

TEST_F(MixerDevice, PlaysLoopsAndStopsMusicAndEffects) {
  EXPECT_FALSE(device->IsSilent());
  auto music = AudioClipFromFile(Packaged("completed.wav"));
  ASSERT_TRUE(music);
  device->SetMusicClip(music);
  EXPECT_EQ(device->MusicClip(), music);
  device->PlayMusic(/*loop=*/true);
  EXPECT_TRUE(device->IsMusicPlaying());
  device->SetMusicLoop(false);  // restarts where it was, still playing
  EXPECT_TRUE(device->IsMusicPlaying());

  auto pop = AudioClipFromFile(Packaged("pop.wav"));
  ASSERT_TRUE(pop);
  // Capturing starts after the clips are loaded, so the count below covers just the two effects.
  LogCapture logs;
  device->PlayEffect(pop);
  device->PlayEffect(pop, 0.5f);  // overlapping, on another channel
  EXPECT_EQ(logs.Count(LogLevel::Warning), 0u);

  // Volumes are kept within 0 to 1, so 2 becomes 1 and -1 becomes 0. NAN needs its own handling to
  // end as 0, because its comparisons are all false and an ordinary clamp would let it through.
  const struct {
    float asked, kept;
  } volumes[] = {{0.25f, 0.25f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
  for (const auto& v : volumes) {
    device->SetMusicVolume(v.asked);
    device->SetEffectsVolume(v.asked);
    EXPECT_FLOAT_EQ(device->MusicVolume(), v.kept);
    EXPECT_FLOAT_EQ(device->EffectsVolume(), v.kept);
  }
  device->StopEffects();
  device->StopMusic();
  EXPECT_FALSE(device->IsMusicPlaying());
}

TEST_F(MixerDevice, AFileThatIsNoSoundIsReportedAndPlaysNothing) {
  auto dir =
      std::filesystem::temp_directory_path() / ("twinpath-mixer-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(WriteFileAtomic(dir / "broken.wav", "this is not a sound"));
  auto broken = AudioClipFromFile(dir / "broken.wav");
  // Loading gives a clip even for bytes that are no sound; the failure shows up only when the
  // device is asked to use it.
  ASSERT_TRUE(broken);
  LogCapture logs;
  device->PlayEffect(broken);
  device->SetMusicClip(broken);
  device->PlayMusic(false);
  EXPECT_FALSE(device->IsMusicPlaying());
  // Three calls but two warnings: one for the effect and one for the music, whose clip is set and
  // then played.
  EXPECT_EQ(logs.Count(LogLevel::Warning), 2u);
  std::filesystem::remove_all(dir);
}

TEST_F(MixerDevice, ClosesAndOpensAgain) {
  device->PlayEffect(AudioClipFromFile(Packaged("button.wav")));
  // The old device must be gone before the next open. Assigning straight over it would open the
  // second while the first was still alive.
  device.reset();
  std::string why;
  device = OpenMixerAudioDevice(&why);
  ASSERT_NE(device, nullptr) << why;
  device->SetMusicClip(AudioClipFromFile(Packaged("true.wav")));
  device->PlayMusic(false);
  EXPECT_TRUE(device->IsMusicPlaying());
}
