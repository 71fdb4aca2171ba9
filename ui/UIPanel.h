// The base of every screen panel: showing and hiding with optional clips. A clip is stepped by
// hand in real time, so page clips play even while a page has stopped the game's clock.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PageField.h"

namespace engine {
class ClipAnimation;
}

// Arguments handed to a panel before it is shown (overlays take theirs this way).
using PanelArgs = std::vector<std::any>;

class UIPanel : public engine::Component, public engine::PageFieldOwner {
 public:
  // While true, page changes never hide this panel; cleared each time the panel becomes active.
  bool freeze = false;
  std::string hide;                         // hide clip; empty: hide at once
  std::string show;                         // show clip; empty: show without a clip
  std::string currentClip;                  // the clip last started
  engine::Ref<engine::ClipAnimation> anim;  // taken from the same node when the panel is created

  bool isPlaying() const { return _isPlaying; }

  void SetVisible(bool visible, bool immediate);
  // Starts the clip routine for clip (a clip routine already running is stopped first).
  void Play(const std::string& clip);
  // The same, only when no clip is playing.
  void PlayClip(const std::string& clip);

  virtual void PreInit(const PanelArgs& args);
  virtual void CleanUP();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ClipRoutine(std::string clip);
  bool HideClipRunning() const;

  bool _isPlaying = false;
  engine::RoutineHandle _clipRoutine;
  std::string _playingClip;
};
