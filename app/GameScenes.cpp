// The loading scene and the main scene (see GameScenes.h).
#include "app/GameScenes.h"

#include <memory>
#include <vector>

#include "ads/AdsLogicController.h"
#include "ads/AdsManager.h"
#include "analytics/AnalyticService.h"
#include "analytics/AttributionService.h"
#include "app/PageParts.h"
#include "app/Pages.h"
#include "app/PlayScene.h"
#include "audio/AudioManager.h"
#include "board/ContentMgr.h"
#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Page.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Widgets.h"
#include "levels/DesignManager.h"
#include "levels/GameConst.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "profile/SaveGameSetup.h"
#include "profile/SaveManager.h"
#include "remote/DownloadFileUtil.h"
#include "remote/FileLoader.h"
#include "remote/GameRemoteSettings.h"
#include "remote/ImageLoader.h"
#include "remote/RemoteConfigClient.h"
#include "remote/RemoteConfigManager.h"
#include "remote/RemoteSettingsService.h"
#include "remote/ResourceLoaderManager.h"
#include "session/GameMaster.h"
#include "session/LoadingPanel.h"
#include "ui/DialogMessage.h"
#include "ui/DontDestroyGO.h"
#include "ui/SessionFront.h"
#include "ui/TopLayerCanvas.h"
#include "ui/UIManager.h"
#include "ui/effects/AutoDespawnParticles.h"
#include "ui/effects/Feel.h"

namespace {

using engine::AnchorTarget;
using engine::PageNode;
using engine::Pin;
using pageparts::Caption;

// The main scene's board wakes only when the game page is first shown, so the scene's root
// carries the check the board makes: a main scene opened without the loading screen goes back
// to it (on the next frame, not while this scene is being built).
class StartThroughLoading : public engine::Component {
 protected:
  void Awake() override {
    if (LoadingPanel::isStartFromLoading) return;
    engine::App::Current().DelayedCalls().After(
        0, [] { engine::App::Current().Scenes().LoadScene(LOADING_SCENE); });
  }
};

// Asks the remote config for fresh values once the managers are up (only with an address).
class StartRemoteConfig : public engine::Component {
 protected:
  void Start() override { RemoteConfigManager::Instance()->StartIfConfigured(); }
};

// The pooled effect of a pair leaving the board: a burst of small stars.
constexpr const char* STAR_EXPLODE_TEMPLATE = "StarExplode";

engine::Node* BuildStarExplode(engine::Node* parent) {
  engine::Node* node = parent->CreateChild(STAR_EXPLODE_TEMPLATE);
  auto* emitter = node->AddComponent<engine::ParticleEmitter>();
  emitter->sprite = "emoji:\u2B50";
  emitter->startSize = 46;
  emitter->endSize = 12;
  emitter->lifetime = {0.35f, 0.6f};
  emitter->speed = {260, 520};
  emitter->duration = 0.1f;
  emitter->bursts = {engine::ParticleBurst{0, 10}};
  node->AddComponent<AutoDespawnParticles>();
  return node;
}

// clang-format off
// The loading screen: title, progress bar, the step line and the failure line.
std::vector<PageNode> LoadingPage() {
  const engine::Color white{1, 1, 1, 1};
  return {
    PageNode("LoadingCanvas").Size(1080, 1920).Pin(Pin::Fill, AnchorTarget::Screen)
        .SortingOrder(100).Group().Solid({0.1f, 0.16f, 0.34f, 1})
        .Add<LoadingPanel>().Field(&LoadingPanel::cg)
        .Children({
          Caption("Title", {0, 300}, {1000, 240}, "Twinpath", 160, white),
          Caption("Tagline", {0, 130}, {1000, 90}, "a tile-connect puzzle", 54,
                  {0.8f, 0.86f, 1, 1}),
          PageNode("Bar").At(0, -200).Size(800, 60).Solid({0.04f, 0.06f, 0.14f, 1})
              .Child(PageNode("Fill").Size(780, 44).Solid({0.35f, 0.8f, 0.45f, 1}).Filled(0)
                  .Field(&LoadingPanel::progressFill)),
          Caption("Status", {0, -300}, {1000, 80}, "Loading...", 46, white)
              .Field(&LoadingPanel::statusText),
          Caption("Failure", {0, -520}, {1000, 340}, "", 42, {1, 0.6f, 0.55f, 1})
              .Field(&LoadingPanel::failureText),
        }),
  };
}
// clang-format on

}  // namespace

void BuildLoadingScene(engine::Scene& scene, const session::Services& services) {
  // The long-lived managers, every one made here and nowhere else, in this order. The store
  // opens when its set-up component wakes; the catalogue is read when its manager wakes; the
  // rest comes up in GameMaster's start-up, in order. The node survives the change of scene,
  // so a loader the loading screen uses (the tables' text loader) is still there for the
  // pictures of the main scene.
  engine::Node* managers = scene.CreateNode("Managers");
  managers->AddComponent<SaveGameSetup>("Profile.bin", true);
  managers->AddComponent<DontDestroyGO>();
  managers->AddComponent<SaveManager>();
  managers->AddComponent<ResourcesManager>();
  managers->AddComponent<MissionManager>(&SaveManager::ReadCurrentProgress);
  managers->AddComponent<DesignManager>();
  managers->AddComponent<kit::ResourceLoaderManager>();
  managers->AddComponent<kit::DownloadFileUtil>();
  managers->AddComponent<kit::FileLoader>();
  managers->AddComponent<kit::ImageLoader>();
  auto* audio = managers->AddComponent<AudioManager>();
  audio->LoadDefaultSounds();
  managers->AddComponent<AdsManager>();
  managers->AddComponent<AdsLogicController>();
  managers->AddComponent<kit::AnalyticService>();
  managers->AddComponent<AttributionService>();  // starts the attribution client
  managers->AddComponent<GameMaster>(services);
  // Remote settings and remote config: both stay quiet unless their address is stored
  // ("RemoteSettingsURL", "RemoteConfigURL"), so a plain run sends nothing.
  managers->AddComponent<RemoteSettingsService>();
  managers->AddComponent<GameRemoteSettings>();
  managers->AddComponent<kit::RemoteConfigClient>();
  managers->AddComponent<RemoteConfigManager>();
  managers->AddComponent<StartRemoteConfig>();

  // The loading screen, drawn over everything until it has faded.
  engine::BuildPage(scene, LoadingPage(), {});
}

void BuildMainScene(engine::Scene& scene) {
  engine::Node* canvas = scene.CreateNode("Canvas");
  canvas->size = {1080, 1920};
  canvas->AddComponent<StartThroughLoading>();
  // Opened on its own the scene holds nothing else: the managers its pages need are made by the
  // loading scene it hands over to.
  if (!LoadingPanel::isStartFromLoading) return;
  FillBackground(canvas);

  // The effects the game plays through GameMaster.PlayEffect.
  engine::App& app = engine::App::Current();
  if (!app.Pool().HasTemplate(STAR_EXPLODE_TEMPLATE))
    app.Pool().RegisterTemplate(STAR_EXPLODE_TEMPLATE, &BuildStarExplode);
  if (!app.Pool().HasTemplate(ScorePopup::TEMPLATE_NAME))
    app.Pool().RegisterTemplate(ScorePopup::TEMPLATE_NAME, &BuildScorePopup);
  auto& effects = ResourcesManager::Instance()->_ListEffects;
  if (effects.empty()) effects.push_back({FX_ENUM::STAR_EXPLODE, STAR_EXPLODE_TEMPLATE});
  if (!ResourcesManager::Instance()->GetEffect(FX_ENUM::SCORE_POP))
    effects.push_back({FX_ENUM::SCORE_POP, ScorePopup::TEMPLATE_NAME});

  engine::Node* managers = scene.CreateNode("SceneManagers");
  SetUpBoardContent(managers->AddComponent<ContentMgr>());
  auto* topLayer = managers->AddComponent<TopLayerCanvas>();

  // Every page's panels live under the page manager's node.
  engine::BuiltPage ui = engine::BuildPage(
      *canvas,
      {PageNode("UI").Size(1080, 1920).Pin(Pin::Fill, AnchorTarget::Screen).Add<UIManager>()});
  engine::Node* uiNode = ui.Roots()[0];
  BuildPages(uiNode, *uiNode->GetComponent<UIManager>());

  // The message dialog, over the pages.
  DialogMessage::CreateDefault(canvas);

  // Over everything: the wait for an advertisement (a rewarded video still loading), so a
  // countdown that holds meanwhile says why. Its backdrop takes every press.
  engine::BuiltPage wait = engine::BuildPage(
      *canvas, {PageNode("AdWait")
                    .Size(1080, 1920)
                    .Pin(Pin::Fill, AnchorTarget::Screen)
                    .Solid({0, 0, 0, 0.6f})
                    .Add<UIPanel>()
                    .Hidden()
                    .Child(PageNode("Plate")
                               .Size(960, 220)
                               .Solid({0.05f, 0.07f, 0.18f, 0.96f})
                               .Child(PageNode("Text").Size(900, 160).Label(
                                   "Waiting for the video...", 64, engine::TextAlign::Center,
                                   engine::Color{1, 1, 1, 1})))});
  topLayer->_listPanels = {{EnumHUD::HUD_LOADING, wait.Roots()[0]->GetComponent<UIPanel>()}};
}

void RegisterGameScenes(engine::SceneManager& scenes, session::Services services) {
  if (!services.screens) services.screens = MakePageEndScreens();
  if (!services.pages) services.pages = std::make_shared<ScenePages>();
  if (!services.effects) services.effects = std::make_shared<PooledEffects>();
  scenes.Register(LOADING_SCENE,
                  [services](engine::Scene& scene) { BuildLoadingScene(scene, services); });
  scenes.Register(GameConst::SCENE_MAIN, &BuildMainScene);
}
