// Every way a C++ source writes an emoji, one emoji to each (the fixture of
// web/emoji_subset_test.cmake, which lists the code points a scan must find). Never compiled.
const char* const RAW = "emoji:🦁";                               // U+1F981
const char* const BYTES = "emoji:\xF0\x9F\x9A\x80";               // U+1F680
const char* const OCTAL = "emoji:\360\237\215\200";               // U+1F340
const char* const SHORT = "emoji:\u23F0";                         // U+23F0
const char* const SHORT_LOWER = "emoji:\u2b50";                   // U+2B50
const char* const WIDE = "emoji:\U0001F3AC";                      // U+1F3AC
const char8_t* const UTF8 = u8"emoji:\U0001F494";                 // U+1F494
const char32_t PAW = U'\U0001F43E';                               // U+1F43E
// A joined sequence and a keycap: the joiner and selectors are kept with the emoji.
const char* const COOK = "\U0001F469\u200D\U0001F373";            // U+1F469 U+200D U+1F373
const char* const KEYCAP = "1\uFE0F\u20E3";                       // U+FE0F U+20E3
// A run of byte escapes ended by a code point escape.
const char* const CHECK_BALL = "\xE2\x9C\x85\u26BD";              // U+2705 U+26BD
// A skipped region: nothing here either (U+1F42F).
// emoji_subset: skip
const char* const TIGER = "emoji:🐯";
// emoji_subset: end
// Escaped backslashes write text, not characters: nothing here.
const char* const TEXT = "\\u00E9 \\xC3\\xA9 \\\\U0001F600";
