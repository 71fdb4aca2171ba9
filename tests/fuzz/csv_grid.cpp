// Fuzz target: the CSV grid of the configuration tables (downloaded text). The split must
// return cleanly and hold its shape: every line has at most `width` fields, the last column and
// the last row are absent, and no line reads more characters than it has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "rewards/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::Log::SetSink([](const engine::LogLine&) {});
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kit::CsvGrid grid = kit::CSVReader::SplitCsvGrid(text);
  const int width = grid.LastColumnIndex();
  const int lines = grid.LastRowIndex();
  if (width < 0 || lines < 0 || static_cast<size_t>(lines) > size / 2 + 1) std::abort();
  size_t cellBytes = 0;
  for (int r = 0; r < lines; ++r) {
    if (grid.At(width, r) != nullptr) std::abort();
    for (int c = 0; c < width; ++c) {
      if (const std::string* cell = grid.At(c, r)) cellBytes += cell->size();
    }
  }
  for (int c = 0; c <= width; ++c) {
    if (grid.At(c, lines) != nullptr) std::abort();
  }
  if (cellBytes > size) std::abort();
  auto fields = kit::CSVReader::SplitCsvLine(text);
  size_t fieldBytes = 0;
  for (const auto& f : fields) fieldBytes += f.size();
  if (fieldBytes > size) std::abort();
  return 0;
}
