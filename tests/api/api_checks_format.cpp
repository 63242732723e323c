// Formatting: wsprintfW's conversions, flags and widths; _snwprintf's answer when the text is
// cut, and what the buffer then holds.
#include <windows.h>
#include <stdio.h>

#include "api_checks.h"

namespace {

void Wsprintf() {
  WCHAR out[128];
  CHECK_EQ(wsprintfW(out, TEXT("%s %s"), TEXT("Brimwell"), TEXT("Velloran")), 17);
  CHECK_TEXT(out, TEXT("Brimwell Velloran"));
  CHECK_EQ(wsprintfW(out, TEXT("%d %u %d"), -42, -42, 0), 16);
  CHECK_TEXT(out, TEXT("-42 4294967254 0"));
  wsprintfW(out, TEXT("%x %X %x"), 0xbeefu, 0xbeefu, 0u);
  CHECK_TEXT(out, TEXT("beef BEEF 0"));
  wsprintfW(out, TEXT("%c%c|%d%%"), (WCHAR)'V', (WCHAR)0x00E9, 100);
  CHECK_TEXT(out, TEXT("V\u00E9|100%"));
  CHECK_EQ(wsprintfW(out, TEXT("[%5d][%-5d][%05d][%05d]"), 42, 42, 42, -42), 28);
  CHECK_TEXT(out, TEXT("[   42][42   ][00042][-0042]"));
  wsprintfW(out, TEXT("[%6s][%-6s][%1s]"), TEXT("ab"), TEXT("ab"), TEXT("abc"));
  CHECK_TEXT(out, TEXT("[    ab][ab    ][abc]"));
  wsprintfW(out, TEXT("[%08X][%-4x][%3c]"), 0xBEEFu, 0xAu, (WCHAR)'z');
  CHECK_TEXT(out, TEXT("[0000BEEF][a   ][  z]"));
  CHECK_EQ(wsprintfW(out, TEXT("")), 0);
  CHECK_TEXT(out, TEXT(""));
}

// The buffer of eight units filled with '#' and ended at its last unit, so that what a call
// wrote and what it left both show.
void Fill(WCHAR* out) {
  for (int i = 0; i < 7; ++i) out[i] = '#';
  out[7] = 0;
}

// The formats the program builds names and command lines with, in room enough.
void SnwprintfFits() {
  WCHAR out[64];
  CHECK_EQ(_snwprintf(out, 64, TEXT("%sT%d%02d"), TEXT("L"), 0, 1), 5);
  CHECK_TEXT(out, TEXT("LT001"));
  CHECK_EQ(_snwprintf(out, 64, TEXT("%sT%02d"), TEXT("Pane"), 123), 8);
  CHECK_TEXT(out, TEXT("PaneT123"));
  CHECK_EQ(_snwprintf(out, 64, TEXT("\"%s\" S"), TEXT("\\Windows\\v.exe")), 18);
  CHECK_TEXT(out, TEXT("\"\\Windows\\v.exe\" S"));
  CHECK_EQ(_snwprintf(out, 64, TEXT("cplmain.cpl,%d,%d"), 3, 0), 15);
  CHECK_TEXT(out, TEXT("cplmain.cpl,3,0"));
  CHECK_EQ(_snwprintf(out, 64, TEXT("v%d.%d|%x|%5s|%-3d|"), 1, 20, 255u, TEXT("ab"), 7), 19);
  CHECK_TEXT(out, TEXT("v1.20|ff|   ab|7  |"));
}

void Snwprintf() {
  SnwprintfFits();
  WCHAR out[8];
  Fill(out);
  CHECK_EQ(_snwprintf(out, 8, TEXT("%d-%s"), 7, TEXT("ab")), 4);
  CHECK_TEXT(out, TEXT("7-ab"));

  // Exactly as long as the buffer: the length, with no room for a terminator.
  Fill(out);
  CHECK_EQ(_snwprintf(out, 4, TEXT("%d-%s"), 7, TEXT("ab")), 4);
  CHECK_TEXT(out, TEXT("7-ab###"));

  // Cut: -1.
  Fill(out);
  CHECK_EQ(_snwprintf(out, 5, TEXT("%s"), TEXT("abcdefgh")), -1);
#ifdef VELLORAN_DESKTOP
  // count units written, no terminator.
  CHECK_TEXT(out, TEXT("abcde##"));
#else
  // The simulator's wcsrt.h: it ends a cut text with a terminator (count - 1 units).
  CHECK_TEXT(out, TEXT("abcd"));
#endif
}

}  // namespace

void ApiChecksFormat(void) {
  Wsprintf();
  Snwprintf();
}
