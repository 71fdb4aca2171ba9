// Clip look-up, the silent device and the device slot.
#include "engine/platform/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Paths.h"

namespace engine {
namespace {
// NaN and both infinities become 0, so a bad volume mutes; clamp alone would let NaN through.
float Clamp01(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// Built on first use and holding a silent device from the start, so Device() can dereference it
// before any SetDevice.
std::unique_ptr<AudioDevice>& Slot() {
  static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
  return device;
}
}  // namespace

AudioClipPtr LoadAudioClip(std::string_view packagedPath) {
  auto file = Resources::Find(packagedPath, {".ogg", ".wav", ".mp3", ".flac"});
  if (!file) return nullptr;
  return std::make_shared<AudioClip>(AudioClip{std::string(packagedPath), *file});
}

AudioClipPtr AudioClipFromFile(const std::filesystem::path& file) {
  std::error_code ec;
  // With the error_code overload a failed look-up reads as "no such file" instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  return std::make_shared<AudioClip>(AudioClip{file.stem().string(), file});
}

void SilentAudioDevice::SetMusicClip(AudioClipPtr clip) {
  _music = std::move(clip);
  _playing = false;
}

void SilentAudioDevice::PlayMusic(bool loop) {
  _loop = loop;
  // Without a clip nothing counts as playing, though the loop flag is still kept.
  _playing = _music != nullptr;
}

void SilentAudioDevice::SetMusicVolume(float volume) {
  _musicVolume = Clamp01(volume);
}
void SilentAudioDevice::SetEffectsVolume(float volume) {
  _effectsVolume = Clamp01(volume);
}

// Only the clip's name is logged; the volume scale is ignored and a null clip leaves no entry.
void SilentAudioDevice::PlayEffect(AudioClipPtr clip, float) {
  if (clip) _effects.push_back(clip->name);
}

AudioDevice& Audio::Device() {
  return *Slot();
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  // Null puts a silent device back, so the slot is never empty. The assignment destroys the old
  // device, so a reference kept from Device() dangles afterwards.
  Slot() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
