// The loaders of a real run: the tables' text loader works during loading, and the same one
// (with its download helper and the picture loader) serves the main scene, because all of them
// are made once on the managers' node, which survives the change of scene.
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "remote/FileLoader.h"
#include "remote/ImageLoader.h"
#include "tests/app/GameFixture.h"
#include "tests/remote/RemoteFixture.h"

namespace {

using gametest::DT;

class Loaders : public gametest::GameRun {
 protected:
  // Frames with a short real pause each (the readers and the download run on workers).
  bool StepRealTimeUntil(const std::function<bool()>& pred, double maxSeconds) {
    const auto started = std::chrono::steady_clock::now();
    while (!pred()) {
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
      if (took.count() > maxSeconds) return false;
      app->Step(DT);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

TEST_F(Loaders, ARunThroughLoadingToHomeAndARemotePictureKeepTheLoadersOfStartUp) {
  engine::LogCapture log;
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
  realTables = true;  // the five tables read through the text loader while loading
  Boot();
  ASSERT_TRUE(StepRealTimeUntil([this] { return !Page().empty(); }, 120.0));
  ASSERT_EQ(Page(), "StartPage");
  kit::FileLoader* textLoader = kit::FileLoader::Instance();
  EXPECT_TRUE(GM()->loadingFailures.empty());

  // A picture from a server, once the main scene runs.
  remote_test::LoopbackServer server;
  auto png = engine::ReadFile(std::string(TWINPATH_TEST_DATA) + "/remote/served_5x7.png");
  ASSERT_TRUE(png);
  server.Serve("remote_bg.png", *png);
  kit::TexturePtr texture;
  std::string failure;
  bool answered = false;
  kit::ImageLoader::Instance()->GetImage(
      server.Url("/files/remote_bg.png"), "Images",
      [&](kit::TexturePtr t) {
        texture = t;
        answered = true;
      },
      [&](const std::string& error) {
        failure = error;
        answered = true;
      });
  ASSERT_TRUE(StepRealTimeUntil([&] { return answered; }, 60.0));
  ASSERT_TRUE(texture) << failure;
  EXPECT_EQ(texture->width, 5);
  EXPECT_EQ(texture->height, 7);

  // The loader of start-up is the one that fetched it, and nothing was made or lost on the way.
  EXPECT_EQ(kit::FileLoader::Instance(), textLoader);
  for (const engine::LogLine& line : log.Lines()) {
    EXPECT_EQ(line.Full().find("gone with its scene"), std::string::npos) << line.Full();
    EXPECT_EQ(line.Full().find(".Instance:"), std::string::npos) << line.Full();
  }
}

}  // namespace
