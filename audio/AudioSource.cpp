/*
 * Turns calls on a source into calls on the one audio device, with the channel choosing which of
 * its functions are used. Clip and play state exist only for music; an effects source reports null
 * or false. Clip and volume live in the device, so sources on the same channel share them.
 */
#include "audio/AudioSource.h"

#include <utility>

using engine::Audio;

engine::AudioClipPtr AudioSource::clip() const {
  return channel == AudioChannel::Music ? Audio::Device().MusicClip() : nullptr;
}

void AudioSource::clip(engine::AudioClipPtr value) {
  if (channel == AudioChannel::Music) Audio::Device().SetMusicClip(std::move(value));
}

void AudioSource::Play() {
  if (channel == AudioChannel::Music && Audio::Device().MusicClip()) {
    Audio::Device().PlayMusic(_loop);
  }
}

void AudioSource::Stop() {
  if (channel == AudioChannel::Music) {
    Audio::Device().StopMusic();
  } else {
    Audio::Device().StopEffects();
  }
}

bool AudioSource::isPlaying() const {
  return channel == AudioChannel::Music && Audio::Device().IsMusicPlaying();
}

// The flag is kept for the next Play, while the device gets it at once for the current track.
void AudioSource::loop(bool value) {
  _loop = value;
  if (channel == AudioChannel::Music) Audio::Device().SetMusicLoop(value);
}

float AudioSource::volume() const {
  return channel == AudioChannel::Music ? Audio::Device().MusicVolume()
                                        : Audio::Device().EffectsVolume();
}

void AudioSource::volume(float value) {
  if (channel == AudioChannel::Music) {
    Audio::Device().SetMusicVolume(value);
  } else {
    Audio::Device().SetEffectsVolume(value);
  }
}

void AudioSource::PlayOneShot(engine::AudioClipPtr oneShot) {
  if (oneShot) Audio::Device().PlayEffect(std::move(oneShot));
}
