// An audio source on a node, over one channel of the engine's audio device: the music channel
// (one clip that plays, loops and stops) or the effects channel (overlapping one-shots).
#pragma once

#include "engine/platform/AudioDevice.h"
#include "engine/scene/Component.h"

enum class AudioChannel { Music, Effects };

class AudioSource : public engine::Component {
 public:
  explicit AudioSource(AudioChannel channel = AudioChannel::Music) : channel(channel) {}
  AudioChannel channel;

  // [Music channel] Setting a clip stops the one before.
  engine::AudioClipPtr clip() const;
  void clip(engine::AudioClipPtr value);
  void Play();
  void Stop();
  bool isPlaying() const;
  bool loop() const { return _loop; }
  void loop(bool value);

  // [Both] 0..1.
  float volume() const;
  void volume(float value);

  // [Effects channel] Overlapping one-shot at the channel volume.
  void PlayOneShot(engine::AudioClipPtr oneShot);

 private:
  bool _loop = false;
};
