// twinpath-ads: one advertisement of our network client (or of the simulated provider) over a
// stand-in game screen, headless. With --screenshot FILE it runs --seconds S after the request
// and writes a 1080 x 1920 PNG of that moment; without, it runs the advertisement to its end
// (closing it as a player would once it may be closed) and prints what the game heard.
// TWINPATH_ADS=normal|instant|fail picks the client's timings as in the game.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetworkClient.h"
#include "ads/AdNetworkViews.h"
#include "ads/AdsLogicController.h"
#include "ads/AdsManager.h"
#include "ads/SimulateAdsController.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "profile/SaveManager.h"
#include "ui/SimulateAdsPanel.h"
#include "ui/TopLayerCanvas.h"

namespace {

// Parses the options, builds a small scene that holds the advertisement managers, asks AdsManager
// for one advertisement, then either renders a chosen moment or plays it out. The provider is set
// up first, the load time is stepped through next, and only then is the request made. The
// request's callback reports through two locals of main, done and result, which end the closing
// loop and supply the printed line and the exit code. Time moves in fixed steps of 1/60 s, so each
// wait is a number of frames.
const char* const kUsage =
    "usage: twinpath-ads [--show KIND] [--seconds S] [--screenshot FILE] [--data-dir DIR]\n"
    "  --show KIND        interstitial (default), reward, banner, simulated-interstitial,\n"
    "                     simulated-reward\n"
    "  --seconds S        seconds to run after the request (default 1.5; screenshots only)\n"
    "  --screenshot FILE  write a PNG of that moment and exit\n"
    "  --data-dir DIR     the packaged data folder\n"
    "Without --screenshot the advertisement runs to its end and the result is printed.\n"
    "TWINPATH_ADS=normal|instant|fail sets the network client's timings.\n"
    "It reads the data folder's pictures and fonts (data/README.md); the house advertisements\n"
    "and the client are described in ads/README.md. --version prints the version.\n";

// Returns the exit code for bad usage, so the parser can report and leave in one return statement.
int Usage(const std::string& why) {
  std::fprintf(stderr, "twinpath-ads: %s (see --help)\n", why.c_str());
  return 2;
}

// Runs inside LoadScene through the registration in main, so the managers exist once that call
// returns.
void BuildStandIn(engine::Scene& scene) {
  engine::Node* canvas = scene.CreateNode("Canvas");
  canvas->size = {1080, 1920};
  canvas->AddComponent<engine::Image>()->color = engine::Color{0.38f, 0.66f, 0.84f, 1};
  engine::Node* label = canvas->CreateChild("Label");
  label->size = {1000, 200};
  auto* text = label->AddComponent<engine::Text>();
  text->text = "The game";
  text->fontSize = 90;
  text->color = engine::Color{1, 1, 1, 1};
  engine::Node* managers = scene.CreateNode("Managers");
  managers->AddComponent<SaveManager>();
  managers->AddComponent<AdsManager>();
  managers->AddComponent<AdsLogicController>();
  engine::Node* top = scene.CreateNode("TopLayerCanvas");
  top->size = {1080, 1920};
  top->AddComponent<engine::Canvas>()->sortingOrder = 800;
  auto* layer = top->AddComponent<TopLayerCanvas>();
  layer->_listPanels = {{EnumHUD::HUD_SIMULATE_ADS, SimulateAdsPanel::CreateDefault(top)}};
}

}  // namespace

int main(int argc, char** argv) {
  std::string show = "interstitial", screenshot, dataDir = TWINPATH_DATA_DIR;
  float seconds = 1.5f;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the option's value, so the loop does not read that value as the next option.
    // At the end of the arguments it returns false and leaves out unchanged.
    const auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("twinpath-ads %s\n", TWINPATH_VERSION);
      return 0;
    } else if (a == "--show") {
      if (!value(show)) return Usage("--show needs a kind");
    } else if (a == "--screenshot") {
      if (!value(screenshot)) return Usage("--screenshot needs a file");
    } else if (a == "--data-dir") {
      if (!value(dataDir)) return Usage("--data-dir needs a folder");
    } else if (a == "--seconds") {
      if (!value(text)) return Usage("--seconds needs a number");
      char* end = nullptr;
      seconds = std::strtof(text.c_str(), &end);
      // The negated comparison also refuses NaN, which strtof can parse from text. *end catches
      // trailing characters, as in "2x", and the cap of 600 keeps a run to 36000 frames.
      if (!end || *end || !(seconds >= 0) || seconds > 600) return Usage("bad --seconds " + text);
    } else {
      return Usage("unknown argument " + a);
    }
  }
  // The prefix picks the provider, while later tests look at the ending, so simulated-interstitial
  // shares the interstitial request and closing rule.
  const bool simulated = show.starts_with("simulated-");
  if (show != "interstitial" && show != "reward" && show != "banner" &&
      show != "simulated-interstitial" && show != "simulated-reward")
    return Usage("unknown --show " + show);

  engine::Paths::SetDataDir(dataDir);
  engine::Log::SetVerbose(screenshot.empty());
  engine::App app;
  app.Scenes().Register("StandIn", &BuildStandIn);
  app.Scenes().LoadScene("StandIn");
  // Read after LoadScene, because the scene builder is what adds the AdsManager.
  AdsManager* ads = AdsManager::instance.Get();
  if (simulated) {
    ads->InstallProvider(std::make_shared<SimulateAdsController>());
  } else {
    ads->Initialize();
  }
  app.CreateNode("Managers")->AddComponent<AdsLogicController>()->Initialize();
  // Sixty of these make one second, which the conversions from seconds below rely on.
  const float dt = 1 / 60.f;
  // Let the start-up loads finish first, as they would on the home screen.
  app.StepFrames(static_cast<int>(adnet::Settings().loadSeconds * 60) + 2, dt);

  bool done = false;
  // Stays as the answer when the callback never runs.
  std::string result = "nothing (closed early)";
  if (show == "banner") {
    ads->ShowAdsBanner();
    // A banner request passes no callback, so done is set here; that skips the closing loop and
    // makes the exit code 0.
    done = true;
    result = "banner requested";
  } else if (show.ends_with("interstitial")) {
    ads->ShowAdsInterstitial([&](bool ok) {
      done = true;
      result = engine::Format("interstitial success={0}", AdsFlag(ok));
    });
  } else {
    ads->ShowAdsReward([&](bool ok, float amount) {
      done = true;
      result = engine::Format("reward success={0} amount={1}", AdsFlag(ok), amount);
    });
  }

  if (!screenshot.empty()) {
    // Adding 0.5 rounds to the nearest frame: 1.5 s gives 90.5, cut to 90. This path does not look
    // at done, so its exit code tells only whether the picture was written.
    app.StepFrames(static_cast<int>(seconds * 60 + 0.5f), dt);
    engine::SoftwareRenderer renderer;
    std::string why;
    if (!renderer.Ok()) {
      std::fprintf(stderr, "twinpath-ads: cannot render: %s\n", renderer.Error().c_str());
      return 1;
    }
    renderer.RenderScene(app);
    if (!renderer.SaveScreenshot(screenshot, &why)) {
      std::fprintf(stderr, "twinpath-ads: %s\n", why.c_str());
      return 1;
    }
    std::printf("twinpath-ads: wrote %s\n", screenshot.c_str());
    return 0;
  }

  // Run to the end: a player closes the advertisement as soon as its close button works and
  // the reward (if any) is earned.
  for (int frame = 0; frame < 60 * 60 && !done; ++frame) {
    // The loop gives up after 3600 frames, one simulated minute, so an advertisement that never
    // answers cannot hang the tool.
    app.StepFrames(1, dt);
    for (adnet::FullScreenAdView* view : app.FindAllComponents<adnet::FullScreenAdView>()) {
      if (view->CanClose() && (view->Earned() || show.ends_with("interstitial")))
        view->PressClose();
    }
  }
  // The loop was skipped for a banner, so its load time is stepped through here.
  if (show == "banner")
    app.StepFrames(static_cast<int>(adnet::Settings().loadSeconds * 60) + 2, dt);
  std::printf("%s\n", result.c_str());
  // Says whether the game got an answer, not whether the advertisement succeeded: success=false
  // also exits 0.
  return done ? 0 : 1;
}
