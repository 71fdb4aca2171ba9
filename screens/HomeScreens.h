// The home screen (`HUDStartPanel`, page "StartPage"), the settings screen (`HomeSettingPanel`,
// page "UISetting"), the pause screen's vibration knob (`UISetting`), the settings shortcut
// (`UIButtonSetting`) and the maker's other games (`MoreGameButton`).
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PageField.h"
#include "ui/UIPanel.h"

struct SettingData;
namespace engine {
class Image;
class Node;
class Text;
class Toggle;
}  // namespace engine

class HUDStartPanel : public UIPanel {
 public:
  // Buttons the scene built (a feature that is not there leaves its button null: not shown).
  engine::PageField<engine::Node> buttonPlay{this, "buttonPlay"};
  engine::PageField<engine::Node> buttonCollection{this, "buttonCollection"};
  engine::PageField<engine::Node> buttonSetting{this, "buttonSetting"};
  engine::PageField<engine::Node> buttonDailyPuzzle{this, "buttonDailyPuzzle"};
  engine::PageField<engine::Text> _textLevel{this, "_textLevel"};
  bool _firstTimeOpen = true;  // not yet prepared in this run: no home interstitial the first time

  void PreInit(const PanelArgs& args) override;
  // No lives: the lives page; otherwise the current level starts. Nothing when the catalogue has
  // no level to play (the page says so and Play is disabled).
  void OnButtonPlay();
  static constexpr const char* NO_LEVELS_TEXT = "NO LEVELS";
  void OnButtonSetting();
  void OnClickButtonCollection();
  void OnButtonDailyPuzzle();
  void OnButtonLevels();

 protected:
  void OnEnable() override;
  void Start() override;
  // The first frame the player sees this page (loading done) is its first showing.
  void Update() override;

 private:
  void SetLevelText();
};

class Switch;

class HomeSettingPanel : public UIPanel {
 public:
  // The switches (ui/effects/Switch.h) show the stored settings each time the page opens.
  engine::PageField<Switch> music{this, "music"};
  engine::PageField<Switch> sound{this, "sound"};
  engine::PageField<Switch> vibration{this, "vibration"};
  // Play for everyone: movements as short fades, every text a size larger (the profile's
  // SettingData.reducedMotion and .largerText; they take effect at once).
  engine::PageField<Switch> reducedMotion{this, "reducedMotion"};
  engine::PageField<Switch> largerText{this, "largerText"};
  ::SettingData* _uSetting = nullptr;

  void OnButtonVibration();
  void OnButtonReducedMotion();
  void OnButtonLargerText();
  void OnButtonMusic();
  void OnButtonSound();
  void OnButtonClose();
  void OnButtonLanguage();
  void OnButtonPrivacy();

 protected:
  void OnEnable() override;

 private:
  // Sets a stored switch; a change is saved at once (a browser tab may be closed any moment).
  static void Store(bool& field, bool on);
};

// The pause screen's vibration switch: a knob coloured yellow (on) or grey (off).
class UISetting : public engine::Component {
 public:
  static constexpr float KNOB_X = 25;
  engine::Image* dotVibration = nullptr;
  engine::TweenPtr tweenTheDotVibration;

  void SetToggleVibration(bool vibrationOn, float duration);
};

// A settings shortcut placed on other screens.
class UIButtonSetting : public engine::Component {
 public:
  void OnButtonSetting();
};

// Opens the maker's other games; an attention mark shows until it has been pressed once (the
// stored setting "MoreGameClick"). The address is the remote setting "AndroidLinkAds" (the
// build's default until the remote settings bring one); the button shows only while there is
// one. A new link from the remote settings marks the button as not yet pressed.
class MoreGameButton : public engine::Component, public engine::PageFieldOwner {
 public:
  static inline const char* const KEY_CLICKED = "MoreGameClick";
  engine::PageField<engine::Node> anim{this, "anim"};
  engine::PageField<engine::Node> button{this, "button"};  // hidden while there is no address

  static int Clicked();
  static void Clicked(int value);
  // Whether there is an address to open.
  static bool HasLink();
  void UpdateMoreGame(const std::string& link);
  void OnPressMoreGameButton();
  // Shows the button when there is an address, and the mark unless it has been pressed.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _subscription = 0;
};
