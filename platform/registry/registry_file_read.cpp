// Reading the registry file.
#include <algorithm>
#include <optional>
#include <vector>

#include "kernel/text.h"
#include "registry/registry_file.h"

namespace reg {

namespace {

bool IsBlankAtEnd(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && IsBlankAtEnd(s.back())) s.remove_suffix(1);
  return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i] >= 'A' && s[i] <= 'Z' ? s[i] + 32 : s[i];
    if (a != prefix[i]) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads 1 to max_digits hex digits as the whole of s.
std::optional<uint32_t> ParseHexNumber(std::string_view s, size_t max_digits) {
  if (s.empty() || s.size() > max_digits) return std::nullopt;
  uint32_t n = 0;
  for (char c : s) {
    int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    n = n * 16 + static_cast<uint32_t>(d);
  }
  return n;
}

// Appends UTF-8 text as UTF-16. The registry's names and texts are nearly always ASCII, which is
// widened in one pass; anything else goes through the full conversion.
void AppendUtf16(std::u16string& out, std::string_view utf8) {
  size_t start = out.size();
  out.resize(start + utf8.size());
  unsigned char high = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    high |= c;
    out[start + i] = c;
  }
  if (high < 0x80) return;
  out.resize(start);
  out += kernel::Utf16(utf8);
}

std::u16string Utf16Of(std::string_view utf8) {
  std::u16string out;
  AppendUtf16(out, utf8);
  return out;
}

// Reads a quoted text at the start of s (s[0] is the opening quote) into out; advances s past it.
// An escape is ASCII, so the runs between escapes are whole UTF-8 and are converted run by run.
// False when it cannot be read.
bool ParseQuoted(std::string_view& s, std::u16string& out) {
  out.clear();
  for (size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      s.remove_prefix(i + 1);
      return true;
    }
    if (c != '\\') {
      // The run up to the next quote or escape is taken at once.
      size_t end = std::min(s.find('"', i), s.size());
      end = std::min(s.substr(0, end).find('\\', i), end);
      AppendUtf16(out, s.substr(i, end - i));
      i = end - 1;
      continue;
    }
    if (++i >= s.size()) return false;
    char e = s[i];
    if (e == '\\' || e == '"') {
      out += static_cast<char16_t>(e);
    } else if (e == 'u' && i + 4 < s.size()) {
      std::optional<uint32_t> unit = ParseHexNumber(s.substr(i + 1, 4), 4);
      if (!unit || s.substr(i + 1, 4).size() != 4) return false;
      out += static_cast<char16_t>(*unit);
      i += 4;
    } else {
      return false;
    }
  }
  return false;  // no closing quote
}

std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view s) {
  std::vector<uint8_t> bytes;
  s = Trim(s);
  if (s.empty()) return bytes;
  while (true) {
    size_t comma = s.find(',');
    std::optional<uint32_t> byte = ParseHexNumber(Trim(s.substr(0, comma)), 2);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(*byte));
    if (comma == std::string_view::npos) return bytes;
    s.remove_prefix(comma + 1);
  }
}

// The data of a value line (after '='): nullopt when unreadable; a null type means deletion.
struct ParsedData {
  bool remove = false;
  DWORD type = REG_NONE;
  std::vector<uint8_t> bytes;
};

// text: room for a quoted text on its way to bytes, kept from one line to the next.
std::optional<ParsedData> ParseData(std::string_view s, std::u16string& text) {
  ParsedData data;
  if (s == "-") {
    data.remove = true;
    return data;
  }
  if (!s.empty() && s.front() == '"') {
    if (!ParseQuoted(s, text) || !Trim(s).empty()) return std::nullopt;
    data.type = REG_SZ;
    data.bytes = TextBytes(text);
    return data;
  }
  if (StartsWithNoCase(s, "dword:")) {
    std::optional<uint32_t> n = ParseHexNumber(s.substr(6), 8);
    if (!n) return std::nullopt;
    data.type = REG_DWORD;
    data.bytes = {static_cast<uint8_t>(*n), static_cast<uint8_t>(*n >> 8),
                  static_cast<uint8_t>(*n >> 16), static_cast<uint8_t>(*n >> 24)};
    return data;
  }
  if (StartsWithNoCase(s, "hex:")) {
    data.type = REG_BINARY;
    s.remove_prefix(4);
  } else if (StartsWithNoCase(s, "hex(")) {
    size_t close = s.find("):");
    if (close == std::string_view::npos) return std::nullopt;
    std::optional<uint32_t> type = ParseHexNumber(s.substr(4, close - 4), 8);
    if (!type) return std::nullopt;
    data.type = *type;
    s.remove_prefix(close + 2);
  } else {
    return std::nullopt;
  }
  std::optional<std::vector<uint8_t>> bytes = ParseHexBytes(s);
  if (!bytes) return std::nullopt;
  data.bytes = std::move(*bytes);
  return data;
}

}  // namespace

// Turns the file's lines into keys and values. Not in the file's unnamed namespace: the parser's
// state, declared in the header, holds one.
class RegistryLineReader {
 public:
  explicit RegistryLineReader(KeyTree& tree) : tree_(tree) {}

  // One logical line (continuations joined); false when it could not be read.
  bool Apply(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == ';' || line == kRegistryFileHeader ||
        line == "Windows Registry Editor Version 5.00")
      return true;
    if (line.front() == '[') return ApplySection(line);
    if (line.front() == '@' || line.front() == '"') return ApplyValue(line);
    return false;
  }

 private:
  bool ApplySection(std::string_view line) {
    current_ = nullptr;
    if (line.back() != ']') return false;
    std::string_view inner = line.substr(1, line.size() - 2);
    bool remove = !inner.empty() && inner.front() == '-';
    if (remove) inner.remove_prefix(1);
    size_t last = inner.rfind('\\');
    bool has_leaf = !remove && last != std::string_view::npos && last + 1 < inner.size();
    Key* created;
    if (has_leaf && parent_ && inner.substr(0, last) == parent_text_) {
      current_ = tree_.FindOrCreatePath(*parent_, Utf16Of(inner.substr(last + 1)), &created);
      return current_ != nullptr;
    }
    std::u16string path = Utf16Of(inner);
    size_t slash = path.find(u'\\');
    Key* root = tree_.RootNamed(std::u16string_view(path).substr(0, slash));
    if (!root) return false;
    std::u16string_view sub_path =
        slash == std::u16string::npos ? u"" : std::u16string_view(path).substr(slash);
    if (remove) {
      parent_ = nullptr;  // it may be the key deleted, or below it
      if (!IsValidKeyPath(sub_path)) return false;
      Key* key = tree_.FindPath(*root, sub_path);
      if (key == root) return false;  // a root cannot be deleted
      if (key) tree_.Detach(*key);
      return true;
    }
    current_ = tree_.FindOrCreatePath(*root, sub_path, &created);  // null: a name not valid
    if (current_ && has_leaf) {
      parent_text_.assign(inner.substr(0, last));
      parent_ = current_->parent;
    }
    return current_ != nullptr;
  }

  bool ApplyValue(std::string_view line) {
    std::u16string name;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else {
      if (!ParseQuoted(line, name)) return false;
    }
    line = Trim(line);
    if (line.empty() || line.front() != '=') return false;
    std::optional<ParsedData> data = ParseData(Trim(line.substr(1)), text_);
    if (!data || !current_) return false;
    if (data->remove)
      current_->values.Remove(name);
    else
      current_->values.Set(name, data->type, std::move(data->bytes));
    return true;
  }

  KeyTree& tree_;
  Key* current_ = nullptr;
  std::u16string text_;  // a value's text, its room kept for the next
  // The parent of the last section's key, and the text of its path, root included: sections
  // follow one another mostly under one parent, whose path is then neither converted nor
  // checked nor walked again. Forgotten when a section deletes a key.
  Key* parent_ = nullptr;
  std::string parent_text_;
};

namespace {

// A value line whose hex data goes on in the next line ends in a backslash.
bool Continues(std::string_view line) {
  line = Trim(line);
  return !line.empty() && line.back() == '\\' && line.front() != '[' &&
         line.find('=') != std::string_view::npos && line.find("hex") != std::string_view::npos;
}

}  // namespace

struct RegistryFileParser::Lines {
  explicit Lines(KeyTree& tree) : reader(tree) {}
  RegistryLineReader reader;
};

RegistryFileParser::RegistryFileParser(KeyTree& tree) : lines_(std::make_unique<Lines>(tree)) {}
RegistryFileParser::~RegistryFileParser() = default;

void RegistryFileParser::Feed(std::string_view bytes) {
  FeedText(decoder_.Decode(bytes));
}

void RegistryFileParser::FeedText(std::string_view text) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      unfinished_.append(text);
      return;
    }
    if (unfinished_.empty()) {
      PhysicalLine(text.substr(0, end));
    } else {
      unfinished_.append(text.substr(0, end));
      PhysicalLine(unfinished_);
      unfinished_.clear();
    }
    text.remove_prefix(end + 1);
  }
}

// A value line whose hex data goes on in the next line is joined with it; a logical line is
// applied once the next line shows it has ended, so that the last one can be told apart.
void RegistryFileParser::PhysicalLine(std::string_view line) {
  if (Trim(line) == kJournalMarker) result_.journal = true;
  if (continuing_) {
    // The joined line grows in place: copying it for every piece would make a long value (the
    // desktop's editor writes 25 bytes a line) cost the square of its length.
    while (!logical_.empty() && IsBlankAtEnd(logical_.back())) logical_.pop_back();
    logical_.pop_back();  // the backslash
    logical_ += Trim(line);
    // Its start, which made it a value line with hex data, is as before: only its end can stop it.
    std::string_view joined = Trim(logical_);
    continuing_ = !joined.empty() && joined.back() == '\\';
    return;
  }
  ApplyLogical();
  logical_.assign(line);
  pending_ = true;
  continuing_ = Continues(logical_);
}

void RegistryFileParser::ApplyLogical() {
  if (pending_) Take(logical_);
  pending_ = false;
}

void RegistryFileParser::Take(std::string_view line) {
  if (!result_.journal) return ApplyLine(line);
  std::string_view trimmed = Trim(line);
  if (trimmed == kGroupBegin) {
    if (group_) ++result_.torn_groups;  // begun again: the one before was never committed
    group_.emplace();
  } else if (trimmed == kGroupCommit) {
    if (group_)
      for (const std::string& held : *group_) ApplyLine(held);
    group_.reset();
  } else if (group_) {
    group_->emplace_back(line);
  } else {
    ApplyLine(line);
  }
}

void RegistryFileParser::ApplyLine(std::string_view line) {
  if (!lines_->reader.Apply(line)) ++result_.lines_skipped;
}

ParseResult RegistryFileParser::Finish() {
  FeedText(decoder_.Finish());
  result_.encoding = decoder_.encoding();
  if (decoder_.odd_last_byte()) ++result_.lines_skipped;
  result_.complete = unfinished_.empty();
  if (!result_.complete) {
    PhysicalLine(unfinished_);
    unfinished_.clear();
    // A journal's unfinished last line is a change cut off by a crash: none of it counts.
    if (result_.journal) {
      result_.torn_change = true;
      pending_ = false;
    }
  }
  ApplyLogical();
  if (group_) ++result_.torn_groups;
  group_.reset();
  return result_;
}

ParseResult ParseRegistryFile(std::string_view bytes, KeyTree& tree) {
  RegistryFileParser parser(tree);
  parser.Feed(bytes);
  return parser.Finish();
}

}  // namespace reg
