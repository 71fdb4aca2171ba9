// Music and named sound effects. Music is one looping track at a time, changed with a short
// fade; effects are named groups of clips played one-shot, a random clip each time, with
// repeats of a name inside a short window dropped. The player's two switches (music, sound)
// are the only volume settings: every volume applied is full or zero.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioSource.h"
#include "core/SingletonComponent.h"
#include "engine/core/Routine.h"
#include "engine/platform/AudioDevice.h"
#include "engine/scene/Object.h"

class AudioManager : public SingletonComponent<AudioManager> {
 public:
  struct MusicTrack {
    std::string name;
    engine::AudioClipPtr track;
  };
  struct Sound {
    std::string name;
    std::vector<engine::AudioClipPtr> clips;
  };

  // Where the player's two switches live: the profile's SettingData.onBGM and .onSFX by
  // default; tests point them at flags of their own.
  std::function<bool&()> bgmSwitch;
  std::function<bool&()> sfxSwitch;
  AudioManager() { UseProfileSwitches(); }
  void UseProfileSwitches();

  engine::Ref<AudioSource> music;  // the first source on the manager's node
  engine::Ref<AudioSource> sfx;    // the second
  std::vector<MusicTrack> tracks;
  std::vector<Sound> sounds;
  static inline std::vector<std::string> mixBuffer;  // names played in the current window
  static inline float mixBufferClearDelay = 0.05f;   // seconds
  float music_volume_max = 1;
  std::string currentTrack;

  // 1 when music is switched on, else 0; setting stores the switch (on when > 0).
  float musicVolume() const;
  void musicVolume(float value);
  float sfxVolume() const;
  void sfxVolume(float value);

  void Initialize() override;
  void PlayMusic(engine::AudioClipPtr track);
  void PlayMusic(const std::string& trackName);
  void Shot(const std::string& clip);
  void ResetAudio();
  void ChangeMusicVolume(float v);
  void ChangeSFXVolume(float v);
  void MusicOn(bool value);
  void EffectOn(bool value);
  void Mute(bool value);
  bool IsMute() const;
  Sound* GetSoundByName(const std::string& name);

  // The six effect groups the game plays, from the packaged clips "Sound/<name>", then
  // "Sound/<name>_2", "_3", ... while they exist (a group whose first clip is missing stays
  // empty and plays nothing).
  static constexpr int MAX_CLIPS_PER_GROUP = 8;
  void LoadDefaultSounds();

 protected:
  void OnEnable() override;

 private:
  void TakeSources();
  void EnsureWindow();
  bool _initialized = false;
  engine::Routine ClearMixBuffer();
  engine::Routine CrossFade(engine::AudioClipPtr to);
  engine::RoutineHandle _fade;
  engine::RoutineHandle _window;
};
