/*
 * Turns pasted text into rows of cell strings for a job table, and cells back into tab-separated
 * text. ReadPastedRows cuts the text into lines, chooses one separator for the whole paste and
 * splits the first line to see whether it holds titles. The titles, or else the current column,
 * settle which table column each field goes to, and the lines after that are checked against this
 * layout. The first problem ends the reading with a message and `ok` still false; rows read before
 * it stay in the result, so `ok` must be looked at before the rows are used.
 */
#include "ui/cutting_list/JobPaste.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "model/Conversions.h"

namespace tresvane {

namespace {

// Blank lines between rows are kept, so that an index here plus one is the line number a message
// gives. Blank lines at the end, even of spaces or tabs, are dropped: "a\r\nb\n\n" gives "a" and
// "b".
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR and LF together are one line break; without this skip each such pair would add an empty
      // line and put the line numbers out.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(line));
      // A string that has been moved from holds an unspecified value, so it is emptied before the
      // next line is gathered.
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  while (!lines.empty() && Trimmed(lines.back(), " \t").empty()) lines.pop_back();
  return lines;
}

// A spreadsheet quotes a field that holds the separator or a quote, doubling its quotes.
std::vector<std::string> Fields(const std::string& line, char separator) {
  // Starting with one empty field keeps fields.back() valid from the first character, and makes an
  // empty line one empty field rather than none.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        // The field goes on after its closing quote until the separator: "ab"c is read as abc.
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"' && Trimmed(fields.back(), " ").empty()) {
      // A quote opens a quoted field only when nothing but spaces stands before it, and those
      // spaces are dropped. In 2" pipe the quote comes after the 2 and stays an ordinary
      // character.
      quoted = true;
      fields.back().clear();
    } else if (c == separator) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  for (std::string& field : fields) field = std::string(Trimmed(field, " \t"));
  return fields;
}

// Only the letters A to Z change, whatever the locale; other bytes, such as those of UTF-8
// letters, pass through as they are.
std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A title without its unit: "Length (mm)" and "Length [mm]" are "length".
std::string TitleWord(const std::string& title) {
  std::string t = Lowered(title);
  // A bracket at the very start is not taken for a unit, since cutting there would leave an empty
  // title.
  if (const std::size_t unit = t.find_first_of("(["); unit != std::string::npos && unit > 0) {
    t = std::string(Trimmed(t.substr(0, unit), " "));
  }
  std::replace(t.begin(), t.end(), '_', ' ');
  return t;
}

// The column a title names in the table, in the words sheets use; a stock row's quantity is its
// bars on hand.
std::optional<JobColumn> TitledColumn(const std::string& title, JobTable table) {
  const std::string t = TitleWord(title);
  // The whole title must equal one of the words: "part" is a name column, "part no" is not.
  auto any = [&t](std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&t](const char* w) { return t == w; });
  };
  if (any({"name", "part", "description", "item"})) return JobColumn::Name;
  if (any({"length", "l"})) return JobColumn::Length;
  if (any({"price", "cost"})) return JobColumn::Price;
  if (any({"on hand", "onhand", "stock", "in stock"})) return JobColumn::OnHand;
  if (any({"quantity", "qty", "pcs", "count"})) {
    return table == JobTable::Stock ? JobColumn::OnHand : JobColumn::Quantity;
  }
  return std::nullopt;
}

bool IsMaterialTitle(const std::string& title) { return TitleWord(title) == "material"; }

// A line of titles names a column and holds no number: "L" alone may be a part's name.
bool IsTitleLine(const std::vector<std::string>& fields) {
  // Titles of both tables count here, so a title line meant for the other table is still seen as
  // one. "Name, Price" pasted into the parts table is then refused by TitlesToColumns instead of
  // going in as a row.
  const bool titled = std::any_of(fields.begin(), fields.end(), [](const std::string& f) {
    return TitledColumn(f, JobTable::Stock) || TitledColumn(f, JobTable::Parts) ||
           IsMaterialTitle(f);
  });
  return titled && std::none_of(fields.begin(), fields.end(),
                                [](const std::string& f) { return CellNumber(f).has_value(); });
}

// The position of the column in the table, or -1 when the table has no such column, as with Price
// among the parts.
int IndexIn(JobTable table, JobColumn column) {
  const auto& columns = ColumnsOf(table);
  const auto it = std::find(columns.begin(), columns.end(), column);
  return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

// The columns of the titles; the place of a Material title in `material_field`.
bool TitlesToColumns(const std::vector<std::string>& titles, JobTable table, PastedRows& out,
                     std::optional<std::size_t>& material_field) {
  for (std::size_t f = 0; f < titles.size(); ++f) {
    const std::string& title = titles[f];
    if (IsMaterialTitle(title)) {
      if (material_field) {
        out.message = "line 1: the column \"" + title + "\" is given twice";
        return false;
      }
      material_field = f;
      continue;
    }
    const auto column = TitledColumn(title, table);
    const int index = column ? IndexIn(table, *column) : -1;
    if (index < 0) {
      out.message =
          "line 1: \"" + title + "\" is not a column of the " + TableTitle(table) + " table (" +
          (table == JobTable::Stock ? "Name, Length, Price, On hand" : "Name, Length, Quantity") +
          ")";
      return false;
    }
    // The comparison is by column, not by word, so "Qty" beside "Count" is a repeat as well.
    if (std::find(out.columns.begin(), out.columns.end(), index) != out.columns.end()) {
      out.message = "line 1: the column \"" + title + "\" is given twice";
      return false;
    }
    out.columns.push_back(index);
  }
  return true;
}

// A number field with a decimal comma. Between tabs the comma can only be the decimal point of
// the sheet's locale, and is read as one. Between commas a field that holds one was quoted, and
// "1089,5" may be 1089.5 to one sheet and two fields to another: refused for the whole paste, so
// that no row goes in with a value the sheet meant otherwise.
std::string DecimalCommaField(std::vector<std::string>& fields, const PastedRows& out,
                              JobTable table, bool tabs) {
  // A row may have fewer fields than there are columns, so both lengths bound the loop.
  for (std::size_t f = 0; f < fields.size() && f < out.columns.size(); ++f) {
    const JobColumn column = ColumnsOf(table)[static_cast<std::size_t>(out.columns[f])];
    if (column == JobColumn::Name || fields[f].find(',') == std::string::npos) continue;
    std::string point = fields[f];
    std::replace(point.begin(), point.end(), ',', '.');
    // Text that is no number even with points for its commas is left as it stands; this step does
    // not judge it.
    if (!CellNumber(point)) continue;
    if (tabs) {
      fields[f] = point;
      continue;
    }
    return std::string(ColumnTitle(column)) + " \"" + fields[f] + "\" has a decimal comma; write " +
           point;
  }
  return "";
}

}  // namespace

PastedRows ReadPastedRows(std::string_view text, JobTable table, int first_column) {
  PastedRows out;
  const std::vector<std::string> lines = Lines(text);
  if (lines.empty()) {
    out.message = "there is nothing to paste";
    return out;
  }
  // One tab on any line makes tabs the separator for all of them, so a comma in a tabbed paste
  // stays inside its field.
  const bool tabs = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find('\t') != std::string::npos;
  });
  const char separator = tabs ? '\t' : ',';
  std::size_t first_line = 0;
  const std::vector<std::string> first = Fields(lines[0], separator);
  const int width = static_cast<int>(ColumnsOf(table).size());
  std::optional<std::size_t> material_field;
  if (IsTitleLine(first)) {
    if (!TitlesToColumns(first, table, out, material_field)) return out;
    first_line = 1;
  } else {
    // With the current column 2 in a table of 4, the fields go to columns 2 and 3. At or past the
    // width no column is left, and the first line is refused as too long.
    for (int c = first_column; c < width; ++c) out.columns.push_back(c);
  }
  for (std::size_t i = first_line; i < lines.size(); ++i) {
    std::vector<std::string> fields = Fields(lines[i], separator);
    // Empty fields beyond the room are dropped before the count is checked, since trailing
    // separators carry no data. Those within the room are kept.
    const std::size_t room = out.columns.size() + (material_field ? 1 : 0);
    while (fields.size() > room && fields.back().empty()) fields.pop_back();
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    if (fields.size() > room) {
      out.message = where + std::to_string(fields.size()) + " fields where the " +
                    (first_line == 1 ? "title line has " : "table has room for ") +
                    std::to_string(room) + (separator == ',' ? " (a decimal comma?)" : "");
      return out;
    }
    if (material_field) {
      std::string material =
          *material_field < fields.size() ? fields[*material_field] : std::string();
      if (material.empty()) {
        out.message = where + "the row names no material";
        return out;
      }
      // From here field f belongs to out.columns[f], which DecimalCommaField relies on, so the
      // material must be taken out before it is called.
      fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(*material_field));
      // Each row that gets this far adds its material here and its fields below, unless the comma
      // check ends the paste, so in an accepted paste materials[i] belongs to rows[i].
      out.materials.push_back(std::move(material));
    }
    if (std::string comma = DecimalCommaField(fields, out, table, tabs); !comma.empty()) {
      out.message = where + comma;
      return out;
    }
    out.rows.push_back(std::move(fields));
  }
  // Reached with no rows too, when the paste is a title line alone.
  out.ok = true;
  return out;
}

// Every row, the last included, ends in a line feed; Lines reads that last one back without adding
// an empty row.
std::string CopiedText(const std::vector<std::vector<std::string>>& cells) {
  std::string text;
  for (const auto& row : cells) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += '\t';
      text += row[c];
    }
    text += '\n';
  }
  return text;
}

}  // namespace tresvane
