/*
 * Turns the CSV text of the sticker collections into StickerCollectionData records.
 * GetStickerRewardConfig gives the shared loading flow a parser, which runs on whichever text
 * arrives, the online copy or else the local one. Parsing goes through ReadRows, where the column
 * table decides which cell fills which field and which unreadable cell costs the whole line.
 * GetStickerRewardData then keeps the records and drops the lists of absent text fields.
 */
#include "rewards/StickerRewardConfig.h"

using rewards::CellKind;
using rewards::GridColumn;

namespace {

// Only stripped: the sticker table's column names are case-sensitive.
std::string NormaliseHeader(std::string_view header) {
  return StickerRewardConfig::RemoveSpecialCharacters(header);
}

const std::vector<GridColumn<StickerCollectionData>>& Columns() {
  using R = StickerCollectionData;
  // Appends, so the order of stickersId is the order of the sticker columns in the file, not in
  // the list below: ReadGridTable walks the file's columns from left to right. A file with
  // sticker_id2 before sticker_id1 puts the second id first.
  auto sticker = [](R& r, int v) { r.stickersId.push_back(v); };
  static const std::vector<GridColumn<R>> columns = {
      {"id", CellKind::Strict, [](R& r, int v) { r.collectionId = v; }, {}, ""},
      {"reward_coin", CellKind::Strict, [](R& r, int v) { r.rewardCoin = v; }, {}, ""},
      {"sticker_id1", CellKind::Strict, sticker, {}, ""},
      {"sticker_id2", CellKind::Strict, sticker, {}, ""},
      {"sticker_id3", CellKind::Strict, sticker, {}, ""},
      {"sticker_id4", CellKind::Strict, sticker, {}, ""},
      {"infinite_lives", CellKind::Lenient, [](R& r, int v) { r.infiniteLives = v; }, {}, ""},
      {"reward_sticker_id", CellKind::Lenient, [](R& r, int v) { r.rewardStickerId = v; }, {}, ""},
      {"type", CellKind::Text, {}, [](R& r, const std::string& v) { r.type = v; }, "type"},
      {"collection_name",
       CellKind::Text,
       {},
       [](R& r, const std::string& v) { r.collectionName = v; },
       "collectionName"},
  };
  return columns;
}

}  // namespace

void StickerRewardConfig::GetStickerRewardConfig(std::optional<std::string> localUrl,
                                                 std::string onlineUrl, Callback callback,
                                                 rewards::TextSource& texts) {
  rewards::GetTable<std::vector<StickerCollectionData>>(
      localUrl, onlineUrl,
      [](const std::string& text, const std::string& source) {
        // The source here is the address the text came from, so error lines name that address and
        // not FILE_NAME.
        return GetStickerRewardData(text, source);
      },
      std::move(callback), texts);
}

std::vector<StickerCollectionData> StickerRewardConfig::GetStickerRewardData(
    std::string_view csvText, std::string_view sourceName) {
  return rewards::RecordsOf(ReadRows(csvText, sourceName));
}

std::vector<rewards::GridRow<StickerCollectionData>> StickerRewardConfig::ReadRows(
    std::string_view csvText, std::string_view sourceName) {
  return rewards::ReadGridTable<StickerCollectionData>(csvText, sourceName, NormaliseHeader,
                                                       Columns());
}

std::string StickerRewardConfig::RemoveSpecialCharacters(std::string_view str) {
  return kit::KeepNameCharacters(str);
}
