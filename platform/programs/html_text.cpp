/*
 * Turns HTML into plain UTF-16 text in one pass. Tags are skipped, and a block tag ends the
 * current line. Whitespace becomes a pending blank, and a known entity decodes to one unit. Other
 * bytes gather as a UTF-8 run that is converted only when a tag, blank or entity interrupts it, so
 * multibyte sequences convert whole. TextBuilder holds all line and blank state; the scanner only
 * chooses which of its calls to make.
 */
#include "programs/html_text.h"

#include <cctype>
#include <cstdlib>

#include "kernel/text.h"

namespace programs {

namespace {

// Keeps the lower-cased ASCII letters and digits after an optional slash, so "/P class=x" gives
// "p"; "!--" or "?xml" gives an empty name that matches no block.
std::string TagName(std::string_view tag) {  // tag without its angle brackets
  size_t i = tag.starts_with('/') ? 1 : 0;
  std::string name;
  while (i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i])))
    name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i++]))));
  return name;
}

bool StartsLine(const std::string& name) {
  static constexpr std::string_view kBlocks[] = {"p",  "br", "div", "h1", "h2", "h3",    "h4", "h5",
                                                 "h6", "li", "tr",  "ul", "ol", "table", "hr"};
  for (std::string_view block : kBlocks)
    if (name == block) return true;
  return false;
}

// The character an entity at `text` (starting with '&') stands for, and its length; 0 length
// when it is no entity this viewer knows.
char16_t DecodeEntity(std::string_view text, size_t* length) {
  static const struct {
    std::string_view name;
    char16_t unit;
  } kEntities[] = {
      {"&amp;", u'&'}, {"&lt;", u'<'}, {"&gt;", u'>'}, {"&quot;", u'"'}, {"&nbsp;", u'\u00A0'}};
  for (const auto& e : kEntities) {
    if (text.starts_with(e.name)) {
      *length = e.name.size();
      return e.unit;
    }
  }
  size_t end = text.find(';');
  // At least one unit must lie between "&#" and ";", and the ";" at most nine units in, so at most
  // seven digits; "&#65;" has end 4, reads "65" and takes 5 units.
  if (text.starts_with("&#") && end != std::string_view::npos && end > 2 && end < 10) {
    std::string digits(text.substr(2, end - 2));
    char* stop = nullptr;
    long value = std::strtol(digits.c_str(), &stop, 10);
    // The whole digit string must parse as decimal, so "&#x41;" stops at 'x' and stays as plain
    // text.
    if (*stop == '\0' && value > 0 && value < 0xD800) {
      *length = end + 1;
      return static_cast<char16_t>(value);
    }
  }
  *length = 0;
  return 0;
}

// Builds the text line by line: blanks collapse, and a line never starts or ends with one.
class TextBuilder {
 public:
  // A blank counts only once the line has text, so blanks at a line's start vanish and repeats
  // stay one.
  void Blank() { pending_blank_ = !line_.empty(); }
  void Append(const std::u16string& text) {
    if (pending_blank_) line_.push_back(u' ');
    pending_blank_ = false;
    line_ += text;
  }
  // An empty line adds nothing, so several block tags in a row never make a blank line, and a
  // pending blank at the line's end is dropped.
  void EndLine() {
    if (!line_.empty()) {
      if (!text_.empty()) text_.push_back(u'\n');
      text_ += line_;
    }
    line_.clear();
    pending_blank_ = false;
  }
  std::u16string Finish() {
    EndLine();
    return text_;
  }

 private:
  std::u16string text_, line_;
  bool pending_blank_ = false;
};

}  // namespace

std::u16string TextOfHtml(std::string_view html) {
  TextBuilder out;
  std::string run;  // plain characters not yet appended, as UTF-8
  auto flush = [&] {
    if (!run.empty()) out.Append(kernel::Utf16(run));
    run.clear();
  };
  for (size_t i = 0; i < html.size();) {
    char c = html[i];
    if (c == '<') {
      size_t end = html.find('>', i);
      // An unclosed '<' ends the scan: everything from it on is lost, but the run gathered before
      // it is still appended by the final flush.
      if (end == std::string_view::npos) break;
      flush();
      if (StartsLine(TagName(html.substr(i + 1, end - i - 1)))) out.EndLine();
      i = end + 1;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      flush();
      out.Blank();
      ++i;
    } else {
      size_t length = 0;
      // Only a known entity skips more than one byte; any other '&' joins the run as plain text.
      char16_t decoded = c == '&' ? DecodeEntity(html.substr(i), &length) : 0;
      if (length) {
        flush();
        out.Append(std::u16string(1, decoded));
        i += length;
      } else {
        run.push_back(c);
        ++i;
      }
    }
  }
  flush();
  return out.Finish();
}

}  // namespace programs
