// What the five table readers share: the two ways a table's text is obtained (the fresh copy,
// then the local one, through the TextSource they are handed), the grid-table reading with named
// columns, and the line-table reading with fixed positions.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "rewards/CSVReader.h"

namespace rewards {

// A record read from a grid table, with the names of its text fields that no cell filled (an
// absent cell, or no such column in the file); the record holds an empty text there.
template <typename R>
struct GridRow {
  R record;
  std::vector<std::string> absent;
};

enum class CellKind { Strict, Lenient, Text };

template <typename R>
struct GridColumn {
  std::string name;  // as the header reads after normalisation
  CellKind kind = CellKind::Text;
  std::function<void(R&, int)> setNumber;
  std::function<void(R&, const std::string&)> setText;
  std::string field;  // the record's field a text column fills (for the absent list)
};

// Reads a grid table: the header line names the columns (normalised by `normalise`), every
// later line is one record. A cell that a strict parse cannot read leaves that line out with
// one error line naming the file, the data line (from 1) and the column; the other lines are
// kept in file order. A text with no line of two or more characters gives no records and an
// error line.
template <typename R>
std::vector<GridRow<R>> ReadGridTable(std::string_view csvText, std::string_view sourceName,
                                      std::string (*normalise)(std::string_view),
                                      const std::vector<GridColumn<R>>& columns) {
  kit::CsvGrid grid = kit::CSVReader::SplitCsvGrid(csvText);
  const int lastRow = grid.LastRowIndex();
  if (lastRow < 1) {
    engine::Log::Error(std::string(sourceName) + ": no header line, nothing to read");
    return {};
  }
  std::vector<std::optional<GridRow<R>>> rows(static_cast<size_t>(lastRow - 1));
  std::vector<bool> failed(rows.size(), false);
  for (int column = 0; column < grid.LastColumnIndex(); ++column) {
    const std::string* header = grid.At(column, 0);
    if (!header) continue;  // a header shorter than the widest line names nothing there
    std::string name = normalise(*header);
    const GridColumn<R>* wanted = nullptr;
    for (const auto& c : columns) {
      if (c.name == name) wanted = &c;
    }
    if (!wanted) continue;
    for (int r = 1; r < lastRow; ++r) {
      auto& row = rows[static_cast<size_t>(r - 1)];
      if (!row) {
        // Every text field starts absent, as it stays when its column is not in the file.
        row.emplace();
        for (const auto& c : columns) {
          if (c.kind == CellKind::Text &&
              std::find(row->absent.begin(), row->absent.end(), c.field) == row->absent.end()) {
            row->absent.push_back(c.field);
          }
        }
      }
      const std::string* cell = grid.At(column, r);
      if (wanted->kind == CellKind::Text) {
        std::erase(row->absent, wanted->field);
        if (cell) {
          wanted->setText(row->record, *cell);
        } else {
          wanted->setText(row->record, std::string());
          row->absent.push_back(wanted->field);
        }
        continue;
      }
      std::optional<int32_t> value = cell ? kit::ParseStrictInt(*cell) : std::nullopt;
      if (!value && wanted->kind == CellKind::Strict) {
        if (!failed[static_cast<size_t>(r - 1)]) {
          engine::Log::Error(std::string(sourceName) + ": line " + std::to_string(r) + ", column " +
                             name + ": " +
                             (cell ? "not a whole number: \"" + *cell + "\"" : "missing") +
                             "; the line is left out");
        }
        failed[static_cast<size_t>(r - 1)] = true;
        continue;
      }
      wanted->setNumber(row->record, value.value_or(0));
    }
  }
  std::vector<GridRow<R>> out;
  out.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] && !failed[i]) out.push_back(std::move(*rows[i]));
  }
  return out;
}

template <typename R>
std::vector<R> RecordsOf(std::vector<GridRow<R>> rows) {
  std::vector<R> out;
  out.reserve(rows.size());
  for (auto& row : rows) out.push_back(std::move(row.record));
  return out;
}

// Reads a line table: header line, then one record per non-empty line, fields by position
// (trimmed; numbers parsed leniently). Fewer than three pieces, or any line with fewer fields
// than the table has positions, gives none (the whole table), the latter with
// "Shit!Parse error! ..." at error level.
template <typename R>
std::optional<std::vector<R>> ReadLineTable(
    std::string_view csvText, size_t positions,
    const std::function<void(R&, const std::vector<std::string_view>&)>& fill) {
  std::string text(csvText);
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
  std::vector<std::string_view> pieces;
  std::string_view rest(text);
  for (;;) {
    size_t at = rest.find('\n');
    if (at == std::string_view::npos) break;
    pieces.push_back(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
  pieces.push_back(rest);
  if (pieces.size() < 3) return std::nullopt;
  std::vector<R> out;
  for (size_t i = 1; i < pieces.size(); ++i) {
    if (pieces[i].empty()) continue;
    std::vector<std::string_view> fields;
    std::string_view line = pieces[i];
    for (;;) {
      size_t comma = line.find(',');
      fields.push_back(kit::TrimWhiteSpace(line.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      line.remove_prefix(comma + 1);
    }
    if (fields.size() < positions) {
      engine::Log::Error("Shit!Parse error! line " + std::to_string(i + 1) + " has " +
                         std::to_string(fields.size()) + " fields, " + std::to_string(positions) +
                         " needed");
      return std::nullopt;
    }
    R record{};
    fill(record, fields);
    out.push_back(std::move(record));
  }
  return out;
}

// Where a table's text comes from: in the game the remote text loader (kit::FileLoader,
// handed in by the session), in tests a fake. Each call answers once, with the text or an
// error line; the source outlives every call it answers.
class TextSource {
 public:
  using Answer = std::function<void(const std::string&)>;
  // The fresh copy: always downloads a remote address.
  virtual void GetNewConfig(const std::string& url, Answer onText, Answer onError) = 0;
  // The local copy: the download cache, the packaged folder or a file.
  virtual void GetConfigData(const std::string& url, Answer onText, Answer onError) = 0;

 protected:
  ~TextSource() = default;
};

// The configuration getter's flow: the fresh copy (onlineUrl) first; when that fails the local
// copy (localUrl); when that fails too the error is logged and callback never comes. With
// localUrl absent nothing is read.
template <typename List>
void GetTable(const std::optional<std::string>& localUrl, const std::string& onlineUrl,
              std::function<List(const std::string& text, const std::string& source)> read,
              std::function<void(List)> callback, TextSource& texts) {
  if (!localUrl) return;
  std::string local = *localUrl;
  TextSource* source = &texts;
  texts.GetNewConfig(
      onlineUrl,
      [read, callback, onlineUrl](const std::string& text) {
        List list = read(text, onlineUrl);
        if (callback) callback(std::move(list));
      },
      [read, callback, local, source](const std::string&) {
        source->GetConfigData(
            local,
            [read, callback, local](const std::string& text) {
              List list = read(text, local);
              if (callback) callback(std::move(list));
            },
            [](const std::string& message) { engine::Log::Error(message); });
      });
}

}  // namespace rewards
