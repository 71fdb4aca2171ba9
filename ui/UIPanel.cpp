// Panel visibility and the hand-stepped clip routine.
#include "ui/UIPanel.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"

void UIPanel::Awake() {
  if (!anim) anim = GetNode()->GetComponent<engine::ClipAnimation>();
}

void UIPanel::OnEnable() {
  freeze = false;
}

void UIPanel::OnDisable() {
  // The engine ends the panel's routines when it goes inactive; the flag must follow.
  _isPlaying = false;
  _clipRoutine = {};
  _playingClip.clear();
}

bool UIPanel::HideClipRunning() const {
  return _isPlaying && !hide.empty() && _playingClip == hide;
}

void UIPanel::SetVisible(bool visible, bool immediate) {
  engine::Node* node = GetNode();
  // A panel still running its hide clip is on its way out: count it as hidden, or showing it
  // again would be ignored and the clip's end would then switch it off under the new page.
  bool shown = node->ActiveSelf() && !HideClipRunning();
  if (shown == visible) return;
  if (_clipRoutine.Valid()) {
    StopRoutine(_clipRoutine);
    _clipRoutine = {};
    _isPlaying = false;
    _playingClip.clear();
  }
  currentClip.clear();
  if (visible) {
    node->SetActive(true);
    if (show.empty()) return;
    currentClip = show;
  } else {
    if (hide.empty()) {
      node->SetActive(false);
      return;
    }
    currentClip = hide;
  }
  if (!immediate) {
    Play(currentClip);
    return;
  }
  // Jump to the clip's end without playing it: the end pose is applied at once.
  if (engine::ClipAnimation* a = anim.Get()) {
    if (engine::ClipState* state = a->State(currentClip)) {
      state->time = a->Length(currentClip);
      state->enabled = state->playing = false;
      a->SampleAt(currentClip, state->time);
    }
  }
  // An immediate hide leaves nothing to wait for.
  if (!visible) node->SetActive(false);
}

void UIPanel::Play(const std::string& clip) {
  if (_clipRoutine.Valid()) StopRoutine(_clipRoutine);
  _clipRoutine = {};
  if (!IsActiveAndEnabled()) {
    // No frames to play over (the panel component is switched off): end as the clip would.
    if (engine::ClipAnimation* a = anim.Get()) a->SampleAt(clip, a->Length(clip));
    if (clip == hide) GetNode()->SetActive(false);
    return;
  }
  _clipRoutine = StartRoutine(ClipRoutine(clip));
}

void UIPanel::PlayClip(const std::string& clip) {
  if (!_isPlaying) Play(clip);
}

engine::Routine UIPanel::ClipRoutine(std::string clip) {
  _isPlaying = true;
  _playingClip = clip;
  engine::ClipAnimation* a = anim.Get();
  engine::ClipState* state = nullptr;
  if (a && a->Play(clip)) {
    state = a->State(clip);
    state->time = 0;
    // The routine steps the clip itself; the component must not advance it as well.
    state->enabled = state->playing = false;
  }
  float length = a ? a->Length(clip) : 0;
  while (state && state->time < length) {
    state->enabled = true;
    state->time += std::min(engine::Time::UnscaledDeltaTime(), engine::Time::MaximumDeltaTime());
    a->Sample();
    state->enabled = false;
    co_await engine::NextFrame{};
    // The clip table may be edited between frames; look the state up again.
    a = anim.Get();
    state = a ? a->State(clip) : nullptr;
  }
  _isPlaying = false;
  _playingClip.clear();
  _clipRoutine = {};
  if (clip == hide) GetNode()->SetActive(false);
}

void UIPanel::PreInit(const PanelArgs&) {}

void UIPanel::CleanUP() {}
