/*
 * Turns help pages into plain text. Tags are scanned in order, and a tag becomes an anchor when it
 * has a name= or id= attribute; a topic's text runs from its first anchor to the next anchor of
 * another name and passes through TextOfHtml. HelpViewerText splits a command line into a file
 * under \Windows and a topic, reading the file through the reader it is given. The contents come
 * from the .htm files found directly in \Windows, sorted by name ignoring case and titled by each
 * page's <title>. ReadDeviceFile returns a whole file of at most 4 MiB.
 */
#include "programs/help_viewer.h"

#include <algorithm>
#include <cctype>

#include "kernel/text.h"
#include "programs/html_text.h"
#include <windows.h>

namespace programs {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the attribute name= or id= in a tag's text (without its angle brackets);
// nullopt when it has neither.
std::optional<std::string_view> AnchorName(std::string_view tag) {
  // An attribute counts only after a blank, so "a name=x" matches at index 2, while "aname=x" and
  // "data-id=x" never do.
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
    // A quoted value runs to the same quote; an unclosed quote gives nullopt for the whole tag,
    // and no later attribute is tried.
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
  // A '<' with no later '>' ends the scan; a '>' inside an attribute value ends the tag there.
  return Tag{begin, close + 1, AnchorName(html.substr(begin + 1, close - begin - 1))};
}

// Where the first tag named `name` (<name> or <name ...>) begins, ignoring case; npos for none.
size_t FindHtmlTag(std::string_view html, std::string_view name, size_t from = 0) {
  for (size_t at = html.find('<', from); at != std::string_view::npos;
       at = html.find('<', at + 1)) {
    std::string_view rest = html.substr(at + 1);
    // Each later '<' leaves a shorter rest, so once it cannot hold the name plus one character, no
    // match is left.
    if (rest.size() <= name.size()) return std::string_view::npos;
    bool named = true;
    for (size_t k = 0; k < name.size() && named; ++k)
      named = std::tolower(static_cast<unsigned char>(rest[k])) == name[k];
    char after = rest[name.size()];
    // "<titles>" is not the tag "title"; "<title lang=x>" is.
    if (named && (after == '>' || IsBlank(after))) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<std::u16string> HelpTopicText(std::string_view html, std::string_view topic) {
  std::optional<size_t> start;
  for (std::optional<Tag> tag = NextTag(html, 0); tag; tag = NextTag(html, tag->end)) {
    if (!tag->anchor) continue;
    // Only an anchor of another name ends the topic, so a repeat of the topic's own anchor is
    // passed over. With anchors a, b and c, topic b runs from b's '<' to c's '<', its own tag
    // included.
    if (start && *tag->anchor != topic) return TextOfHtml(html.substr(*start, tag->begin - *start));
    // The first anchor with the topic's name starts it; later ones are passed over.
    if (!start && *tag->anchor == topic) start = tag->begin;
  }
  if (!start) return std::nullopt;
  return TextOfHtml(html.substr(*start));
}

std::u16string HelpViewerText(const std::u16string& command_line, const DocumentReader& read) {
  std::u16string address = command_line;
  // The "file:" prefix is matched ignoring case and removed; a shorter line compares only what it
  // has.
  if (kernel::EqualsNoCase(std::u16string_view(address).substr(0, 5), u"file:"))
    address = address.substr(5);
  size_t hash = address.find(u'#');
  std::u16string page = address.substr(0, hash);
  std::u16string topic = hash == std::u16string::npos ? u"" : address.substr(hash + 1);
  // "file:setup.htm#wifi" gives page "setup.htm", topic "wifi" and path "\Windows\setup.htm"; a
  // page starting with '\' is used as given.
  std::u16string path = page.starts_with(u'\\') ? page : u"\\Windows\\" + page;
  // An empty page such as "#wifi" reports not found without calling the reader.
  std::optional<std::string> html = page.empty() ? std::nullopt : read(path);
  if (!html) return u"The help file " + path + u" was not found.";
  if (topic.empty()) return TextOfHtml(*html);
  std::optional<std::u16string> text = HelpTopicText(*html, kernel::Utf8(topic));
  if (!text) return u"The topic " + topic + u" was not found in " + page + u".";
  return *text;
}

bool AsksForContents(const std::u16string& command_line) {
  return command_line.find_first_not_of(u" \t") == std::u16string::npos;
}

std::u16string HelpPageTitle(std::string_view html, const std::u16string& file_name) {
  size_t open = FindHtmlTag(html, "title");
  // The title's text runs from the '>' closing the opening tag to "</title"; when either is
  // missing, or the text is empty, the file name is used.
  size_t text = open == std::string_view::npos ? open : html.find('>', open);
  size_t close = text == std::string_view::npos ? text : FindHtmlTag(html, "/title", text);
  if (close == std::string_view::npos) return file_name;
  std::u16string title = TextOfHtml(html.substr(text + 1, close - text - 1));
  return title.empty() ? file_name : title;
}

// --- The contents ----------------------------------------------------------------------------
namespace {

// A help page is text: a file larger than this is no page.
constexpr DWORD kLargestHelpPage = 4 * 1024 * 1024;

char16_t LowerAsciiOfName(char16_t c) {
  // Only ASCII characters are lowered; all others compare unchanged.
  return c < 0x80 ? static_cast<char16_t>(std::tolower(static_cast<int>(c))) : c;
}

bool NameEndsWithNoCase(const std::u16string& text, std::u16string_view ending) {
  if (text.size() < ending.size()) return false;
  return std::equal(
      ending.begin(), ending.end(), text.end() - static_cast<ptrdiff_t>(ending.size()),
      [](char16_t a, char16_t b) { return LowerAsciiOfName(a) == LowerAsciiOfName(b); });
}

bool NameBeforeNoCase(const std::u16string& a, const std::u16string& b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](char16_t x, char16_t y) { return LowerAsciiOfName(x) < LowerAsciiOfName(y); });
}

// The .htm files directly in \Windows, ordered by name whatever their case.
std::vector<std::u16string> HelpFileNames() {
  std::vector<std::u16string> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(u"\\Windows\\*.htm", &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::u16string name = found.cFileName;
    // The pattern's match is the file system's; only pages ending in .htm itself are listed.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && NameEndsWithNoCase(name, u".htm"))
      names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // Sorting ignores ASCII case: "Alpha.htm" comes before "beta.htm".
  std::sort(names.begin(), names.end(), NameBeforeNoCase);
  return names;
}

}  // namespace

std::vector<HelpPage> HelpContents(const DocumentReader& read) {
  std::vector<HelpPage> pages;
  for (const std::u16string& name : HelpFileNames()) {
    std::optional<std::string> html = read(u"\\Windows\\" + name);
    // A page that cannot be read is still listed, by its file name.
    pages.push_back(HelpPage{html ? HelpPageTitle(*html, name) : name, name});
  }
  return pages;
}

std::optional<std::string> ReadDeviceFile(const std::u16string& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  std::optional<std::string> bytes;
  // 0xFFFFFFFF is GetFileSize's failure value; a nonzero high part or a size above 4 MiB also
  // gives nullopt.
  if (size != 0xFFFFFFFF && high == 0 && size <= kLargestHelpPage) {
    std::string read(size, '\0');
    DWORD got = 0;
    // An empty file gives an empty string without a read; a short read gives nullopt.
    if (size == 0 || (ReadFile(file, read.data(), size, &got, nullptr) && got == size))
      bytes = std::move(read);
  }
  CloseHandle(file);
  return bytes;
}

}  // namespace programs
