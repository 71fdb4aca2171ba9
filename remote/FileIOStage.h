// The result of writing a downloaded file to the cache. The save step gives only OK and
// SaveFileException; every caller treats anything but OK as a failure.
#pragma once

#include <cstdint>

namespace kit {

enum class FileIOStage : int32_t {
  OK = 1,
  SaveFileException = -101,
  FileNotExist = -102,
  ExtractFileFailed = -103,
  Timeout = -104,
  DownloadFailed = -105,
  ConfigSongFailed = -106,
  PreloadFileFailed = -108,  // there is no -107
  ContentFileError = -109,
};

}  // namespace kit
