/*
 * Each call brings up SDL audio and the mixer, loads the whole file as one chunk, averages its
 * interleaved channels into floats, and shuts everything down again before returning.
 */
#include "engine/platform/AudioDecode.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>

namespace engine {

std::optional<std::vector<float>> DecodeAudioFile(const std::string& path, int* rate,
                                                  std::string* error) {
  // No sound is played: the dummy driver only gives SDL_mixer a format to decode into.
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = std::string("no audio: ") + SDL_GetError();
    return std::nullopt;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) {
    *error = std::string("no mixer: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::nullopt;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The mixer converts a loaded chunk to the format the device really opened with, which may
  // differ from the one requested, so the loop below relies on these values.
  Mix_QuerySpec(&frequency, &format, &channels);
  std::optional<std::vector<float>> out;
  if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
    if (format == AUDIO_S16SYS && channels >= 1) {
      const size_t count = chunk->alen / 2;
      const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
      std::vector<float> mono;
      mono.reserve(count / static_cast<size_t>(channels));
      // Steps one frame at a time and drops an incomplete last one: 5 samples in stereo give
      // frames at 0 and 2.
      for (size_t i = 0; i + static_cast<size_t>(channels) <= count;
           i += static_cast<size_t>(channels)) {
        float v = 0;
        for (int c = 0; c < channels; ++c) v += s[i + static_cast<size_t>(c)];
        // Averages and scales in one division: stereo 16384 and 0 give 16384 / 65536 = 0.25.
        mono.push_back(v / (32768.0f * static_cast<float>(channels)));
      }
      *rate = frequency;
      out = std::move(mono);
    } else {
      *error = "the mixer gives a sample format other than 16 bits";
    }
    Mix_FreeChunk(chunk);
  } else {
    *error = std::string("cannot decode: ") + Mix_GetError();
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return out;
}

}  // namespace engine
