/*
 * Awake hooks up the click and looks up the toggle once; OnEnable then sets that toggle from the
 * mute state on every enable.
 */
#include "audio/ButtonSound.h"

#include "audio/AudioManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

void ButtonSound::Awake() {
  if (auto* button = GetNode()->GetComponent<engine::Button>()) {
    button->AddOnClick([] { AudioManager::Instance()->Shot("button"); });
  }
  _toggle = GetNode()->GetComponent<engine::Toggle>();
}

void ButtonSound::OnEnable() {
  if (engine::Toggle* t = _toggle.Get()) t->SetIsOn(AudioManager::Instance()->IsMute());
}
