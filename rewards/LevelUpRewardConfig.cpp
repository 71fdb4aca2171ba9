/*
 * Turns the level-up table into LevelUpData records. The fetch entry supplies the table's text to
 * the parser and passes the outcome to the callback, while the parser itself works on any text
 * given to it.
 */
#include "rewards/LevelUpRewardConfig.h"

void LevelUpRewardConfig::GetLevelUpRewardConfig(std::optional<std::string> localUrl,
                                                 std::string onlineUrl, Callback callback,
                                                 rewards::TextSource& texts) {
  rewards::GetTable<List>(
      localUrl, onlineUrl,
      [](const std::string& text, const std::string&) { return GetLevelUpRewardData(text); },
      std::move(callback), texts);
}

LevelUpRewardConfig::List LevelUpRewardConfig::GetLevelUpRewardData(std::string_view csvText) {
  // The 5 must cover the highest index read below, f[4]; reading another column means raising it
  // too.
  return rewards::ReadLineTable<LevelUpData>(
      csvText, 5, [](LevelUpData& r, const std::vector<std::string_view>& f) {
        // Text that is not a number becomes 0 here, without rejecting the line.
        r.level = kit::ParseLenientInt(f[0]);
        r.coinBonus = kit::ParseLenientInt(f[1]);
        r.stickerID_Unlock = kit::ParseLenientInt(f[2]);
        r.timeInfiniteLives = kit::ParseLenientInt(f[3]);
        r.themeID_Unlock = kit::ParseLenientInt(f[4]);
      });
}

std::string LevelUpRewardConfig::RemoveSpecialCharacters(std::string_view str) {
  return kit::KeepNameCharacters(str);
}
