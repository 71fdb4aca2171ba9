// Volumes from the player's switches, the duplicate window for effects, and the music fade.
#include "audio/AudioManager.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "profile/SaveManager.h"

namespace {
// Turns the two profile switches into source volumes and plays through two AudioSource components
// on the manager's own node. Volume changes write the switch first and then set the source from
// what the switch reads back, so the switch stays the single record of the state. Two routines run
// beside the calls: one empties the list of recently played effect names that Shot checks, the
// other moves music from one clip to the next. Routines need an active manager, so OnEnable
// restarts the first and PlayMusic switches directly when inactive.
constexpr float kFadeSeconds = 0.3f;

// Returns a reference, so assigning through bgmSwitch() writes straight into the profile data. The
// instance is looked up at each call, so constructing the manager does not need SaveManager yet.
bool& ProfileBGM() {
  return SaveManager::Instance()->Data.SettingData.onBGM;
}
bool& ProfileSFX() {
  return SaveManager::Instance()->Data.SettingData.onSFX;
}
}  // namespace

void AudioManager::UseProfileSwitches() {
  bgmSwitch = ProfileBGM;
  sfxSwitch = ProfileSFX;
}

float AudioManager::musicVolume() const {
  return bgmSwitch() ? 1.0f : 0.0f;
}
void AudioManager::musicVolume(float value) {
  bgmSwitch() = value > 0;
}
float AudioManager::sfxVolume() const {
  return sfxSwitch() ? 1.0f : 0.0f;
}
void AudioManager::sfxVolume(float value) {
  sfxSwitch() = value > 0;
}

// Roles follow component order, not the channel a source was made with. With one source present,
// it becomes music and the added one gets the Effects channel.
void AudioManager::TakeSources() {
  std::vector<AudioSource*> found;
  for (const auto& c : GetNode()->Components()) {
    if (auto* s = dynamic_cast<AudioSource*>(c.get()); s && !s->IsDestroyPending()) {
      found.push_back(s);
    }
  }
  // A manager set up without its two sources gets them rather than playing nothing.
  while (found.size() < 2) {
    found.push_back(GetNode()->AddComponent<AudioSource>(found.empty() ? AudioChannel::Music
                                                                       : AudioChannel::Effects));
  }
  music = found[0];
  sfx = found[1];
}

void AudioManager::Initialize() {
  TakeSources();
  engine::Log::Info(
      engine::Format("AudioManager musicVolume {0} sfxVolume {1}", musicVolume(), sfxVolume()));
  ChangeMusicVolume(musicVolume());
  ChangeSFXVolume(sfxVolume());
  _initialized = true;
  // Drops a window left from an earlier Initialize, so EnsureWindow starts exactly one with a
  // fresh counter.
  if (_window.Valid()) StopRoutine(_window);
  _window = {};
  EnsureWindow();
}

void AudioManager::EnsureWindow() {
  // Without the window routine a name would play once and then never again.
  if (engine::App::Current().Routines().IsRunning(_window) || !IsActiveAndEnabled()) return;
  _window = StartRoutine(ClearMixBuffer());
}

void AudioManager::OnEnable() {
  // Routines end when the manager is switched off; the window must come back with it.
  if (_initialized) EnsureWindow();
}

engine::Routine AudioManager::ClearMixBuffer() {
  float counter = 0;
  for (;;) {
    if (counter >= mixBufferClearDelay) {
      mixBuffer.clear();
      counter = 0;
    }
    counter += engine::Time::UnscaledDeltaTime();
    co_await engine::NextFrame{};
  }
}

void AudioManager::ChangeMusicVolume(float v) {
  musicVolume(v);
  if (!music) TakeSources();
  // The argument only decides on or off: 0.5 stores true, musicVolume() then reads 1, and the
  // source gets music_volume_max.
  music->volume(musicVolume() * music_volume_max);
}

void AudioManager::ChangeSFXVolume(float v) {
  sfxVolume(v);
  if (!sfx) TakeSources();
  sfx->volume(sfxVolume());
}

void AudioManager::ResetAudio() {
  ChangeMusicVolume(bgmSwitch() ? 0.5f : 0.0f);
  ChangeSFXVolume(sfxSwitch() ? 1.0f : 0.0f);
}

void AudioManager::MusicOn(bool value) {
  ChangeMusicVolume(value ? 0.5f : 0.0f);
}
void AudioManager::EffectOn(bool value) {
  ChangeSFXVolume(value ? 1.0f : 0.0f);
}

// Overwrites both switches, so unmuting turns music and effects on whatever they were before.
void AudioManager::Mute(bool value) {
  ChangeMusicVolume(value ? 0.0f : 1.0f);
  ChangeSFXVolume(value ? 0.0f : 1.0f);
}

bool AudioManager::IsMute() const {
  return musicVolume() == 0;
}

AudioManager::Sound* AudioManager::GetSoundByName(const std::string& name) {
  for (Sound& s : sounds) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

void AudioManager::Shot(const std::string& clip) {
  Sound* sound = GetSoundByName(clip);
  // Leaves before the name is recorded, and guarantees at least one clip for the random pick
  // below.
  if (!sound || sound->clips.empty()) return;
  if (std::find(mixBuffer.begin(), mixBuffer.end(), clip) != mixBuffer.end()) return;
  mixBuffer.push_back(clip);
  EnsureWindow();
  if (!sfx) TakeSources();
  int pick = engine::Random::Range(0, static_cast<int>(sound->clips.size()));
  sfx->PlayOneShot(sound->clips[static_cast<size_t>(pick)]);
}

void AudioManager::PlayMusic(engine::AudioClipPtr track) {
  if (!music) TakeSources();
  // One fade at a time: a second request takes over from wherever the first one was.
  if (_fade.Valid()) StopRoutine(_fade);
  _fade = {};
  if (!IsActiveAndEnabled()) {
    // No frames to fade over: switch at once.
    music->clip(track);
    if (!track) return;
    music->loop(true);
    music->Play();
    // A fade stopped above may have left the source at a partial level.
    music->volume(musicVolume() * music_volume_max);
    return;
  }
  _fade = StartRoutine(CrossFade(std::move(track)));
}

void AudioManager::PlayMusic(const std::string& trackName) {
  // Remembered even when no track has that name; an empty name leaves the previous one in place.
  if (!trackName.empty()) currentTrack = trackName;
  const MusicTrack* found = nullptr;
  for (const MusicTrack& t : tracks) {
    if (t.name == trackName) found = &t;  // the last entry of that name
  }
  if (!found) return;
  PlayMusic(found->track);
}

// The clip is taken by value so the coroutine holds it across frames. The switch is read again on
// each step, so turning music off mid-fade silences it at once.
engine::Routine AudioManager::CrossFade(engine::AudioClipPtr to) {
  float d = kFadeSeconds;
  if (music && music->clip()) {
    while (d > 0) {
      music->volume(d * musicVolume() * music_volume_max);
      d -= engine::Time::UnscaledDeltaTime();
      co_await engine::NextFrame{};
    }
  }
  // The source may have gone while the routine was suspended.
  if (!music) co_return;
  music->clip(to);
  if (!to) {
    music->Stop();
    co_return;
  }
  d = 0;
  if (!music->isPlaying()) music->Play();
  while (d < kFadeSeconds) {
    music->volume(d * musicVolume() * music_volume_max);
    d += engine::Time::UnscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  music->volume(musicVolume() * music_volume_max);
  music->loop(true);
  _fade = {};
}

void AudioManager::LoadDefaultSounds() {
  for (const char* name : {"button", "pop", "special", "true", "completed", "failed"}) {
    // A group already in the list is kept as it is, so calling this again adds no duplicates.
    if (GetSoundByName(name)) continue;
    Sound s{name, {}};
    if (auto clip = engine::LoadAudioClip(std::string("Sound/") + name)) s.clips.push_back(clip);
    // Further clips of the group: "Sound/<name>_2", "_3", ... up to the first one missing.
    for (int n = 2; n <= MAX_CLIPS_PER_GROUP; ++n) {
      auto clip = engine::LoadAudioClip(std::string("Sound/") + name + "_" + std::to_string(n));
      // With _2 and _4 present but no _3, only _2 is added.
      if (!clip) break;
      s.clips.push_back(clip);
    }
    // May reallocate the list, so pointers from GetSoundByName must not be held across this call.
    sounds.push_back(std::move(s));
  }
}
