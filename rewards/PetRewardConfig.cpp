/*
 * Reads the pet table, whose columns are described by header name instead of fixed position.
 * Fetched text passes through ReadRows, which applies the header clean-up and column list below,
 * and the rows are then reduced to plain PetData records for the callback.
 */
#include "rewards/PetRewardConfig.h"

using rewards::CellKind;
using rewards::GridColumn;

namespace {

std::string NormaliseHeader(std::string_view header) {
  // " Month_Title " becomes "month_title"; inner spaces and punctuation are dropped as well.
  return PetRewardConfig::RemoveSpecialCharacters(kit::ToLowerAscii(kit::TrimWhiteSpace(header)));
}

const std::vector<GridColumn<PetData>>& Columns() {
  using R = PetData;
  // Built once on first use, so the returned reference stays valid. Each entry fills one setter,
  // the int one for Strict or the string one for Text, and leaves the other empty. Names are
  // written in the form NormaliseHeader produces, so a new column should be lower-case too.
  static const std::vector<GridColumn<R>> columns = {
      {"id", CellKind::Strict, [](R& r, int v) { r.id = v; }, {}, ""},
      {"month_title",
       CellKind::Text,
       {},
       [](R& r, const std::string& v) { r.monthTitle = v; },
       "monthTitle"},
      {"level_1_pet",
       CellKind::Text,
       {},
       [](R& r, const std::string& v) { r.level1Pet = v; },
       "level1Pet"},
      {"level_2_pet",
       CellKind::Text,
       {},
       [](R& r, const std::string& v) { r.level2Pet = v; },
       "level2Pet"},
      {"level_3_pet",
       CellKind::Text,
       {},
       [](R& r, const std::string& v) { r.level3Pet = v; },
       "level3Pet"},
      {"name", CellKind::Text, {}, [](R& r, const std::string& v) { r.petName = v; }, "petName"},
  };
  return columns;
}

}  // namespace

void PetRewardConfig::GetPetRewardConfig(std::optional<std::string> localUrl, std::string onlineUrl,
                                         Callback callback, rewards::TextSource& texts) {
  rewards::GetTable<std::vector<PetData>>(
      localUrl, onlineUrl,
      [](const std::string& text, const std::string& source) {
        // Unlike the line tables, this reader also passes the source name on to the parser.
        return GetPetRewardData(text, source);
      },
      std::move(callback), texts);
}

std::vector<PetData> PetRewardConfig::GetPetRewardData(std::string_view csvText,
                                                       std::string_view sourceName) {
  return rewards::RecordsOf(ReadRows(csvText, sourceName));
}

std::vector<rewards::GridRow<PetData>> PetRewardConfig::ReadRows(std::string_view csvText,
                                                                 std::string_view sourceName) {
  return rewards::ReadGridTable<PetData>(csvText, sourceName, NormaliseHeader, Columns());
}

std::string PetRewardConfig::RemoveSpecialCharacters(std::string_view str) {
  return kit::KeepNameCharacters(str);
}
