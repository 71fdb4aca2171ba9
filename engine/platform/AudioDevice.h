// The audio device: one music channel (a clip that plays, loops, stops, with a volume) and one
// effects channel (one-shot clips that overlap, with a volume). The AudioManager drives it; the
// SDL_mixer device plays sound, the silent device (headless runs, tests) only keeps the state
// and a log of what it was asked to play. Plain C++; SDL stays in the .cpp files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;            // the path it was loaded by ("Sound/beautiful_relaxing_music")
  std::filesystem::path file;  // the file behind it
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A packaged clip by path without extension (.ogg, .wav, .mp3, .flac); null when missing.
AudioClipPtr LoadAudioClip(std::string_view packagedPath);
// A clip from a file on disk (downloaded audio); null when the file is not there.
AudioClipPtr AudioClipFromFile(const std::filesystem::path& file);

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool IsSilent() const = 0;

  // [Music] one clip at a time. Setting a clip stops the one before.
  virtual void SetMusicClip(AudioClipPtr clip) = 0;
  virtual AudioClipPtr MusicClip() const = 0;
  virtual void PlayMusic(bool loop) = 0;     // from the start
  virtual void SetMusicLoop(bool loop) = 0;  // while playing, without a restart
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  virtual void SetMusicVolume(float volume) = 0;  // 0..1
  virtual float MusicVolume() const = 0;

  // [Effects] one-shots at the channel volume times volumeScale.
  virtual void PlayEffect(AudioClipPtr clip, float volumeScale = 1) = 0;
  virtual void SetEffectsVolume(float volume) = 0;  // 0..1
  virtual float EffectsVolume() const = 0;
  virtual void StopEffects() = 0;
};

class SilentAudioDevice : public AudioDevice {
 public:
  bool IsSilent() const override { return true; }
  void SetMusicClip(AudioClipPtr clip) override;
  AudioClipPtr MusicClip() const override { return _music; }
  void PlayMusic(bool loop) override;
  void SetMusicLoop(bool loop) override { _loop = loop; }
  void StopMusic() override { _playing = false; }
  bool IsMusicPlaying() const override { return _playing; }
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return _musicVolume; }
  void PlayEffect(AudioClipPtr clip, float volumeScale = 1) override;
  void SetEffectsVolume(float volume) override;
  float EffectsVolume() const override { return _effectsVolume; }
  void StopEffects() override {}

  bool MusicLooping() const { return _loop; }
  // Every effect asked for, by clip name, in order (tests read it).
  const std::vector<std::string>& EffectsPlayed() const { return _effects; }
  void ClearEffectsPlayed() { _effects.clear(); }

 private:
  AudioClipPtr _music;
  bool _playing = false;
  bool _loop = false;
  float _musicVolume = 1;
  float _effectsVolume = 1;
  std::vector<std::string> _effects;
};

// The SDL_mixer device; null with *error when no audio output opens.
std::unique_ptr<AudioDevice> OpenMixerAudioDevice(std::string* error = nullptr);

class Audio {
 public:
  // The device in use: silent until a front end installs another.
  static AudioDevice& Device();
  static void SetDevice(std::unique_ptr<AudioDevice> device);
};

}  // namespace engine
