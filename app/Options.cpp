/*
 * Holds the help text and turns the command line into an AppOptions. ParseOptions walks the
 * arguments once from left to right, starting from the struct's defaults, and gives up at the
 * first bad one with a line in error. Numbers, page names and key lists are checked here, so a
 * typing mistake is reported before the options are used. A flag given twice keeps its last value.
 * The help text and the branches are separate, so a new flag needs both.
 */
#include "app/Options.h"

#include <charconv>

#include "app/Demo.h"
#include "app/KeyScript.h"

const char* const kUsage =
    "usage: twinpath [options]\n"
    "  --help              show this text\n"
    "  --version           print the version\n"
    "  --headless          run without a window\n"
    "  --frames N          stop after N frames\n"
    "  --seed N            seed all randomness (a run is reproducible)\n"
    "  --profile-dir DIR   the persistent folder (also TWINPATH_PROFILE_DIR)\n"
    "  --data-dir DIR      the packaged data folder (also TWINPATH_DATA_DIR; default: found\n"
    "                      beside the program or in its install prefix)\n"
    "  --screenshot FILE   run headless, then write the last frame as a 1080x1920 PNG\n"
    "                      (after --frames N, default 120)\n"
    "  --until-page NAME   run headless; exit 0 once page NAME is current, 1 if --frames\n"
    "                      runs out first\n"
    "  --verbose           print info lines too (every line goes to twinpath.log in the\n"
    "                      persistent folder; the previous run's is twinpath.log.1)\n"
    "  --demo              play the current level by itself (a pair every 0.8 s), a line per\n"
    "                      pair; exit 0 once the level-complete page shows (1 if it fails)\n"
    "  --goto PAGE         open PAGE once start-up is done, for a look or a screenshot:\n"
    "                      StartPage GamePage PausePage HowToPlayPage UIQuit UIContinue\n"
    "                      UIAreYouSure LevelCompleted WinPage UIRating LevelFailed\n"
    "                      UIMoreLives UIOutOfLives UISetting UICollection\n"
    "                      UICollection:Stickers UICollection:Pets UIDailyPuzzle LevelPage\n"
    "                      UIChapterReward UIBackgroundBonus\n"
    "  --keys LIST         press keys once start-up is done, one every 8 frames, e.g.\n"
    "                      tab,right,enter: tab shift+tab up down left right enter space\n"
    "                      escape, and the pad's a b lb rb\n"
    "  --larger-text       switch larger text on in the profile's settings\n"
    "  --reduced-motion    switch reduced motion on in the profile's settings\n";

namespace {
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  // The whole text must be used up: for "12x" from_chars reads 12 and stops at the x, so ptr is
  // short of the end and the result is false. An empty text, a leading space or plus sign and a
  // number too large for T fail as well.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the loop's own index, so the value is not read again as a flag. It is taken as it
    // stands, even when it begins with dashes; only the end of the list gives nullptr, with error
    // already filled.
    auto value = [&](const char* flag) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      auto* v = value("--frames");
      if (!v) return std::nullopt;
      // Zero passes, but a negative count is refused because -1 is the struct's default, meaning
      // no limit.
      if (!ParseNumber(*v, o.frames) || o.frames < 0) {
        error = "--frames needs a number of frames, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      auto* v = value("--seed");
      if (!v) return std::nullopt;
      // Unsigned, so from_chars rejects a minus sign. The field is an optional, which keeps a seed
      // of 0 distinct from no seed.
      uint64_t seed = 0;
      if (!ParseNumber(*v, seed)) {
        error = "--seed needs a non-negative integer, not '" + *v + "'";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--profile-dir") {
      auto* v = value("--profile-dir");
      if (!v) return std::nullopt;
      o.profileDir = *v;
    } else if (a == "--data-dir") {
      auto* v = value("--data-dir");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--screenshot") {
      auto* v = value("--screenshot");
      if (!v) return std::nullopt;
      // An empty name in AppOptions means that no screenshot was asked for, so accepting one here
      // would quietly drop the request.
      if (v->empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      o.screenshot = *v;
    } else if (a == "--until-page") {
      auto* v = value("--until-page");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--until-page needs a page name";
        return std::nullopt;
      }
      o.untilPage = *v;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--goto") {
      auto* v = value("--goto");
      if (!v) return std::nullopt;
      if (!IsGotoPage(*v)) {
        error = "--goto: no page '" + *v + "' (see --help)";
        return std::nullopt;
      }
      o.gotoPage = *v;
    } else if (a == "--keys") {
      auto* v = value("--keys");
      if (!v) return std::nullopt;
      // The parsed list is thrown away, as only the text is stored; the call serves to check it
      // and to fill error.
      if (!ParseKeyList(*v, error)) return std::nullopt;
      o.keys = *v;
    } else if (a == "--larger-text") {
      o.largerText = true;
    } else if (a == "--reduced-motion") {
      o.reducedMotion = true;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}
