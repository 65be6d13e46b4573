#include "files/JsonReading.h"

#include <algorithm>
#include <new>
#include <set>
#include <utility>
#include <vector>

#include "files/MessageExcerpt.h"

namespace tresvane {

namespace {

using Json = nlohmann::ordered_json;

// "UTF-16" or "UTF-32" when the text starts as those do (with or without a byte-order mark: a
// JSON text starts with an ASCII character, so its zero bytes tell); empty otherwise.
std::string_view WideEncoding(std::string_view text) {
  const auto zero = [&](std::size_t i) { return i < text.size() && text[i] == '\0'; };
  const auto starts = [&](std::string_view prefix) { return text.starts_with(prefix); };
  using namespace std::string_view_literals;
  if (starts("\xFF\xFE\0\0"sv) || starts("\0\0\xFE\xFF"sv)) return "UTF-32";
  if (starts("\xFF\xFE"sv) || starts("\xFE\xFF"sv)) return "UTF-16";
  if (text.size() >= 4 && ((zero(0) && zero(1) && zero(2)) || (zero(1) && zero(2) && zero(3)))) {
    return "UTF-32";
  }
  if (text.size() >= 2 && (zero(0) || zero(1))) return "UTF-16";
  return "";
}

// "line 3, column 7" of the byte at `offset`, both counted from 1 as the parser counts them.
std::string PlaceOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const std::size_t line_start =
      before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - line_start + 1);
}

// What the parser says it expected, after the bytes it read last.
constexpr std::string_view ExpectedTokens[] = {"'[', '{', or a literal",
                                               "string literal",
                                               "number literal",
                                               "true literal",
                                               "false literal",
                                               "null literal",
                                               "'['",
                                               "'{'",
                                               "']'",
                                               "'}'",
                                               "':'",
                                               "','",
                                               "end of input",
                                               "unknown token"};

// The parser's own words without its code and without the bytes it read last, which may be
// anything (its words "; expected" too): "line 3, column 7: syntax error while parsing object -
// unexpected '}'".
std::string ParseErrorText(const std::string& what) {
  std::string text = what;
  constexpr std::string_view At = "parse error at ";
  if (const auto at = text.find(At); at != std::string::npos) text.erase(0, at + At.size());
  const auto last = text.find("; last read:");
  if (last == std::string::npos) return text;
  std::string expected;
  for (const std::string_view token : ExpectedTokens) {
    const std::string tail = "; expected " + std::string(token);
    if (text.ends_with(tail)) {
      expected = tail;
      break;
    }
  }
  return text.substr(0, last) + expected;
}

std::string Member(const std::string& where, const std::string& key) {
  return where.empty() ? key : where + "." + key;
}

// Builds the document from the parser's events, refusing a container too deep before it is
// built and a key given twice (the document would keep only the last).
class BoundedBuilder {
 public:
  BoundedBuilder(std::string_view text, const JsonBounds& bounds)
      : text_(text),
        max_depth_(static_cast<std::size_t>(bounds.depth)),
        max_items_(bounds.items),
        format_name_(bounds.format_name) {}

  bool null() { return Add(Json(nullptr)) != nullptr; }
  bool boolean(bool value) { return Add(Json(value)) != nullptr; }
  bool number_integer(Json::number_integer_t value) { return Add(Json(value)) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)) != nullptr; }
  bool number_float(Json::number_float_t value, const Json::string_t& /*text*/) {
    return Add(Json(value)) != nullptr;
  }
  bool string(Json::string_t& value) { return Add(Json(std::move(value))) != nullptr; }
  bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))) != nullptr; }
  bool start_object(std::size_t /*elements*/) { return Open(Json::object(), true); }
  bool start_array(std::size_t /*elements*/) { return Open(Json::array(), false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& key) {
    Container& object = open_.back();
    if (!object.keys.insert(key).second) {
      return Refuse(object.path, "key '" + Excerpt(key) + "' given twice");
    }
    object.key = std::move(key);
    return true;
  }

  bool parse_error(std::size_t position, const std::string& last_token,
                   const nlohmann::detail::exception& error) {
    if (error.id == 406) {  // a number beyond a double
      const std::size_t start = position >= last_token.size() ? position - last_token.size() : 0;
      message_ = PlaceOf(text_, start) + ": number " + Excerpt(last_token) + " is out of range";
    } else {
      message_ = ParseErrorText(error.what());
    }
    return false;
  }

  const std::string& Message() const { return message_; }
  Json& Document() { return document_; }

 private:
  struct Container {
    Json* value = nullptr;
    bool object = false;
    std::set<std::string> keys;  // of an object, so far
    std::string key;             // of an object: the key of the value being read
    std::size_t index = 0;       // of a list: the index of the next value
    std::string path;            // "parts[2]", as the messages name it
  };

  bool Refuse(const std::string& where, const std::string& what) {
    message_ = where.empty() ? what : where + ": " + what;
    return false;
  }

  // The place of the value that starts now.
  std::string NextPath() const {
    if (open_.empty()) return "";
    const Container& parent = open_.back();
    // A key is quoted as a message quotes any text of the file: only its start, so that a path
    // through keys of any length stays a short line.
    if (parent.object) return Member(parent.path, Excerpt(parent.key));
    return parent.path + "[" + std::to_string(parent.index) + "]";
  }

  // Puts the value where the document stands; the place it now has.
  Json* Add(Json value) {
    if (open_.empty()) {
      document_ = std::move(value);
      return &document_;
    }
    Container& parent = open_.back();
    if (parent.object) {
      // The keys were checked to be new, so the object's own look-up (a linear search in an
      // ordered object) is not needed: appending keeps reading linear in the keys.
      auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(
          parent.value->get_ref<Json::object_t&>());
      members.emplace_back(parent.key, std::move(value));
      return &members.back().second;
    }
    if (parent.index >= max_items_) {
      Refuse(parent.path, "more than " + std::to_string(max_items_) + " items, more than " +
                              std::string(format_name_) + " holds");
      return nullptr;
    }
    ++parent.index;
    Json::array_t& items = parent.value->get_ref<Json::array_t&>();
    items.push_back(std::move(value));
    return &items.back();
  }

  bool Open(Json empty, bool object) {
    std::string path = NextPath();
    if (open_.size() >= max_depth_) {
      return Refuse(path, "nested deeper than " + std::string(format_name_) + " can be");
    }
    Json* value = Add(std::move(empty));
    if (value == nullptr) return false;
    open_.push_back({value, object, {}, {}, 0, std::move(path)});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  std::string_view text_;
  std::size_t max_depth_;
  std::size_t max_items_;
  std::string_view format_name_;
  std::vector<Container> open_;
  Json document_;
  std::string message_;
};

}  // namespace

JsonReading ReadJsonDocument(std::string_view text, const JsonBounds& bounds) {
  JsonReading reading;
  if (const std::string_view wide = WideEncoding(text); !wide.empty()) {
    reading.message = "line 1, column 1: " + std::string(wide) + " text; save it as UTF-8";
    return reading;
  }
  try {
    BoundedBuilder builder(text, bounds);
    if (Json::sax_parse(text, &builder)) {
      reading.ok = true;
      reading.document = std::move(builder.Document());
    } else {
      reading.message = builder.Message();
    }
  } catch (const std::bad_alloc&) {
    reading.message = "too large to read";
  } catch (const std::exception& error) {
    reading.message = ParseErrorText(error.what());
  }
  return reading;
}

}  // namespace tresvane
