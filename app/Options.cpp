/*
 * Holds the program's option table, prints it as wrapped help text and parses the command line
 * into AppOptions. The table feeds only the help; the parser has its own chain of comparisons, so
 * a new option needs an entry in both. Parsing stops at the first bad argument with one line in
 * error, and page names and key lists are checked here so that a mistake shows before the game
 * starts.
 */
#include "app/Options.h"

#include <charconv>

#include "app/Demo.h"
#include "app/KeyScript.h"

const std::vector<OptionDoc>& OptionTable() {
  static const std::vector<OptionDoc> table = {
      {"--help", "", "show this text"},
      {"--version", "", "print the version"},
      {"--headless", "", "run without a window (Ctrl+C ends a run without --frames)"},
      {"--frames", "N", "stop after N frames (a fixed 1/60 s each, reproducible)"},
      {"--seed", "N", "seed all randomness (a run is reproducible)"},
      {"--profile-dir", "DIR", "the persistent folder (also TWINPATH_PROFILE_DIR)"},
      {"--data-dir", "DIR",
       "the packaged data folder (also TWINPATH_DATA_DIR; default: found beside the program or "
       "in its install prefix)"},
      {"--screenshot", "FILE",
       "run headless, then write the last frame as a 1080x1920 PNG (after --frames N, default "
       "120)"},
      {"--until-page", "NAME",
       "run headless; exit 0 once page NAME is current, 1 if --frames runs out first"},
      {"--verbose", "",
       "print info lines too (every line goes to twinpath.log in the persistent folder; the "
       "previous run's is twinpath.log.1)"},
      {"--demo", "",
       "play the current level by itself (a pair every 0.8 s), a line per pair; exit 0 once the "
       "level-complete page shows (1 if it fails)"},
      {"--demo-keys", "N",
       "play by key presses only (arrows, Enter, Escape, a few frames apart) level after level; "
       "exit 0 once N levels are cleared, 1 if it gets stuck for 20 s"},
      {"--demo-taps", "N",
       "play by taps only (each tile of a pair, then each page's main button) level after level; "
       "exit 0 once N levels are cleared, 1 if it gets stuck for 20 s"},
      {"--goto", "PAGE",
       "open PAGE once start-up is done, as play reaches it (exit 1 if it cannot be opened):"},
      {"--keys", "LIST",
       "press keys once start-up is done, one every 8 frames, e.g. tab,right,enter: tab "
       "shift+tab up down left right enter space escape, and the pad's a b lb rb"},
      {"--larger-text", "", "switch larger text on in the profile's settings"},
      {"--reduced-motion", "", "switch reduced motion on in the profile's settings"},
  };
  return table;
}

namespace {

// Appends text as words wrapped to width, every line after the first indented by indent.
void AppendWrapped(std::string& out, const std::string& text, size_t column, size_t indent,
                   size_t width) {
  size_t at = 0;
  while (at < text.size()) {
    size_t next = text.find(' ', at);
    if (next == std::string::npos) next = text.size();
    const std::string word = text.substr(at, next - at);
    // The 1 counts the space before the word: at column 90 with a width of 94, a word of 3 letters
    // still fits and one of 4 wraps. A word longer than a whole line stays on the line it starts,
    // since column is not past indent there and wrapping would only add an empty line.
    if (column + 1 + word.size() > width && column > indent) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (column > indent) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    at = next + 1;
  }
}

}  // namespace

std::string UsageText() {
  constexpr size_t kIndent = 22;
  constexpr size_t kWidth = 94;
  std::string out = "usage: twinpath [options]\n";
  for (const OptionDoc& o : OptionTable()) {
    std::string head = std::string("  ") + o.flag;
    if (*o.argument) head += std::string(" ") + o.argument;
    // At least two spaces part the flag from its help. "  --screenshot FILE" is 19 characters, so
    // it is padded by 3; a head over 20 gets a line of its own.
    if (head.size() + 2 > kIndent) {
      out += head + "\n" + std::string(kIndent, ' ');
    } else {
      out += head + std::string(kIndent - head.size(), ' ');
    }
    std::string help = o.help;
    if (std::string(o.flag) == "--goto") {
      // GotoPages ends with a null pointer. The names are added before wrapping, so they wrap with
      // the rest of the help.
      for (const char* const* page = GotoPages(); *page; ++page) help += std::string(" ") + *page;
    }
    AppendWrapped(out, help, kIndent, kIndent, kWidth);
    out += "\n";
  }
  return out;
}

// Stricter than the check for --goto, which uses IsGotoPage directly and so has no rule against a
// colon.
bool IsPageName(const std::string& page) {
  if (page.find(':') != std::string::npos) return false;  // a tab of a page, not a page
  return IsGotoPage(page);
}

namespace {
// Succeeds only when the whole text is one number that fits T: "", "12x", " 5" and "+5" fail, and
// so does "-1" for an unsigned T. For "12x" out already holds 12 when this returns false, so
// callers must not use it then.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

// Options may come in any order, and a repeated one overwrites the value given before.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop does not read it again as an option. The next argument
    // is taken whatever it looks like. The pointer refers into args, so it stays valid during
    // parsing.
    auto value = [&](const char* flag) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    // A play-through's level count: 1 or more.
    auto levelCount = [&](const char* flag, int& into) {
      const std::string* v = value(flag);
      if (!v) return false;
      // "0" parses but fails the range check, and so ends in the same error as text that is no
      // number.
      if (ParseNumber(*v, into) && into >= 1) return true;
      error = std::string(flag) + " needs a number of levels (1 or more), not '" + *v + "'";
      return false;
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
      // "-5" parses, as frames is signed, so the sign is checked apart. This keeps -1 free to mean
      // no limit; 0 is accepted.
      if (!ParseNumber(*v, o.frames) || o.frames < 0) {
        error = "--frames needs a number of frames, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      auto* v = value("--seed");
      if (!v) return std::nullopt;
      // Parsed into a local first: o.seed is set only after a good parse, which keeps a seed of 0
      // distinct from no seed.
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
      // An empty string in AppOptions means the option was not given, so an empty value would
      // otherwise be dropped without a word.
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
      if (!IsPageName(*v)) {
        error = "--until-page: no page '" + *v + "' (see --help)";
        return std::nullopt;
      }
      o.untilPage = *v;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--demo-keys") {
      if (!levelCount("--demo-keys", o.demoKeys)) return std::nullopt;
    } else if (a == "--demo-taps") {
      if (!levelCount("--demo-taps", o.demoTaps)) return std::nullopt;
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
      // Parsed here only to check it, with ParseKeyList filling error; the text itself is what
      // AppOptions carries on.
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
  // Checked after the loop, so the order of the two does not matter. Both are 0 unless given, as
  // levelCount refuses anything below 1.
  if (o.demoKeys > 0 && o.demoTaps > 0) {
    error = "--demo-keys and --demo-taps cannot run together";
    return std::nullopt;
  }
  return o;
}
