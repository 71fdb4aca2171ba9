/*
 * Describes the background table's columns and passes them to the shared grid reader, which does
 * the parsing. GetBackgroundConfig obtains the text and has GetBackgroundData turn it into
 * records. That method goes through ReadRows and keeps only the records, so both ways of reading
 * share the same columns and header rule.
 */
#include "rewards/BackgroundConfig.h"

using rewards::CellKind;
using rewards::GridColumn;

namespace {

// Headers are reduced to lower-case letters, digits, "." and "_", so " Value_1 " becomes
// "value_1". A byte order mark ahead of the first header is dropped as well.
std::string NormaliseHeader(std::string_view header) {
  return BackgroundConfig::RemoveSpecialCharacters(kit::ToLowerAscii(kit::TrimWhiteSpace(header)));
}

// Column names must be spelt as NormaliseHeader leaves them. Each entry fills one of two setters:
// the first takes whole numbers for Strict cells, the second takes text. The list is built on the
// first call and shared afterwards.
const std::vector<GridColumn<BackgroundData>>& Columns() {
  using R = BackgroundData;
  static const std::vector<GridColumn<R>> columns = {
      {"id", CellKind::Strict, [](R& r, int v) { r.backgroundId = v; }, {}, ""},
      {"order", CellKind::Strict, [](R& r, int v) { r.order = v; }, {}, ""},
      {"url",
       CellKind::Text,
       {},
       [](R& r, const std::string& v) { r.backgroundUrl = v; },
       "backgroundUrl"},
      {"condition_1",
       CellKind::Text,
       {},
       [](R& r, const std::string& v) { r.condition_1 = v; },
       "condition_1"},
      {"value_1", CellKind::Text, {}, [](R& r, const std::string& v) { r.value_1 = v; }, "value_1"},
      {"unlock", CellKind::Text, {}, [](R& r, const std::string& v) { r.unlock = v; }, "unlock"},
  };
  return columns;
}

}  // namespace

void BackgroundConfig::GetBackgroundConfig(std::optional<std::string> localUrl,
                                           std::string onlineUrl, Callback callback,
                                           rewards::TextSource& texts) {
  rewards::GetTable<std::vector<BackgroundData>>(
      localUrl, onlineUrl,
      [](const std::string& text, const std::string& source) {
        // The source name travels with the text, so it names the copy that was read.
        return GetBackgroundData(text, source);
      },
      std::move(callback), texts);
}

std::vector<BackgroundData> BackgroundConfig::GetBackgroundData(std::string_view csvText,
                                                                std::string_view sourceName) {
  return rewards::RecordsOf(ReadRows(csvText, sourceName));
}

std::vector<rewards::GridRow<BackgroundData>> BackgroundConfig::ReadRows(
    std::string_view csvText, std::string_view sourceName) {
  return rewards::ReadGridTable<BackgroundData>(csvText, sourceName, NormaliseHeader, Columns());
}

std::string BackgroundConfig::RemoveSpecialCharacters(std::string_view str) {
  return kit::KeepNameCharacters(str);
}
