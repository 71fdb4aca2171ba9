// The profile JSON reader and writer on their own: the grammar, strings, numbers and limits.
#include <gtest/gtest.h>

#include "profile/UserDataJson.h"

namespace {

// Parses a text that must be refused and returns the reason. A text that is accepted fails the
// test but does not stop it, so the remaining rows of a table still run.
std::string Error(std::string_view text) {
  UserData data;
  std::string error;
  EXPECT_FALSE(profile::FromJson(text, &data, &error)) << text;
  return error;
}

// The counterpart of Error for texts that must be accepted. On a failure it still returns the
// data, so the caller's own checks may then fail as well.
UserData Read(std::string_view text) {
  UserData data;
  std::string error;
  EXPECT_TRUE(profile::FromJson(text, &data, &error)) << text << ": " << error;
  return data;
}

}  // namespace

TEST(UserDataJson, ReadsWhatTheGrammarAllows) {
  // Whitespace anywhere, escapes, surrogate pairs, unknown keys of any shape, the last of two
  // equal keys.
  UserData d = Read(
      " {\n\t\"MetaData\" : { \"UserName\" : \"a\\\"b\\\\c\\/\\n\\u00e9\\ud83d\\udc3c\" ,"
      " \"_curcoin\" : -0 } , \"x\" : [1.5e3, {\"y\": [null, true]}, \"\\u0000\"],"
      " \"VersionCode\": 1, \"VersionCode\": 3 }\r\n");
  EXPECT_EQ(d.MetaData.UserName, "a\"b\\c/\né🐼");
  EXPECT_EQ(d.MetaData._curcoin, 0);
  EXPECT_EQ(d.VersionCode, 3);
  EXPECT_EQ(
      Read(
          R"({"UserProgress":{"HighScore":9223372036854775807,"CurrentScore":-9223372036854775808}})")
          .UserProgress.CurrentScore,
      INT64_MIN);
}

TEST(UserDataJson, WritesEscapesAndRepairsBrokenText) {
  UserData d;
  // The length of 10 counts seven single bytes, the two bytes of é and a final C3, which opens a
  // two-byte sequence that never finishes.
  d.MetaData.UserName = std::string("q\"\\\x01\x1f\t/é\xC3", 10);
  std::string text = profile::ToJson(d);
  EXPECT_NE(text.find(R"("UserName":"q\"\\\u0001\u001f\t/é�")"), std::string::npos) << text;
  // Broken text does not come back as it was: the stray C3 is now the three-byte replacement
  // character.
  EXPECT_EQ(Read(text).MetaData.UserName, "q\"\\\x01\x1f\t/é\xEF\xBF\xBD");
}

TEST(UserDataJson, RefusesWithAReason) {
  // Field errors name the full path with array indexes. 2147483648 is one more than an int can
  // hold, and 2.0 is refused for its form even though its value is whole. The 40 brackets sit
  // under an unknown key, so the depth limit also covers values that are skipped.
  const struct {
    std::string text, error;
  } cases[] = {
      {"", "the profile text is not JSON"},
      {"{", "the profile text is not JSON"},
      {"{}x", "the profile text is not JSON"},
      {"{\"a\":01}", "the profile text is not JSON"},
      {"{\"a\":1.}", "the profile text is not JSON"},
      {"{\"a\":'x'}", "the profile text is not JSON"},
      {"{\"a\":\"\\ud800\"}", "the profile text is not JSON"},    // lone surrogate
      {"{\"a\":\"tab\there\"}", "the profile text is not JSON"},  // raw control character
      {std::string("{\"a\":\"\xC0\xAF\"}"), "the profile text is not valid UTF-8"},
      {"[1,2]", "the profile text is not a JSON object"},
      {"{\"MetaData\":[]}", "MetaData should be an object"},
      {"{\"MetaData\":{\"_curlife\":2.0}}", "MetaData._curlife should be a whole number"},
      {"{\"MetaData\":{\"_curlife\":2147483648}}", "MetaData._curlife should be a number in range"},
      {"{\"MetaData\":{\"IsRated\":0}}", ""},  // unknown inside MetaData: ignored (see below)
      {"{\"IsRated\":0}", "IsRated should be true or false"},
      {"{\"MissionProgress\":[{\"LevelProgress\":[{\"state\":\"4\"}]}]}",
       "MissionProgress[0].LevelProgress[0].state should be a whole number"},
      {"{\"MetaData\":{\"UserName\":5}}", "MetaData.UserName should be a text"},
      {"{\"MetaData\":{\"UserName\":5}", "the profile text is not JSON"},  // not JSON wins
      {"{\"x\":" + std::string(40, '[') + std::string(40, ']') + "}",
       "the profile text nests too deeply"},
  };
  for (const auto& c : cases) {
    // An empty reason marks a text that must be accepted.
    if (c.error.empty()) {
      Read(c.text);
      continue;
    }
    EXPECT_EQ(Error(c.text), c.error) << c.text;
  }
  // Blanks alone would give "not JSON", so this reason shows that the length is checked before the
  // parsing.
  EXPECT_EQ(Error(std::string(profile::JsonLimits::MAX_TEXT_BYTES + 1, ' ')),
            "the profile text is too long");
}
