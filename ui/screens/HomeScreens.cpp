// The home and settings screens (see HomeScreens.h).
#include "ui/screens/HomeScreens.h"

#include "audio/AudioManager.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "levels/ResourcesManager.h"
#include "profile/GameDataMgr.h"
#include "profile/UserData.h"
#include "remote/GameRemoteSettings.h"
#include "session/GameMaster.h"
#include "ui/AccessSettings.h"
#include "ui/GameLinks.h"
#include "ui/screens/ScreenSupport.h"

// [Section] Home --------------------------------------------------------------------------------

void HUDStartPannel::OnEnable() {
  UIPanel::OnEnable();
  SetLevelText();
  PreInit({});
}

namespace {
// A missing, broken or empty catalogue leaves nothing to play.
bool CatalogueHasLevels() {
  // The instance check comes first because the home page can ask before a ResourcesManager exists;
  // that counts as having no levels.
  return ResourcesManager::HasInstance() && ResourcesManager::Instance()->_missionData.HasLevels();
}
}  // namespace

void HUDStartPannel::SetLevelText() {
  const bool playable = CatalogueHasLevels();
  if (_textLevel) {
    _textLevel->text = playable ? "LEVEL " + std::to_string(ShownLevelNumber(
                                                 screens::Profile().UserProgress.currentLevel))
                                : std::string(NO_LEVELS_TEXT);
  }
  // Without levels the play button stays visible but takes no presses, while the text shows
  // NO_LEVELS_TEXT in place of a number.
  if (buttonPlay) {
    if (auto* button = buttonPlay->GetComponent<engine::Button>()) button->interactable = playable;
  }
}

// Runs on each enabling through OnEnable and takes nothing from its arguments. The buttons and the
// level text are refreshed even under the loading screen; only the ad below waits for loading to
// finish.
void HUDStartPannel::PreInit(const PanelArgs&) {
  for (engine::Node* button : {buttonPlay, buttonCollection, buttonSetting, buttonDailyPuzzle})
    if (button) button->SetActive(true);
  SetLevelText();
  // Only showings the player sees count: the ones while the scene is built and the loading
  // screen still covers everything do not, so the first home page of a run has no ad.
  const bool seen = GameMaster::HasInstance() && GameMaster::Instance()->isFinishLoading;
  if (!seen) return;
  if (!_firstTimeOpen)
    screens::MaybeInterstitial(FLOW_ADS::INTER_HOME, "HUDStartPannel show interstitial: {0}");
  // If the page is first enabled after loading, that showing only clears the flag and the second
  // one may bring an ad.
  _firstTimeOpen = false;
}

void HUDStartPannel::Start() {
  MetaData& meta = screens::Meta();
  // With an empty catalogue the first-time mark stays set, so a later run that has levels still
  // takes the player straight into play.
  if (meta.IsFirstTimePlay && CatalogueHasLevels()) {
    // A brand-new player goes straight into the first level (once there is one to play).
    OnButtonPlay();
    meta.IsFirstTimePlay = false;
    // Saved at once so that the next run opens the start page instead.
    screens::SaveProfile();
  } else {
    screens::ShowPage("StartPage");
  }
  SetLevelText();
}

// Covers a page that was enabled while loading still ran: PreInit returned early and left the flag
// set. Clearing it here once loading ends makes that showing count as the first, so the next one
// may bring an ad.
void HUDStartPannel::Update() {
  if (_firstTimeOpen && GameMaster::HasInstance() && GameMaster::Instance()->isFinishLoading)
    _firstTimeOpen = false;
}

void HUDStartPannel::OnButtonPlay() {
  // Checked here as well as on the button, and ahead of the lives, so an empty catalogue neither
  // asks for lives nor starts a game.
  if (!CatalogueHasLevels()) {
    engine::Log::Warning("HUDStartPannel: Play pressed with no level in the catalogue");
    return;
  }
  GameMaster* gm = GameMaster::Instance();
  if (!gm->HasLivesToPlay()) return;
  // The running score starts from the profile's, as for every level played from the home page.
  gm->PlayGameFromLevel(0);
}

void HUDStartPannel::OnButtonSetting() {
  screens::ShowPage("UISetting");
}

void HUDStartPannel::OnClickButtonCollection() {
  screens::ShowPage("UICollection");
}

void HUDStartPannel::OnButtonDailyPuzzle() {
  screens::ShowPage("UIDailyPuzzle");
}

// [Section] Settings ----------------------------------------------------------------------------

void HomeSettingPanel::OnEnable() {
  UIPanel::OnEnable();
  // Points into the profile's own data and is not owned here. It is taken again on each enabling,
  // and the handlers do nothing while it is null.
  _uSetting = &screens::Profile().SettingData;
  // The toggles take the stored values and the handlers bring knobs and tracks in line.
  if (vibration.toggle) vibration.toggle->SetIsOnWithoutNotify(_uSetting->onVibration);
  // Each toggle must take its stored value before its handler runs, because the handler writes the
  // toggle's state back to the profile. In this order Store finds no difference and saves nothing,
  // so opening the page only moves the knobs and applies the settings. In the other order a stale
  // toggle would overwrite the player's choice.
  OnButtonVibration();
  if (music.toggle) music.toggle->SetIsOnWithoutNotify(_uSetting->onBGM);
  OnButtonMusic();
  if (sound.toggle) sound.toggle->SetIsOnWithoutNotify(_uSetting->onSFX);
  OnButtonSound();
  if (reducedMotion.toggle) reducedMotion.toggle->SetIsOnWithoutNotify(_uSetting->reducedMotion);
  OnButtonReducedMotion();
  if (largerText.toggle) largerText.toggle->SetIsOnWithoutNotify(_uSetting->largerText);
  OnButtonLargerText();
}

void HomeSettingPanel::OnButtonReducedMotion() {
  if (!_uSetting || !reducedMotion.toggle) return;
  Store(_uSetting->reducedMotion, reducedMotion.toggle->isOn);
  // Applied after Store so that it works from the new value; it also runs when nothing changed, as
  // on opening the page.
  ApplyAccessSettings(*_uSetting);
  MoveKnob(reducedMotion, reducedMotion.toggle->isOn);
}

void HomeSettingPanel::OnButtonLargerText() {
  if (!_uSetting || !largerText.toggle) return;
  Store(_uSetting->largerText, largerText.toggle->isOn);
  ApplyAccessSettings(*_uSetting);
  MoveKnob(largerText, largerText.toggle->isOn);
}

// Lights the track and slides the knob to KNOB_X for on or -KNOB_X for off. The earlier slide is
// killed first so that two quick presses don't leave two tweens pulling the same knob, and the
// handle is cleared in case there is no dot to start a new one on.
void HomeSettingPanel::MoveKnob(SettingSwitch& s, bool on) {
  if (s.bg) s.bg->SetEnabled(on);
  if (s.tween) s.tween->Kill();
  s.tween = nullptr;
  if (s.dot && s.dot->GetNode())
    s.tween = engine::Tweens::LocalMoveX(s.dot->GetNode(), on ? KNOB_X : -KNOB_X, KNOB_SECONDS);
}

// The field is a reference into the profile, so the assignment changes the live setting. Only a
// real change is written out: true over true returns without saving, true over false saves once.
void HomeSettingPanel::Store(bool& field, bool on) {
  if (field == on) return;
  field = on;
  screens::SaveProfile();
}

void HomeSettingPanel::OnButtonVibration() {
  if (!_uSetting || !vibration.toggle) return;
  Store(_uSetting->onVibration, vibration.toggle->isOn);
  MoveKnob(vibration, vibration.toggle->isOn);
}

void HomeSettingPanel::OnButtonMusic() {
  if (!_uSetting || !music.toggle) return;
  Store(_uSetting->onBGM, music.toggle->isOn);
  // Comes after Store, so anything the audio reads from the profile is already the new value. The
  // screen also works without an AudioManager; the setting is then just stored.
  if (AudioManager::HasInstance()) AudioManager::Instance()->ResetAudio();
  MoveKnob(music, music.toggle->isOn);
}

void HomeSettingPanel::OnButtonSound() {
  if (!_uSetting || !sound.toggle) return;
  Store(_uSetting->onSFX, sound.toggle->isOn);
  if (AudioManager::HasInstance()) AudioManager::Instance()->ResetAudio();
  MoveKnob(sound, sound.toggle->isOn);
}

void HomeSettingPanel::OnButtonClose() {
  screens::ShowPage("StartPage");
}

void HomeSettingPanel::OnButtonLanguage() {
  screens::MaybeInterstitial(FLOW_ADS::INTER_LANGUAGE, "HomeSettingPanel show interstitial: {0}");
}

void HomeSettingPanel::OnButtonPrivacy() {
  GameLinks::OpenPrivacyPolicy();
}

// Changes only the look of the dot, its colour at once and its place over the given duration;
// nothing is stored in the profile.
void UISetting::SetToggleVibration(bool vibrationOn, float duration) {
  if (!dotVibration || !dotVibration->GetNode()) return;
  dotVibration->color =
      vibrationOn ? engine::Color{1.0f, 0.8f, 0.15f, 1} : engine::Color{0.6f, 0.6f, 0.62f, 1};
  // Stops the slide of an earlier call, which would otherwise compete with the new one for the
  // dot's x.
  if (tweenTheDotVibration) tweenTheDotVibration->Kill();
  tweenTheDotVibration =
      engine::Tweens::LocalMoveX(dotVibration->GetNode(), vibrationOn ? KNOB_X : -KNOB_X, duration);
}

void UIButtonSetting::OnButtonSetting() {
  screens::ShowPage("UISetting");
}

// [Section] More games --------------------------------------------------------------------------

int MoreGameButton::Clicked() {
  // A player who has never pressed the button has no stored value and reads as 0, not clicked.
  return static_cast<int>(engine::Settings::GetInt(KEY_CLICKED, 0));
}

void MoreGameButton::Clicked(int value) {
  engine::Settings::SetInt(KEY_CLICKED, value);
  engine::Settings::Save();
}

bool MoreGameButton::HasLink() {
  return !GameRemoteSettings::AndroidLinkAds().empty();
}

void MoreGameButton::OnEnable() {
  engine::Ref<MoreGameButton> self(this);
  // The id is kept for OnDisable. The handler holds a Ref instead of a bare pointer and checks it
  // on each call, so an announcement that finds the button gone does nothing.
  _subscription =
      GameRemoteSettings::UpdateLinkAdsCallBack::Subscribe([self](const std::string& link) {
        if (MoreGameButton* button = self.Get()) button->UpdateMoreGame(link);
      });
  Refresh();
}

void MoreGameButton::OnDisable() {
  if (_subscription) GameRemoteSettings::UpdateLinkAdsCallBack::Unsubscribe(_subscription);
  // Zero stands for no subscription, so a second disabling has nothing to remove.
  _subscription = 0;
}

// The button shows only while there is a link to open, and its animation plays until the click
// mark is 1.
void MoreGameButton::Refresh() {
  if (button) button->SetActive(HasLink());
  if (anim) anim->SetActive(Clicked() != 1);
}

// A new link counts as not yet clicked, so the animation returns even for a player who pressed the
// old one. The announced text is not used, since Refresh reads the stored link. If Refresh ran at
// once when the first link arrives, it would still find an empty one and keep the button hidden.
void MoreGameButton::UpdateMoreGame(const std::string&) {
  Clicked(0);
  // The new address is stored right after the announcement: look at it on the next frame.
  engine::Ref<MoreGameButton> self(this);
  engine::App::Current().DelayedCalls().After(0, [self] {
    if (MoreGameButton* button = self.Get()) button->Refresh();
  });
}

void MoreGameButton::OnPressMoreGameButton() {
  const std::string link = GameRemoteSettings::AndroidLinkAds();
  engine::Log::Info("MoreGameButton: " + link);
  if (link.empty()) return;
  screens::OpenAddress(link);
  // The mark is saved, so the animation stays off on later showings until UpdateMoreGame sets it
  // back to 0.
  Clicked(1);
  if (anim) anim->SetActive(false);
}
