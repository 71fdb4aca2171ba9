// The pages of the main scene (see Pages.h).
#include "app/Pages.h"

#include <cmath>
#include <functional>

#include "app/PlayHud.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "levels/GameConst.h"
#include "profile/GameDataMgr.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "profile/TimeService.h"
#include "session/GameMaster.h"
#include "session/SessionPorts.h"
#include "ui/UIManager.h"

namespace {

using engine::Color;
namespace ports = session::ports;

const Color TITLE{1, 1, 1, 1};
const Color SHADE{0.05f, 0.08f, 0.18f, 0.72f};
const Color GO{0.3f, 0.72f, 0.35f, 1};
const Color STOP{0.85f, 0.35f, 0.3f, 1};
const Color NEUTRAL{0.3f, 0.45f, 0.8f, 1};

engine::Node* Box(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
  engine::Node* n = parent->CreateChild(name);
  n->localPosition = pos;
  n->size = size;
  return n;
}

engine::Text* Label(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                    const std::string& text, float fontSize) {
  auto* t = Box(parent, name, pos, size)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = TITLE;
  t->shadow = true;
  return t;
}

engine::Button* MakeButton(engine::Node* parent, const char* name, const std::string& caption,
                           engine::Vec2 pos, Color color, std::function<void()> onClick,
                           engine::Vec2 size = {520, 150}) {
  engine::Node* node = Box(parent, name, pos, size);
  auto* look = node->AddComponent<engine::Image>();
  look->sprite = "Images/UI/button";
  look->color = color;
  auto* button = node->AddComponent<engine::Button>();
  button->AddOnClick(std::move(onClick));
  Label(node, "Label", {0, 0}, {size.x - 20, size.y - 20}, caption, 60);
  return button;
}

// A panel node under the UI root: full canvas, optionally a dimmed backdrop that takes every
// press, a frame and a title. Starts hidden (the pages show it).
template <typename Panel>
Panel* MakePanel(engine::Node* root, const char* name, const std::string& title, bool backdrop,
                 engine::Vec2 frameSize = {900, 1000}, engine::Vec2 framePos = {0, 0}) {
  engine::Node* node = Box(root, name, {0, 0}, {1080, 1920});
  FillScreen(node);
  auto* panel = node->AddComponent<Panel>();
  if (backdrop) {
    auto* shade = node->AddComponent<engine::Image>();
    shade->color = SHADE;
  }
  if (!title.empty()) {
    engine::Node* frame = Box(node, "Frame", framePos, frameSize);
    auto* look = frame->AddComponent<engine::Image>();
    look->sprite = "Images/UI/panel";
    look->color = Color{0.14f, 0.22f, 0.45f, 1};
    look->raycastTarget = false;
    Label(frame, "Title", {0, frameSize.y / 2 - 110}, {frameSize.x - 60, 140}, title, 88);
  }
  node->SetActive(false);
  return panel;
}

engine::Node* Frame(UIPanel* panel) {
  engine::Node* frame = panel->GetNode()->Find("Frame");
  return frame ? frame : panel->GetNode();
}

GameMaster* GM() {
  return GameMaster::Instance();
}

UserData& Profile() {
  return SaveManager::Instance()->Data;
}

// Leaving a level (quit, give up): a life, unless an infinite-lives period runs.
void SpendLife() {
  MetaData& meta = Profile().MetaData;
  if (meta.IsInfinityLife) return;
  meta.life(meta.life() - 1);
  SaveManager::Instance()->SaveData();
}

}  // namespace

// [Section] Home --------------------------------------------------------------------------------

void StartPanel::Start() {
  // A brand-new player goes straight into the first level.
  MetaData& meta = Profile().MetaData;
  if (meta.IsFirstTimePlay) {
    OnButtonPlay();
    meta.IsFirstTimePlay = false;
    SaveManager::Instance()->SaveData();
  } else {
    UIManager::Instance()->ShowPage("StartPage");
  }
}

void StartPanel::Update() {
  const UserData& data = Profile();
  if (levelText) levelText->text = "LEVEL " + std::to_string(data.UserProgress.currentLevel);
  if (livesText) {
    const MetaData& meta = data.MetaData;
    std::string lives = meta.IsInfinityLife ? "Lives: unlimited"
                                            : "Lives: " + std::to_string(meta.life()) + " / " +
                                                  std::to_string(GameMaster::MAX_LIVES);
    livesText->text = lives + "    Coins: " + std::to_string(meta.coin());
  }
}

void StartPanel::OnButtonPlay() {
  if (Profile().MetaData.life() <= 0) {
    UIManager::Instance()->ShowPage("UIMoreLives");
    return;
  }
  GameMaster* gm = GM();
  gm->scoreTotal = GameDataMgr::CurrentScore();
  gm->PlayGame(0);
}

// [Section] Revive ------------------------------------------------------------------------------

void ContinuePanel::OnEnable() {
  UIPanel::OnEnable();
  InitUI();
}

void ContinuePanel::InitUI() {
  timer = time_CountDown;
  _running = true;
  if (textTimer) textTimer->text = std::to_string(static_cast<int>(std::nearbyint(timer)));
  if (btnNoThanks) btnNoThanks->SetActive(false);
  if (btnRevive) btnRevive->SetActive(true);
}

void ContinuePanel::Update() {
  if (!_running) return;
  timer -= engine::Time::DeltaTime();
  if (timer < 0) timer = 0;
  if (textTimer) textTimer->text = std::to_string(static_cast<int>(std::nearbyint(timer)));
  if (timer < time_NoThanks && btnNoThanks) btnNoThanks->SetActive(true);
  if (timer <= 0) {
    _running = false;
    GiveUp(true);
  }
}

void ContinuePanel::OnClickReviveButton() {
  engine::Ref<ContinuePanel> self(this);
  auto revived = [self](bool success, float) {
    ContinuePanel* panel = self.Get();
    if (!success || !panel) return;
    panel->_running = false;
    UIManager::Instance()->ShowPage("GamePage");
    GM()->DoRevive(GameConfig::REVIVE_ADS);
  };
  ports::ShowAdsReward(revived);
}

void ContinuePanel::OnClickNoThanks() {
  _running = false;
  GiveUp(false);
}

void ContinuePanel::GiveUp(bool fromCountdown) {
  GameMaster* gm = GM();
  if (fromCountdown && ports::CheckShowInterstitial(FLOW_ADS::INTER_COMPLETE_GAME)) {
    ports::ShowAdsInterstitial([](bool shown) {
      engine::Log::Info(
          engine::Format("UIRevive show interstitial: {0}", shown ? "True" : "False"));
    });
  }
  if (!gm->isDailyPuzzle) SpendLife();
  gm->isPlay = false;
  UIManager::Instance()->ShowPage("StartPage");
}

// [Section] End of level ------------------------------------------------------------------------

void LevelCompletedPanel::SetData(int levelID) {
  if (!infoText) return;
  GameMaster* gm = GM();
  if (gm->isDailyPuzzle) {
    infoText->text = "Daily puzzle solved!";
    return;
  }
  const int stars = std::max(0, static_cast<int>(gm->levelState) - 1);
  infoText->text = engine::Format("Level {0}\nStars: {1} of 3\nScore: {2}", levelID, stars,
                                  GameDataMgr::CurrentScore());
}

void LevelFailedPanel::SetData(const std::string&, int64_t score, int64_t bestScore, bool) {
  // The level and the reason are not shown; a new best score is.
  if (!infoText) return;
  const bool best = SaveGameHelper::IsHighScore(Profile());
  infoText->text =
      engine::Format("Score: {0}\nBest: {1}{2}", score, bestScore, best ? "\nNew high score!" : "");
}

// [Section] Lives -------------------------------------------------------------------------------

void MoreLivesPanel::Update() {
  const MetaData& meta = Profile().MetaData;
  if (infoText) {
    const double next = GM()->TimeRemainingForNextLife();
    const std::string when =
        meta.life() >= GameMaster::MAX_LIVES
            ? std::string("Lives are full")
            : "Next life in " + TimeService::FormatTimeSpanModify(next > 0 ? next : 0);
    infoText->text = engine::Format("Lives: {0} / {1}\n{2}\nCoins: {3}", meta.life(),
                                    GameMaster::MAX_LIVES, when, meta.coin());
  }
  if (refillButton) {
    refillButton->interactable = meta.coin() >= REFILL_COINS && meta.life() < GameMaster::MAX_LIVES;
  }
}

void MoreLivesPanel::OnButtonRefill() {
  MetaData& meta = Profile().MetaData;
  if (meta.coin() < REFILL_COINS || meta.life() >= GameMaster::MAX_LIVES) return;
  meta.coin(meta.coin() - REFILL_COINS);
  meta.life(GameMaster::MAX_LIVES);
  SaveManager::Instance()->SaveData();
  UIManager::Instance()->ShowPage("StartPage");
}

// [Section] Building ----------------------------------------------------------------------------

PlayArea BuildPages(engine::Node* root, UIManager& ui) {
  auto page = [&ui](const char* name, std::vector<UIPanel*> panels, bool isDefault = false) {
    UIManager::Page p;
    p.name = name;
    for (UIPanel* panel : panels) p.panels.emplace_back(panel);
    p.default_page = isDefault;
    ui.pages.push_back(std::move(p));
  };
  auto showPage = [](const char* name) {
    return [name] { UIManager::Instance()->ShowPage(name); };
  };

  // The game page: the play area and its view.
  auto* play = MakePanel<UIPanel>(root, "PlayPanel", "", false);
  auto* hud = play->GetNode()->AddComponent<PlayHud>();
  engine::Ref<PlayHud> hudRef(hud);
  const auto booster = [hudRef](int which) {
    return [hudRef, which] {
      if (PlayHud* h = hudRef.Get()) h->UseBooster(which);
    };
  };
  engine::PageActions actions{{"hint", booster(1)},
                              {"shuffle", booster(2)},
                              {"rocket", booster(3)},
                              {"pause", [] {
                                 GameMaster* gm = GM();
                                 if (gm->isPlay) gm->PauseGame(true);
                               }}};
  PlayArea area = BuildPlayArea(play->GetNode(), actions);
  hud->area = area;

  // Home.
  auto* start = MakePanel<StartPanel>(root, "StartPanel", "Twinpath", false, {940, 1100});
  {
    engine::Node* f = Frame(start);
    Label(f, "Tagline", {0, 300}, {820, 120}, "Join pairs with at most three straight lines", 44);
    start->levelText = Label(f, "Level", {0, 130}, {820, 140}, "LEVEL", 96);
    start->livesText = Label(f, "Lives", {0, -10}, {860, 90}, "", 48);
    engine::Ref<StartPanel> ref(start);
    start->playButton = MakeButton(f, "Play", "Play", {0, -250}, GO, [ref] {
      if (StartPanel* p = ref.Get()) p->OnButtonPlay();
    });
  }

  // Pause.
  auto* pause = MakePanel<UIPanel>(root, "PausePanel", "Paused", true, {860, 1100});
  {
    engine::Node* f = Frame(pause);
    MakeButton(f, "Resume", "Resume", {0, 200}, GO, [] { GM()->ResumeGame(); });
    MakeButton(f, "Retry", "Retry", {0, 20}, NEUTRAL, [] { GM()->ReplayCurrentLevel(); });
    MakeButton(f, "HowToPlay", "How to play", {0, -160}, NEUTRAL, [] { GM()->ShowHowToPlay(); });
    MakeButton(f, "Home", "Quit level", {0, -340}, STOP, [] {
      // Leaving a catalogue level costs a life; a daily puzzle does not.
      GameMaster* gm = GM();
      if (!gm->isDailyPuzzle) SpendLife();
      gm->isPlay = false;
      UIManager::Instance()->ShowPage("StartPage");
    });
  }

  // How to play.
  auto* how = MakePanel<UIPanel>(root, "HowToPlayPanel", "How to play", true, {940, 1200});
  {
    engine::Node* f = Frame(how);
    Label(f, "Rules", {0, 60}, {840, 700},
          "Tap two tiles of the same kind.\n\nIf a path of at most three straight lines through "
          "empty cells joins them, both leave the board.\n\nClear the board before the clock "
          "runs out: the more time is left, the more stars.",
          46);
    MakeButton(f, "Back", "Back", {0, -460}, GO, [] { UIManager::Instance()->ShowPreviousPage(); });
  }

  // Revive.
  auto* revive = MakePanel<ContinuePanel>(root, "ContinuePanel", "Out of time!", true, {860, 1000});
  {
    engine::Node* f = Frame(revive);
    revive->textTimer = Label(f, "Timer", {0, 170}, {400, 200}, "5", 150);
    engine::Ref<ContinuePanel> ref(revive);
    revive->btnRevive = MakeButton(f, "Revive", "Revive +90 s", {0, -70}, GO, [ref] {
                          if (ContinuePanel* p = ref.Get()) p->OnClickReviveButton();
                        })->GetNode();
    revive->btnNoThanks = MakeButton(f, "NoThanks", "No thanks", {0, -270}, STOP, [ref] {
                            if (ContinuePanel* p = ref.Get()) p->OnClickNoThanks();
                          })->GetNode();
  }

  // Level complete and the win banner.
  auto* complete = MakePanel<LevelCompletedPanel>(root, "LevelCompletedPanel", "Level complete!",
                                                  true, {860, 1000}, {0, -100});
  {
    engine::Node* f = Frame(complete);
    complete->infoText = Label(f, "Info", {0, 120}, {800, 300}, "", 56);
    MakeButton(f, "Next", "Next level", {0, -140}, GO, [] {
      GameMaster* gm = GM();
      if (gm->isDailyPuzzle) {
        UIManager::Instance()->ShowPage("StartPage");
      } else {
        gm->NextLevel();
      }
    });
    MakeButton(f, "Home", "Home", {0, -330}, NEUTRAL, showPage("StartPage"));
  }
  auto* win = MakePanel<UIPanel>(root, "WinPanel", "", false);
  {
    engine::Node* banner = Box(win->GetNode(), "Banner", {0, 640}, {900, 200});
    auto* look = banner->AddComponent<engine::Image>();
    look->sprite = "Images/UI/panel";
    look->color = Color{0.95f, 0.7f, 0.15f, 0.95f};
    look->raycastTarget = false;
    Label(banner, "Text", {0, 0}, {860, 180}, "Well done!", 110);
  }

  // Level failed.
  auto* failed = MakePanel<LevelFailedPanel>(root, "LevelFailedPanel", "Level failed", true);
  {
    engine::Node* f = Frame(failed);
    failed->infoText = Label(f, "Info", {0, 120}, {800, 360}, "", 56);
    MakeButton(f, "Retry", "Retry", {0, -170}, GO, [] { GM()->ReplayLastCheckPoint(); });
    MakeButton(f, "Home", "Home", {0, -360}, NEUTRAL, showPage("StartPage"));
  }

  // Lives.
  auto* lives = MakePanel<MoreLivesPanel>(root, "MoreLivesPanel", "No lives left", true);
  {
    engine::Node* f = Frame(lives);
    lives->infoText = Label(f, "Info", {0, 130}, {800, 300}, "", 56);
    engine::Ref<MoreLivesPanel> ref(lives);
    lives->refillButton =
        MakeButton(f, "Refill", engine::Format("Refill ({0} coins)", MoreLivesPanel::REFILL_COINS),
                   {0, -150}, GO,
                   [ref] {
                     if (MoreLivesPanel* p = ref.Get()) p->OnButtonRefill();
                   },
                   {700, 150});
    MakeButton(f, "Close", "Close", {0, -340}, NEUTRAL, showPage("StartPage"));
  }

  page("StartPage", {start}, true);
  page("GamePage", {play});
  page("PausePage", {play, pause});
  page("HowToPlayPage", {how});
  page("UIContinue", {play, revive});
  page("LevelCompleted", {play, complete});
  page("WinPage", {play, complete, win});
  page("LevelFailed", {failed});
  page("UIMoreLives", {start, lives});

  // The end-of-level screens get their data from the session controller.
  engine::Ref<LevelCompletedPanel> completeRef(complete);
  ports::Screens::LevelCompleteSetData = [completeRef](int levelID) {
    if (LevelCompletedPanel* p = completeRef.Get()) p->SetData(levelID);
  };
  engine::Ref<LevelFailedPanel> failedRef(failed);
  ports::Screens::LevelFailedSetData = [failedRef](const std::string& level, int64_t score,
                                                   int64_t best, bool isTimesup) {
    if (LevelFailedPanel* p = failedRef.Get()) p->SetData(level, score, best, isTimesup);
  };
  return area;
}
