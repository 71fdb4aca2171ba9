// The SDL_mixer audio device. Music streams through Mix_Music; effects are decoded once into
// chunks (cached by file) and played on free channels at the effects volume.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"

namespace engine {
namespace {

// Maps 0 to 1 onto SDL_mixer's integer range, so 0.5 becomes 64 of 128. NaN and infinity give
// silence, as clamp would let NaN through.
int ToMix(float v) {
  return static_cast<int>(
      std::lround((std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0) * MIX_MAX_VOLUME));
}

class MixerAudioDevice : public AudioDevice {
 public:
  // Playback stops first, then the music and chunks are freed while the mixer is still open, and
  // the subsystems close last, in the reverse order of OpenMixerAudioDevice.
  ~MixerAudioDevice() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_musicData) Mix_FreeMusic(_musicData);
    for (auto& [file, chunk] : _chunks) {
      // A file that failed to load leaves a null entry in the cache.
      if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool IsSilent() const override { return false; }

  // Loads without starting playback. After a failed load MusicClip still returns the clip, but
  // PlayMusic does nothing.
  void SetMusicClip(AudioClipPtr clip) override {
    Mix_HaltMusic();
    if (_musicData) Mix_FreeMusic(_musicData);
    _musicData = nullptr;
    _music = std::move(clip);
    if (_music) {
      _musicData = Mix_LoadMUS(_music->file.c_str());
      if (!_musicData)
        Log::WarningTag("Audio", "cannot load music " + _music->name + ": " + Mix_GetError());
    }
  }
  AudioClipPtr MusicClip() const override { return _music; }

  void PlayMusic(bool loop) override {
    _loop = loop;
    if (_musicData) Mix_PlayMusic(_musicData, loop ? -1 : 1);
  }

  void SetMusicLoop(bool loop) override {
    if (loop == _loop) return;
    _loop = loop;
    // With nothing playing there is no loop count to replace.
    if (!_musicData || !Mix_PlayingMusic()) return;
    // SDL_mixer fixes the loop count at the start: restart where it was.
    double at = Mix_GetMusicPosition(_musicData);
    Mix_PlayMusic(_musicData, loop ? -1 : 1);
    // Formats that cannot tell their position give a negative value, and the music then restarts
    // from the beginning.
    if (at > 0) Mix_SetMusicPosition(at);
  }

  void StopMusic() override { Mix_HaltMusic(); }
  bool IsMusicPlaying() const override { return Mix_PlayingMusic() != 0; }
  void SetMusicVolume(float volume) override {
    _musicVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0;
    Mix_VolumeMusic(ToMix(_musicVolume));
  }
  float MusicVolume() const override { return _musicVolume; }

  void PlayEffect(AudioClipPtr clip, float volumeScale) override {
    if (!clip) return;
    // A reference into the map, so the load below fills the cache. After a failure the slot stays
    // null and the next call tries again.
    Mix_Chunk*& chunk = _chunks[clip->file.string()];
    if (!chunk) {
      chunk = Mix_LoadWAV(clip->file.c_str());
      if (!chunk) {
        Log::WarningTag("Audio", "cannot load effect " + clip->name + ": " + Mix_GetError());
        return;
      }
    }
    // Channel -1 picks a free one; when all are busy the call returns -1 and the effect is
    // dropped.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    // A channel keeps its volume from earlier use, so it is set for each effect: 0.5 times a scale
    // of 0.5 gives 32 of 128.
    if (channel >= 0) Mix_Volume(channel, ToMix(_effectsVolume * volumeScale));
  }
  void SetEffectsVolume(float volume) override {
    _effectsVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0;
    // Channel -1 means all channels, so effects already sounding change at once.
    Mix_Volume(-1, ToMix(_effectsVolume));
  }
  float EffectsVolume() const override { return _effectsVolume; }
  void StopEffects() override { Mix_HaltChannel(-1); }

 private:
  AudioClipPtr _music;
  Mix_Music* _musicData = nullptr;
  bool _loop = false;
  float _musicVolume = 1;
  float _effectsVolume = 1;
  std::map<std::string, Mix_Chunk*> _chunks;
};

}  // namespace

// Each failure undoes the steps before it. The device is created only once the output is open, so
// its destructor can close everything unconditionally.
std::unique_ptr<AudioDevice> OpenMixerAudioDevice(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = std::string("cannot open audio output: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(16);
  return std::make_unique<MixerAudioDevice>();
}

}  // namespace engine
