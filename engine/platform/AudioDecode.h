// A sound file decoded to samples, for tools that listen to the packaged audio (the content
// checker): SDL_mixer decodes it, on its dummy driver, into 22050 Hz 16-bit and the channels are
// mixed down to one. Nothing is played.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Mono samples -1..1 at *rate; none, with the reason in *error, when the file cannot be read.
std::optional<std::vector<float>> DecodeAudioFile(const std::string& path, int* rate,
                                                  std::string* error);

}  // namespace engine
