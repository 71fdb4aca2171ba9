// The command line: --screenshot takes a file and leaves the other flags as they were.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(Options, ScreenshotFlag) {
  std::string error;
  auto o = ParseOptions({"--screenshot", "out.png", "--frames", "30"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_EQ(o->frames, 30);
  EXPECT_FALSE(o->headless);  // main makes a screenshot run headless itself

  // A flag that ends the command line and a flag followed by an empty string are two separate
  // failures, each with its own exact message.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } bad[] = {{{"--screenshot"}, "--screenshot needs a value"},
             {{"--screenshot", ""}, "--screenshot needs a file name"}};
  for (const auto& c : bad) {
    // Emptied before each case, so a message left by the previous one cannot satisfy the check
    // below.
    error.clear();
    EXPECT_FALSE(ParseOptions(c.args, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

#include "app/KeyScript.h"

namespace {

TEST(Options, KeysAndTheAccessSwitches) {
  std::string error;
  auto o =
      ParseOptions({"--keys", "tab,shift+tab,enter,a", "--larger-text", "--reduced-motion"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->largerText);
  EXPECT_TRUE(o->reducedMotion);
  // The options hold the key list as text; this second step turns it into keys, in the order
  // written.
  auto keys = ParseKeyList(o->keys, error);
  ASSERT_TRUE(keys);
  ASSERT_EQ(keys->size(), 4u);
  EXPECT_EQ((*keys)[0].key, engine::Key::Tab);
  EXPECT_FALSE((*keys)[0].shift);
  EXPECT_EQ((*keys)[1].key, engine::Key::Tab);
  // A "shift+" prefix sets a flag on the entry and leaves the key itself as Tab.
  EXPECT_TRUE((*keys)[1].shift);
  EXPECT_EQ((*keys)[2].key, engine::Key::Return);
  // A bare "a" is the gamepad's button, not a letter key.
  EXPECT_EQ((*keys)[3].key, engine::Key::GamepadA);

  // An unknown name, an empty list and an empty entry between two commas are all refused by
  // ParseOptions itself, before ParseKeyList is called.
  for (const char* bad : {"tab,jump", "", "tab,,enter"}) {
    error.clear();
    EXPECT_FALSE(ParseOptions({"--keys", bad}, error)) << bad;
    EXPECT_EQ(error.rfind("--keys", 0), 0u) << error;
  }
}

// A play-through flag takes a level count; anything else is one line naming the flag.
void ExpectALevelCount(const std::string& flag) {
  std::string error;
  // In order: no value at all, zero, a negative number, a number with trailing text, and an empty
  // value. In the first case bad.back() is the flag itself.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{flag}, {flag, "0"}, {flag, "-3"}, {flag, "2x"}, {flag, ""}}) {
    error.clear();
    EXPECT_FALSE(ParseOptions(bad, error)) << bad.back();
    // With position 0, rfind can match only at the start, so the message has to begin with the
    // flag.
    EXPECT_EQ(error.rfind(flag, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(Options, DemoKeysTakesALevelCount) {
  std::string error;
  auto o = ParseOptions({"--demo-keys", "12"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->demoKeys, 12);
  ExpectALevelCount("--demo-keys");
}

TEST(Options, DemoTapsTakesALevelCountAndNeverRunsWithDemoKeys) {
  std::string error;
  auto o = ParseOptions({"--demo-taps", "3"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->demoTaps, 3);
  ExpectALevelCount("--demo-taps");
  error.clear();
  // Both counts are valid alone, so only the pairing can cause this error.
  EXPECT_FALSE(ParseOptions({"--demo-keys", "2", "--demo-taps", "2"}, error));
  EXPECT_EQ(error, "--demo-keys and --demo-taps cannot run together");
}

}  // namespace

#include <regex>

#include "app/Demo.h"
#include "engine/io/Files.h"

namespace {

// The option table is the one list: the parser takes every flag in it, --help shows each, and
// the man page and the README's list name each, with its argument and --goto's pages.
class OptionDocs : public ::testing::Test {
 protected:
  // The path is taken from the parent of the data directory. An unreadable file gives an empty
  // string, which callers must check for.
  static std::string Source(const char* relative) {
    return engine::ReadFile(std::string(TWINPATH_DATA_DIR) + "/../" + relative).value_or("");
  }
  // "--larger-text" as the man page writes it: "\-\-larger\-text".
  static std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
  }
  // Returns the text from the marker "from", included, up to "to", excluded: "A1B2" with "A" and
  // "B" gives "A1". The search for "to" starts after "from", so the opening marker cannot end its
  // own section. Without "from" the result is empty and later searches in it fail; without "to" it
  // runs to the end of the text.
  static std::string Section(const std::string& text, const std::string& from,
                             const std::string& to) {
    const size_t start = text.find(from);
    if (start == std::string::npos) return {};
    const size_t end = text.find(to, start + from.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
};

TEST_F(OptionDocs, TheParserTakesEveryOptionOfTheTable) {
  for (const OptionDoc& o : OptionTable()) {
    std::vector<std::string> args{o.flag};
    const std::string argument = o.argument;
    // Each placeholder gets a sample value the parser accepts. An option with a new kind of
    // placeholder needs a line here, or its flag is passed without a value.
    if (argument == "N") args.push_back("3");
    if (argument == "DIR" || argument == "FILE") args.push_back("x");
    if (argument == "NAME" || argument == "PAGE") args.push_back("StartPage");
    if (argument == "LIST") args.push_back("tab");
    std::string error;
    EXPECT_TRUE(ParseOptions(args, error)) << o.flag << ": " << error;
  }
}

TEST_F(OptionDocs, HelpManPageAndReadmeNameEveryOptionAndEveryGotoPage) {
  const std::string help = UsageText();
  const std::string man = Source("packaging/twinpath.6");
  const std::string readme = Source("README.md");
  ASSERT_FALSE(man.empty());
  ASSERT_FALSE(readme.empty());
  const std::string synopsis = Section(man, ".SH SYNOPSIS", ".SH DESCRIPTION");
  const std::string options = Section(man, ".SH OPTIONS", ".SH ENVIRONMENT");
  // The space after "##" matters: a "###" subheading does not end the section.
  const std::string program = Section(readme, "## The game program", "\n## ");
  const std::string usageLine = Section(program, "`twinpath [", "\n");
  for (const OptionDoc& o : OptionTable()) {
    SCOPED_TRACE(o.flag);
    const std::string flag = o.flag;
    const std::string argument = o.argument;
    // The spaces on both sides keep a flag from matching as part of a longer one; with argument N
    // the text sought is "  --demo-taps N ".
    EXPECT_NE(help.find("  " + flag + (argument.empty() ? " " : " " + argument + " ")),
              std::string::npos);
    // A plain flag closes its bracket on the same line, as in ".RB [ \-\-larger\-text ]"; one with
    // an argument continues on an ".IR" line.
    EXPECT_NE(
        synopsis.find(".RB [ " + Roff(flag) + (argument.empty() ? " ]" : "\n.IR " + argument)),
        std::string::npos);
    const std::string manEntry = argument.empty() ? ".B " + Roff(flag) + "\n"
                                                  : ".BI " + Roff(flag) + " \" " + argument + "\"";
    EXPECT_NE(options.find(manEntry), std::string::npos) << manEntry;
    EXPECT_NE(usageLine.find("[" + flag + (argument.empty() ? "]" : " " + argument + "]")),
              std::string::npos);
    EXPECT_NE(program.find("`" + flag), std::string::npos);
  }
  const std::string manGoto = Section(options, ".BI \\-\\-goto", ".TP");
  const std::string readmeGoto = Section(program, "- `--goto PAGE`", "\n- ");
  // The page list ends with a null pointer.
  for (const char* const* page = GotoPages(); *page; ++page) {
    SCOPED_TRACE(*page);
    // The name must start at a word boundary and not run on into a letter or colon, so "StartPage"
    // is not found in "StartPages" or "StartPage:".
    const std::regex word(std::string("\\b") + *page + "(?![A-Za-z:])");
    EXPECT_TRUE(std::regex_search(help, word));
    EXPECT_TRUE(std::regex_search(manGoto, word));
    EXPECT_TRUE(std::regex_search(readmeGoto, std::regex("\"" + std::string(*page) + "\"")));
  }
}

}  // namespace
