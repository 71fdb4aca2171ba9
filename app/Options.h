// Command-line options of the twinpath program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  long frames = -1;  // stop after this many frames; -1 runs until the window closes
  // Frames a screenshot run takes when --frames is not given (loading and the first board).
  static constexpr long SCREENSHOT_FRAMES = 120;
  std::optional<uint64_t> seed;
  std::string profileDir;      // empty: TWINPATH_PROFILE_DIR, then the per-user folder
  std::string dataDir;         // empty: the packaged folder of the build
  std::string screenshot;      // non-empty: run headless, then write the last frame there as PNG
  std::string untilPage;       // non-empty: run headless and stop once this page is current
  bool verbose = false;        // info lines on standard error too
  bool demo = false;           // play the current level by itself; done on the level-complete page
  int demoKeys = 0;            // > 0: play this many levels by key presses only, then exit
  int demoTaps = 0;            // > 0: play this many levels by taps only, then exit
  std::string gotoPage;        // non-empty: open this page once start-up is done (screenshots)
  std::string keys;            // non-empty: key presses played once start-up is done (see --help)
  bool largerText = false;     // switch the profile's larger text on
  bool reducedMotion = false;  // switch the profile's reduced motion on
};

// Parses argv; on a bad argument returns nullopt and fills error with one line.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

// One line of the option table: the flag, its argument's name ("" for none) and what it does.
// The table is the one list of the program's options: --help prints it, and a test holds the
// man page (packaging/twinpath.6) and the README's list to it.
struct OptionDoc {
  const char* flag;
  const char* argument;
  const char* help;
};
const std::vector<OptionDoc>& OptionTable();

// The --help text: the synopsis, then every option of the table (--goto's pages included).
std::string UsageText();

// The names of the game's pages (the page table's), as --until-page takes them.
bool IsPageName(const std::string& page);
