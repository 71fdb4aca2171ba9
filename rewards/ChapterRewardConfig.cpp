/*
 * Turns the chapter reward table into ChapterRewardData records. The fetch entry hands the table's
 * text to the parser and the result to the callback; the parser can also be called directly with
 * text.
 */
#include "rewards/ChapterRewardConfig.h"

void ChapterRewardConfig::GetChapterRewardConfig(std::optional<std::string> localUrl,
                                                 std::string onlineUrl, Callback callback,
                                                 rewards::TextSource& texts) {
  rewards::GetTable<List>(
      localUrl, onlineUrl,
      [](const std::string& text, const std::string&) { return GetChapterRewardData(text); },
      std::move(callback), texts);
}

ChapterRewardConfig::List ChapterRewardConfig::GetChapterRewardData(std::string_view csvText) {
  // The 6 is the minimum field count, which makes f[0] to f[5] valid to read here.
  return rewards::ReadLineTable<ChapterRewardData>(
      csvText, 6, [](ChapterRewardData& r, const std::vector<std::string_view>& f) {
        r.chapterID = kit::ParseLenientInt(f[0]);
        r.levels = kit::ParseLenientInt(f[1]);
        r.coinReward = kit::ParseLenientInt(f[2]);
        r.stickerID_Unlock = kit::ParseLenientInt(f[3]);
        r.timeInfiniteLives = kit::ParseLenientInt(f[4]);
        // Copied, since the fields are only views of text.
        r.toolReward = std::string(f[5]);
      });
}

std::string ChapterRewardConfig::RemoveSpecialCharacters(std::string_view str) {
  return kit::KeepNameCharacters(str);
}
