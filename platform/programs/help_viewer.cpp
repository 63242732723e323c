#include "programs/help_viewer.h"

#include <cctype>

#include "kernel/text.h"
#include "programs/html_text.h"

namespace programs {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the attribute name= or id= in a tag's text (without its angle brackets);
// nullopt when it has neither.
std::optional<std::string_view> AnchorName(std::string_view tag) {
  for (size_t i = 1; i < tag.size(); ++i) {
    if (!IsBlank(tag[i - 1])) continue;
    size_t length = 0;
    std::string_view rest = tag.substr(i);
    auto lower_starts = [&](std::string_view word) {
      if (rest.size() < word.size()) return false;
      for (size_t k = 0; k < word.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(rest[k])) != word[k]) return false;
      return true;
    };
    if (lower_starts("name=")) length = 5;
    if (lower_starts("id=")) length = 3;
    if (!length) continue;
    rest = rest.substr(length);
    if (!rest.empty() && (rest[0] == '"' || rest[0] == '\'')) {
      size_t close = rest.find(rest[0], 1);
      if (close == std::string_view::npos) return std::nullopt;
      return rest.substr(1, close - 1);
    }
    size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end]) && rest[end] != '/') ++end;
    return rest.substr(0, end);
  }
  return std::nullopt;
}

struct Tag {
  size_t begin = 0, end = 0;  // '<' and one past '>'
  std::optional<std::string_view> anchor;
};

std::optional<Tag> NextTag(std::string_view html, size_t from) {
  size_t begin = html.find('<', from);
  if (begin == std::string_view::npos) return std::nullopt;
  size_t close = html.find('>', begin);
  if (close == std::string_view::npos) return std::nullopt;
  return Tag{begin, close + 1, AnchorName(html.substr(begin + 1, close - begin - 1))};
}

}  // namespace

std::optional<std::u16string> HelpTopicText(std::string_view html, std::string_view topic) {
  std::optional<size_t> start;
  for (std::optional<Tag> tag = NextTag(html, 0); tag; tag = NextTag(html, tag->end)) {
    if (!tag->anchor) continue;
    if (start && *tag->anchor != topic) return TextOfHtml(html.substr(*start, tag->begin - *start));
    if (!start && *tag->anchor == topic) start = tag->begin;
  }
  if (!start) return std::nullopt;
  return TextOfHtml(html.substr(*start));
}

std::u16string HelpViewerText(const std::u16string& command_line, const DocumentReader& read) {
  std::u16string address = command_line;
  if (kernel::EqualsNoCase(std::u16string_view(address).substr(0, 5), u"file:"))
    address = address.substr(5);
  size_t hash = address.find(u'#');
  std::u16string page = address.substr(0, hash);
  std::u16string topic = hash == std::u16string::npos ? u"" : address.substr(hash + 1);
  std::u16string path = page.starts_with(u'\\') ? page : u"\\Windows\\" + page;
  std::optional<std::string> html = page.empty() ? std::nullopt : read(path);
  if (!html) return u"The help file " + path + u" was not found.";
  if (topic.empty()) return TextOfHtml(*html);
  std::optional<std::u16string> text = HelpTopicText(*html, kernel::Utf8(topic));
  if (!text) return u"The topic " + topic + u" was not found in " + page + u".";
  return *text;
}

}  // namespace programs
