#include "gdi/text_layout.h"

#include <algorithm>

namespace gdi {

namespace {

constexpr int kWidest = 4096;  // a caller's advance, at most

struct Char {
  char32_t c;
  bool underline;
};

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t';
}

// Removes the prefix marks: "&x" underlines x, "&&" is one '&', a final '&' is dropped.
std::vector<Char> ApplyPrefixes(const std::u32string& text, bool prefixes) {
  std::vector<Char> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (prefixes && text[i] == U'&') {
      if (++i == text.size()) break;
      out.push_back({text[i], text[i] != U'&'});
    } else {
      out.push_back({text[i], false});
    }
  }
  return out;
}

// Paragraphs split at CR LF, CR or LF; a single line keeps one and drops those characters. A
// break that ends the text starts no paragraph.
std::vector<std::vector<Char>> SplitParagraphs(const std::vector<Char>& chars, bool single) {
  std::vector<std::vector<Char>> out(1);
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i].c;
    if (c != U'\r' && c != U'\n') {
      out.back().push_back(chars[i]);
      continue;
    }
    if (single) continue;
    if (c == U'\r' && i + 1 < chars.size() && chars[i + 1].c == U'\n') ++i;
    if (i + 1 < chars.size()) out.emplace_back();
  }
  return out;
}

class LineMaker {
 public:
  LineMaker(const LayoutRules& rules, const AdvanceFn& advance)
      : expand_tabs_((rules.format & DT_EXPANDTABS) != 0),
        tab_width_(std::max(rules.tab_width, 1)),
        advance_(advance) {}

  // The width of a character that starts at x.
  int Width(char32_t c, int x) const {
    if (c != U'\t') return advance_(c);
    if (!expand_tabs_) return advance_(U' ');
    return (x / tab_width_ + 1) * tab_width_ - x;
  }

  TextLine Make(const std::vector<Char>& chars, size_t begin, size_t end) const {
    TextLine line;
    int x = 0;
    for (size_t i = begin; i < end; ++i) {
      int w = Width(chars[i].c, x);
      char32_t shown = chars[i].c == U'\t' ? 0 : chars[i].c;
      line.cells.push_back({shown, x, w, chars[i].underline});
      x += w;
    }
    line.width = x;
    return line;
  }

 private:
  bool expand_tabs_;
  int tab_width_;
  const AdvanceFn& advance_;
};

void BreakParagraph(const std::vector<Char>& chars, int width, const LineMaker& maker,
                    std::vector<TextLine>& out) {
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t pos = 0, n = chars.size();
  for (;;) {
    int x = 0;
    size_t i = pos;
    size_t word_end = kNone;  // the first blank after the last word that fits
    for (; i < n; ++i) {
      bool blank = IsBlank(chars[i].c);
      int w = maker.Width(chars[i].c, x);
      // Blanks may hang past the edge; a line holds at least one character.
      if (!blank && x + w > width && i > pos) break;
      if (blank && i > pos && !IsBlank(chars[i - 1].c)) word_end = i;
      x += w;
    }
    if (i == n) {
      out.push_back(maker.Make(chars, pos, n));
      return;
    }
    if (word_end != kNone) {
      out.push_back(maker.Make(chars, pos, word_end));
      pos = word_end;
      while (pos < n && IsBlank(chars[pos].c)) ++pos;
    } else {
      // A word longer than a whole line is not broken: it takes a line of its own, reaching
      // past the edge.
      size_t end = i;
      while (end < n && !IsBlank(chars[end].c)) ++end;
      out.push_back(maker.Make(chars, pos, end));
      pos = end;
      while (pos < n && IsBlank(chars[pos].c)) ++pos;
    }
    if (pos == n) return;
  }
}

}  // namespace

std::u32string DecodeUtf16(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    out.push_back(c);
  }
  return out;
}

std::vector<TextLine> LayOutText(std::u16string_view text, const LayoutRules& rules,
                                 const AdvanceFn& advance) {
  bool single = (rules.format & DT_SINGLELINE) != 0;
  bool wrap = !single && (rules.format & DT_WORDBREAK) != 0;
  std::vector<Char> chars = ApplyPrefixes(DecodeUtf16(text), !(rules.format & DT_NOPREFIX));
  LineMaker maker(rules, advance);
  std::vector<TextLine> lines;
  for (const std::vector<Char>& paragraph : SplitParagraphs(chars, single)) {
    if (wrap)
      BreakParagraph(paragraph, rules.width, maker, lines);
    else
      lines.push_back(maker.Make(paragraph, 0, paragraph.size()));
  }
  return lines;
}

TextLine SingleLine(std::u16string_view text, const AdvanceFn& advance, const int* dx) {
  TextLine line;
  int x = 0;
  size_t unit = 0;  // dx holds one advance per UTF-16 unit
  for (char32_t c : DecodeUtf16(text)) {
    size_t units = c >= 0x10000 ? 2 : 1;
    int w = 0;
    if (dx)
      for (size_t k = 0; k < units; ++k) w += std::clamp(dx[unit + k], -kWidest, kWidest);
    else
      w = advance(c == U'\t' ? U' ' : c);
    unit += units;
    line.cells.push_back({c == U'\t' ? 0 : c, x, w, false});
    x += w;
  }
  line.width = x;
  return line;
}

}  // namespace gdi
