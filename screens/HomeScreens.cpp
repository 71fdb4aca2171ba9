// The home and settings screens (see HomeScreens.h).
#include "screens/HomeScreens.h"

#include "audio/AudioManager.h"
#include "core/PageNames.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "levels/ResourcesManager.h"
#include "profile/GameDataMgr.h"
#include "profile/UserData.h"
#include "remote/GameRemoteSettings.h"
#include "screens/ScreenSupport.h"
#include "session/AccessSettings.h"
#include "session/GameMaster.h"
#include "ui/GameLinks.h"
#include "ui/UIManager.h"
#include "ui/effects/Switch.h"

// [Section] Home --------------------------------------------------------------------------------

void HUDStartPanel::OnEnable() {
  UIPanel::OnEnable();
  SetLevelText();
  PreInit({});
}

namespace {
// A missing, broken or empty catalogue leaves nothing to play.
bool CatalogueHasLevels() {
  // HasInstance() is tested first, so a check made before the resources manager exists gives false
  // instead of reaching for it.
  return ResourcesManager::HasInstance() && ResourcesManager::Instance()->_missionData.HasLevels();
}
}  // namespace

// Called from OnEnable, PreInit and Start, so the label and the Play button follow the catalogue
// as it stands at that moment. Either field may be null, so each is handled by itself.
void HUDStartPanel::SetLevelText() {
  const bool playable = CatalogueHasLevels();
  if (_textLevel) {
    _textLevel->text = playable ? "LEVEL " + std::to_string(ShownLevelNumber(
                                                 screens::Profile().UserProgress.currentLevel))
                                : std::string(NO_LEVELS_TEXT);
  }
  if (buttonPlay) {
    if (auto* button = buttonPlay->GetComponent<engine::Button>()) button->interactable = playable;
  }
}

void HUDStartPanel::PreInit(const PanelArgs&) {
  for (engine::Node* button : std::initializer_list<engine::Node*>{
           buttonPlay, buttonCollection, buttonSetting, buttonDailyPuzzle})
    if (button) button->SetActive(true);
  SetLevelText();
  // Only showings the player sees count: the ones while the scene is built and the loading
  // screen still covers everything do not, so the first home page of a run has no ad.
  const bool seen = GameMaster::HasInstance() && GameMaster::Instance()->isFinishLoading;
  // Returning here leaves _firstTimeOpen set, so a showing hidden by the loading screen does not
  // use up the ad-free one.
  if (!seen) return;
  // With the flag still set, the first seen showing asks for no interstitial and clears it; the
  // next call finds it false and asks MaybeInterstitial.
  if (!_firstTimeOpen)
    screens::MaybeInterstitial(FLOW_ADS::INTER_HOME, "HUDStartPannel show interstitial: {0}");
  _firstTimeOpen = false;
}

void HUDStartPanel::Start() {
  MetaData& meta = screens::Meta();
  // With an empty catalogue the flag stays set and the start page opens instead, so the direct
  // start remains pending for a later Start.
  if (meta.IsFirstTimePlay && CatalogueHasLevels()) {
    // A brand-new player goes straight into the first level (once there is one to play).
    OnButtonPlay();
    meta.IsFirstTimePlay = false;
    screens::SaveProfile();
  } else {
    UIManager::Instance()->ShowPage(pagename::START);
  }
  SetLevelText();
}

// Covers the page being enabled before loading ended, when PreInit left the flag set. Without
// this, the first return to the page would pass as a first showing and skip its interstitial.
void HUDStartPanel::Update() {
  if (_firstTimeOpen && GameMaster::HasInstance() && GameMaster::Instance()->isFinishLoading)
    _firstTimeOpen = false;
}

void HUDStartPanel::OnButtonPlay() {
  if (!CatalogueHasLevels()) {
    engine::Log::Warning("HUDStartPanel: Play pressed with no level in the catalogue");
    return;
  }
  GameMaster* gm = GameMaster::Instance();
  if (!gm->HasLivesToPlay()) return;
  // The running score starts from the profile's, as for every level played from the home page.
  gm->PlayGameFromLevel(0);
}

void HUDStartPanel::OnButtonSetting() {
  UIManager::Instance()->ShowPage(pagename::SETTING);
}

void HUDStartPanel::OnClickButtonCollection() {
  UIManager::Instance()->ShowPage(pagename::COLLECTION);
}

void HUDStartPanel::OnButtonDailyPuzzle() {
  UIManager::Instance()->ShowPage(pagename::DAILY_PUZZLE);
}

void HUDStartPanel::OnButtonLevels() {
  UIManager::Instance()->ShowPage(pagename::LEVELS);
}

// [Section] Settings ----------------------------------------------------------------------------

void HomeSettingPanel::OnEnable() {
  UIPanel::OnEnable();
  // Points into the profile itself, not at a copy, so what Store writes through it is what
  // SaveProfile saves. It is null until the first opening, hence the null tests in the handlers.
  _uSetting = &screens::Profile().SettingData;
  // The switches take the stored values; a press runs the setting's handler.
  engine::Ref<HomeSettingPanel> self(this);
  // The callback drops the bool it is given and the handlers read IsOn() instead, so a switch must
  // already hold its new state when onChanged runs. Through self a callback does nothing once the
  // panel is gone, and assigning replaces the one from the last opening.
  auto show = [self](Switch* s, bool on, void (HomeSettingPanel::*handler)()) {
    if (!s) return;
    s->Show(on);
    s->onChanged = [self, handler](bool) {
      if (HomeSettingPanel* p = self.Get()) (p->*handler)();
    };
  };
  show(vibration, _uSetting->onVibration, &HomeSettingPanel::OnButtonVibration);
  show(music, _uSetting->onBGM, &HomeSettingPanel::OnButtonMusic);
  show(sound, _uSetting->onSFX, &HomeSettingPanel::OnButtonSound);
  show(reducedMotion, _uSetting->reducedMotion, &HomeSettingPanel::OnButtonReducedMotion);
  show(largerText, _uSetting->largerText, &HomeSettingPanel::OnButtonLargerText);
}

void HomeSettingPanel::OnButtonReducedMotion() {
  if (!_uSetting || !reducedMotion) return;
  Store(_uSetting->reducedMotion, reducedMotion->IsOn());
  ApplyAccessSettings(*_uSetting);
}

void HomeSettingPanel::OnButtonLargerText() {
  if (!_uSetting || !largerText) return;
  Store(_uSetting->largerText, largerText->IsOn());
  ApplyAccessSettings(*_uSetting);
}

// The field is a reference into the profile. If true is stored and on is true, nothing happens; if
// on is false, the field becomes false and the profile is saved once.
void HomeSettingPanel::Store(bool& field, bool on) {
  if (field == on) return;
  field = on;
  screens::SaveProfile();
}

void HomeSettingPanel::OnButtonVibration() {
  if (!_uSetting || !vibration) return;
  Store(_uSetting->onVibration, vibration->IsOn());
}

void HomeSettingPanel::OnButtonMusic() {
  if (!_uSetting || !music) return;
  Store(_uSetting->onBGM, music->IsOn());
  if (AudioManager::HasInstance()) AudioManager::Instance()->ResetAudio();
}

void HomeSettingPanel::OnButtonSound() {
  if (!_uSetting || !sound) return;
  Store(_uSetting->onSFX, sound->IsOn());
  if (AudioManager::HasInstance()) AudioManager::Instance()->ResetAudio();
}

void HomeSettingPanel::OnButtonClose() {
  UIManager::Instance()->ShowPage(pagename::START);
}

void HomeSettingPanel::OnButtonLanguage() {
  screens::MaybeInterstitial(FLOW_ADS::INTER_LANGUAGE, "HomeSettingPanel show interstitial: {0}");
}

void HomeSettingPanel::OnButtonPrivacy() {
  GameLinks::OpenPrivacyPolicy();
}

void UISetting::SetToggleVibration(bool vibrationOn, float duration) {
  if (!dotVibration || !dotVibration->GetNode()) return;
  dotVibration->color =
      vibrationOn ? engine::Color{1.0f, 0.8f, 0.15f, 1} : engine::Color{0.6f, 0.6f, 0.62f, 1};
  // The old slide is ended first; otherwise a quick second press would leave two tweens moving the
  // same x.
  if (tweenTheDotVibration) tweenTheDotVibration->Kill();
  // On ends at local x 25 and off at -25, so a full change travels 50 in the given duration, while
  // the colour above has already switched at once.
  tweenTheDotVibration =
      engine::Tweens::LocalMoveX(dotVibration->GetNode(), vibrationOn ? KNOB_X : -KNOB_X, duration);
}

void UIButtonSetting::OnButtonSetting() {
  UIManager::Instance()->ShowPage(pagename::SETTING);
}

// [Section] More games --------------------------------------------------------------------------

int MoreGameButton::Clicked() {
  // A key that was never stored reads as 0, which Refresh treats as not yet pressed.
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
  _subscription =
      GameRemoteSettings::UpdateLinkAdsCallBack::Subscribe([self](const std::string& link) {
        if (MoreGameButton* button = self.Get()) button->UpdateMoreGame(link);
      });
  Refresh();
}

void MoreGameButton::OnDisable() {
  // Zero means no subscription, so a second disabling does not unsubscribe again.
  if (_subscription) GameRemoteSettings::UpdateLinkAdsCallBack::Unsubscribe(_subscription);
  _subscription = 0;
}

void MoreGameButton::Refresh() {
  if (button) button->SetActive(HasLink());
  if (anim) anim->SetActive(Clicked() != 1);
}

// The link itself is not used: the stored mark goes back to 0 at once, and Refresh later reads the
// address through HasLink().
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
  // Leaving before Clicked(1) keeps the mark up when there was nothing to open.
  if (link.empty()) return;
  screens::OpenAddress(link);
  // Stored, so later openings keep the mark hidden until UpdateMoreGame writes 0 again.
  Clicked(1);
  if (anim) anim->SetActive(false);
}
