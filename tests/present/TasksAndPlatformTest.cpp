// Background tasks hop to the worker and back; platform facts, OpenURL's scheme rule, the
// silent audio device and vibration without haptics.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/BackgroundTasks.h"
#include "engine/io/Paths.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Vibration.h"

using namespace engine;

namespace {

// Run takes two steps: the result of the first is handed to the second as its argument, so the 42
// returned by the work lambda arrives as v and ends up in value. Both lambdas write to locals by
// reference, so the task has to finish before the test returns; WaitIdle and the single frame see
// to that.
TEST(BackgroundTasks, WorkRunsOffTheMainThreadAndTheContinuationInAFrame) {
  App app;
  auto mainId = std::this_thread::get_id();
  std::thread::id workId, continuationId;
  int value = 0;
  auto task = BackgroundTasks::Run<int>(
      [&] {
        workId = std::this_thread::get_id();
        return 42;
      },
      [&](int v) {
        continuationId = std::this_thread::get_id();
        value = v;
      });
  // Waits for the work step alone. After it workId is set, while value is still 0 because the
  // continuation runs inside StepFrames.
  BackgroundTasks::WaitIdle();
  EXPECT_FALSE(task->IsDone());  // the hop back waits for a frame
  EXPECT_EQ(value, 0);
  app.StepFrames(1, 1 / 60.f);
  EXPECT_TRUE(task->IsDone());
  EXPECT_EQ(value, 42);
#ifdef __EMSCRIPTEN__
  // The web build has no worker thread (BackgroundTasks.web.cpp): the step runs on the main
  // thread, the continuation still a frame later.
  EXPECT_EQ(workId, mainId);
#else
  EXPECT_NE(workId, mainId);
#endif
  EXPECT_EQ(continuationId, mainId);
}

TEST(BackgroundTasks, AThrowingStepIsLoggedAndSkipsItsContinuation) {
  App app;
  // Capturing starts before the task is queued, so the failure message is caught whenever it is
  // logged.
  LogCapture log;
  bool continued = false;
  auto task = BackgroundTasks::Run([] { throw std::runtime_error("disk full"); },
                                   [&] { continued = true; });
  BackgroundTasks::WaitIdle();
  app.StepFrames(1, 1 / 60.f);
  // A failed task counts as done too, so IsDone alone does not tell success; Error() carries the
  // exception's text.
  EXPECT_TRUE(task->IsDone());
  EXPECT_FALSE(continued);
  EXPECT_EQ(task->Error(), "disk full");
  EXPECT_TRUE(log.Contains("[Tasks] background task failed: disk full"));
}

TEST(BackgroundTasks, ContinuationsOfAnEndedAppAreDropped) {
  bool ran = false;
  {
    // The inner scope ends the first App after the work has finished but before any frame, which
    // leaves the continuation waiting at the moment its App goes away. The flag lives outside the
    // scope so that a continuation run by the second App would still have a valid target and show
    // up in the check.
    App first;
    BackgroundTasks::Run([] {}, [&] { ran = true; });
    BackgroundTasks::WaitIdle();
  }
  App second;
  second.StepFrames(2, 1 / 60.f);
  EXPECT_FALSE(ran);
}

TEST(Platform, OpenUrlTakesOnlyWebAndStoreAddresses) {
  std::vector<std::string> opened;
  Application::SetOpenUrlHandler([&](const std::string& u) { opened.push_back(u); });
  LogCapture log;
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"market://details?id=com.twinpath.puzzle", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.org", false},
      {"", false},
      {"https://example.org/\n--evil", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.ok) << c.url;
  // Only the three accepted addresses reach the handler; a refused one returns false before it.
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_TRUE(log.Contains("[Platform] OpenURL refused: file:///etc/passwd"));
  // The handler holds a reference to the local list, so it is taken out before that list goes
  // away. The headless case below also runs without one.
  Application::SetOpenUrlHandler(nullptr);

  // Headless, an accepted address still returns true but is only logged.
  Application::SetHeadless(true);
  EXPECT_TRUE(Application::OpenURL("https://example.org"));
  EXPECT_TRUE(log.Contains("[Platform] OpenURL (headless): https://example.org"));
}

TEST(Platform, APackagedPageOpensByItsPlainNameOnly) {
  const std::filesystem::path before = Paths::DataDir();
  Paths::SetDataDir(TWINPATH_DATA_DIR);
  std::vector<std::string> opened;
  Application::SetOpenUrlHandler([&](const std::string& u) { opened.push_back(u); });
  LogCapture log;
  EXPECT_TRUE(Application::OpenPackagedPage("privacy.html"));
  ASSERT_EQ(opened.size(), 1u);
#ifdef __EMSCRIPTEN__
  EXPECT_EQ(opened[0], "privacy.html");  // the browser opens the copy beside the game's page
#else
  EXPECT_EQ(opened[0], WebRequest::FileUrl(std::filesystem::absolute(
                           std::filesystem::path(TWINPATH_DATA_DIR) / "privacy.html")));
#endif
  // In turn: a parent folder, a subfolder, another extension, no name before the extension, a page
  // that is not there, and an empty name.
  for (const char* bad :
       {"../privacy.html", "sub/privacy.html", "Missions.json", ".html", "nowhere.html", ""}) {
    EXPECT_FALSE(Application::OpenPackagedPage(bad)) << bad;
  }
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(log.Contains("[Platform] OpenPackagedPage refused: ../privacy.html"));
  Application::SetOpenUrlHandler(nullptr);
  Paths::SetDataDir(before);
}

TEST(Platform, ApplicationFacts) {
  EXPECT_EQ(Application::Version(), TWINPATH_VERSION);
  EXPECT_FALSE(Application::Identifier().empty());
  EXPECT_FALSE(Application::Platform().empty());
  EXPECT_FALSE(Application::SystemLanguage().empty());
  // Overrides belong to the whole process, so each is cleared with nullopt once checked.
  Application::OverrideLanguage("vi");
  EXPECT_EQ(Application::SystemLanguage(), "vi");
  Application::OverrideLanguage(std::nullopt);
  Application::OverrideReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
  Application::OverrideReachability(std::nullopt);
}

TEST(Platform, SilentDeviceKeepsMusicAndEffectsState) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto dir =
      std::filesystem::temp_directory_path() / ("twinpath-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Sound");
  // The temporary stream closes at the end of this statement, so the four bytes are on disk before
  // the clip is loaded. Clips are asked for by path without extension.
  std::ofstream(dir / "Sound" / "pop.wav") << "RIFF";
  Paths::SetDataDir(dir);
  auto pop = LoadAudioClip("Sound/pop");
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->name, "Sound/pop");
  EXPECT_FALSE(LoadAudioClip("Sound/none"));
  EXPECT_FALSE(LoadAudioClip("../Sound/pop"));

  AudioDevice& device = Audio::Device();
  // Must hold before the cast below, which does no check of its own.
  ASSERT_TRUE(device.IsSilent());
  auto& silent = static_cast<SilentAudioDevice&>(device);
  // Choosing a clip does not start it; PlayMusic does, and looping can be switched on while it
  // plays.
  device.SetMusicClip(pop);
  EXPECT_FALSE(device.IsMusicPlaying());
  device.PlayMusic(false);
  device.SetMusicLoop(true);
  EXPECT_TRUE(device.IsMusicPlaying());
  EXPECT_TRUE(silent.MusicLooping());
  // Volumes are clamped to 0..1: 1.7 becomes 1, and -1 becomes 0.
  device.SetMusicVolume(1.7f);
  EXPECT_FLOAT_EQ(device.MusicVolume(), 1);
  device.SetEffectsVolume(-1);
  EXPECT_FLOAT_EQ(device.EffectsVolume(), 0);
  device.PlayEffect(pop);
  // A null clip is ignored and leaves no entry among the effects played.
  device.PlayEffect(nullptr);
  EXPECT_EQ(silent.EffectsPlayed(), (std::vector<std::string>{"Sound/pop"}));
  device.StopMusic();
  EXPECT_FALSE(device.IsMusicPlaying());
  std::filesystem::remove_all(dir);
  Paths::SetDataDir(TWINPATH_DATA_DIR);
}

TEST(Platform, VibrationWithoutHapticsIsALoggedNoOp) {
  Application::SetHeadless(true);
  EXPECT_FALSE(Vibration::Init());
  LogCapture log;
  Vibration::Pop();
  EXPECT_TRUE(log.Contains("[Vibration] vibrate 40 ms (no haptics)"));
}

}  // namespace
