// A skip with no end (web/emoji_subset_test.cmake: the scan fails). Never compiled.
// emoji_subset: skip
const char* const LION = "emoji:🦁";
