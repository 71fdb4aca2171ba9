// The loading routine (see LoadingPanel.h).
#include "session/LoadingPanel.h"

#include <algorithm>
#include <memory>

#include "audio/AudioManager.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "levels/GameConst.h"
#include "profile/DateTime.h"
#include "profile/SaveManager.h"
#include "session/GameMaster.h"

void LoadingPanel::Awake() {
  isStartFromLoading = true;
}

void LoadingPanel::Start() {
  // The loading routine runs on this component across the scene change, so the node must be marked
  // to survive before the routine starts.
  engine::App::Current().Scenes().DontDestroyOnLoad(GetNode());
  InitializeGame();
}

void LoadingPanel::InitializeGame() {
  _finished = false;
  StartRoutine(LoadingRoutine());
}

engine::Routine LoadingPanel::LoadingRoutine() {
  // 1. Run-time assets, one at a time, one a frame.
  _assetFailures.clear();
  for (RunTimeAsset& asset : _listRunTimeAssets) {
    // Yielding before each asset spreads the work over frames. A failed asset is logged and
    // remembered, and the loop goes on to the next.
    co_await engine::NextFrame{};
    if (!asset.instantiate || !asset.instantiate()) {
      engine::Log::Error("Start-up: the run-time asset " + asset.name + " could not be loaded");
      _assetFailures.push_back(asset.name);
    }
  }

  // 2. Managers, tables, designs.
  GameMaster* gm = GameMaster::Instance();
  // The steps below span many frames, so the master is reached through this reference and tested
  // for null after each wait.
  engine::Ref<GameMaster> master(gm);
  co_await gm->StartLoadGame();

  // 3. The main scene.
  auto waiting = std::make_shared<bool>(true);
  // The flag is shared with the callback, so it stays valid whichever of the two ends first. The
  // callback ignores its result: a failed scene load ends the wait just as a successful one does.
  if (GameMaster* g = master.Get()) {
    g->LoadScene(GameConst::SCENE_MAIN, [waiting](bool) { *waiting = false; });
  } else {
    *waiting = false;
  }
  while (*waiting && master.Get()) co_await engine::NextFrame{};

  // 4. The first page.
  if (GameMaster* g = master.Get()) g->FinishLoadingProcess();
  co_await engine::Seconds{FADE_DELAY};

  // 5. Fade, music, warm-up.
  Fadeout();
  AudioManager* audio = AudioManager::Instance();
  audio->currentTrack = MUSIC;
  engine::AudioClipPtr music = engine::LoadAudioClip(MUSIC);
  if (music) {
    audio->PlayMusic(std::move(music));
  } else {
    engine::Log::Warning(std::string("No music: ") + MUSIC + " is not in the packaged data");
  }
  if (outlineShader) outlineShader();

  // 6. The login counters.
  CountLogin();
  _finished = true;
}

void LoadingPanel::CountLogin() {
  UserData& data = SaveManager::Instance()->Data;
  const DateLogin today = DateLogin::Of(DateTime::UtcNow());
  // Any difference counts, not only a later date: 5 March to 5 April has the same day but another
  // month, so it adds one. A second start on the same UTC date adds nothing.
  if (today.dayLogin != data.lastLogin.dayLogin || today.monthLogin != data.lastLogin.monthLogin ||
      today.yearLogin != data.lastLogin.yearLogin) {
    data.loginCount += 1;
  }
  data.lastLogin = today;
  data.dailyGameCount = 0;
}

void LoadingPanel::Fadeout() {
  engine::CanvasGroup* group = cg.Get();
  // With no group to fade, the screen is hidden at once.
  if (!group) {
    GetNode()->SetActive(false);
    return;
  }
  group->alpha = 1;
  // The tween outlives this call, so its lambdas hold references that read null once the object is
  // gone, instead of raw pointers.
  engine::Ref<engine::CanvasGroup> ref(group);
  engine::Ref<engine::Node> node(GetNode());
  engine::Tweens::To<float>(
      group, [ref] { return ref.Get() ? ref.Get()->alpha : 0.0f; },
      [ref](const float& a) {
        if (auto* g = ref.Get()) g->alpha = a;
      },
      0.0f, FADE_SECONDS)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([node] {
        if (engine::Node* n = node.Get()) n->SetActive(false);
      });
}

void LoadingPanel::Update() {
  RefreshView();
}

void LoadingPanel::RefreshView() {
  // Until a GameMaster exists, the bar stays at 0 and the status is the plain "Loading...".
  GameMaster* gm = GameMaster::HasInstance() ? GameMaster::Instance() : nullptr;
  const float progress = gm ? gm->loadingProgress : 0.0f;
  if (engine::Image* fill = progressFill.Get()) fill->fillAmount = std::clamp(progress, 0.0f, 1.0f);
  if (engine::Text* status = statusText.Get()) {
    const std::string step = gm ? gm->loadingStep : std::string();
    status->text = step == "done" || step.empty() ? "Loading..." : "Loading " + step + "...";
  }
  if (engine::Text* failures = failureText.Get()) {
    std::string text;
    // This works on a copy because it runs every frame; appending to the member would repeat the
    // master's failures each time.
    std::vector<std::string> lines = _assetFailures;
    if (gm) lines.insert(lines.end(), gm->loadingFailures.begin(), gm->loadingFailures.end());
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    failures->text = text.empty() ? "" : "Could not load:\n" + text;
  }
}
