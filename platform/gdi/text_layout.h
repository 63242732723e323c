// Laying text out in lines the way DrawTextW does: prefix characters, line breaks, word
// breaks and tab stops. Pure: character widths come from the caller.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace gdi {

struct TextCell {
  char32_t c = 0;  // 0 for a tab's gap, which draws nothing
  int x = 0;       // from the line's left edge
  int advance = 0;
  bool underline = false;  // marked by a prefix '&'
};

struct TextLine {
  std::vector<TextCell> cells;
  int width = 0;
};

struct LayoutRules {
  UINT format = 0;    // DrawTextW's DT_ flags
  int width = 0;      // the rectangle's width, where DT_WORDBREAK breaks lines
  int tab_width = 8;  // pixels from one tab stop to the next, for DT_EXPANDTABS
};

using AdvanceFn = std::function<int(char32_t)>;

// DrawTextW's lines. With DT_WORDBREAK a line breaks at the last blank that lets it fit (the
// blanks there are dropped); a word longer than a whole line takes a line of its own, whole.
std::vector<TextLine> LayOutText(std::u16string_view text, const LayoutRules& rules,
                                 const AdvanceFn& advance);

// One line of text as given, for ExtTextOutW and GetTextExtentPoint32W: no prefixes, no breaks.
// `dx`, when given, holds each character's advance.
TextLine SingleLine(std::u16string_view text, const AdvanceFn& advance, const int* dx = nullptr);

// UTF-16 to code points; a lone surrogate becomes U+FFFD.
std::u32string DecodeUtf16(std::u16string_view text);

}  // namespace gdi
