// DrawTextW measuring with DT_CALCRECT, in the window's own font, by what does not depend on
// that font: how many lines a text takes (each as high as one), an empty text's size, and widths
// compared with each other. The lines print differences, so that both sides print the same.
#include <windows.h>

#include "api_checks.h"

#ifdef VELLORAN_DESKTOP
// The suite asks the desktop's own calls: the program's layer, which gives some of them their
// device meaning, is not linked into it.
#undef CreateWindowExW
#endif

namespace draw_text_checks {

struct Measured {
  int answer;
  int width;
  int height;
};

// The rectangle DrawTextW with DT_CALCRECT gives a text, from a box 200 units wide at (10, 20).
Measured Measure(HDC dc, const WCHAR* text, int count, UINT format, int box_width = 200) {
  RECT rect = {10, 20, 10 + box_width, 20};
  int answer = DrawTextW(dc, text, count, &rect, format | DT_CALCRECT);
  Measured measured = {answer, rect.right - rect.left, rect.bottom - rect.top};
  CHECK_EQ(rect.left, 10);  // the rectangle grows from where it lies
  CHECK_EQ(rect.top, 20);
  return measured;
}

void Lines(HDC dc) {
  Measured one = Measure(dc, TEXT("Ab"), -1, DT_LEFT);
  int line = one.height;
  CHECK_TRUE(line > 0);
  CHECK_EQ(one.answer - line, 0);  // the answer is the text's height
  CHECK_TRUE(one.width > 0);
  struct {
    const WCHAR* text;
    UINT format;
    int lines;
  } const rows[] = {
      {TEXT("Ab\nCd"), DT_LEFT, 2},
      {TEXT("Ab\nCd\nEf"), DT_LEFT, 3},
      {TEXT("Ab\r\nCd"), DT_LEFT, 2},
      {TEXT("Ab\nCd"), DT_SINGLELINE, 1},
      {TEXT("Ab\n"), DT_LEFT, 1},
      {TEXT("Ab\n\nCd"), DT_LEFT, 3},
      {TEXT("Ab\nCd"), DT_CENTER | DT_NOPREFIX, 2},
  };
  for (const auto& row : rows) {
    ApiCheckCase(row.text);
    Measured measured = Measure(dc, row.text, -1, row.format);
    CHECK_EQ(measured.height - row.lines * line, 0);
    CHECK_EQ(measured.answer - measured.height, 0);
  }
  ApiCheckCase(NULL);
}

void Widths(HDC dc) {
  Measured a = Measure(dc, TEXT("Ab"), -1, DT_LEFT);
  Measured wider = Measure(dc, TEXT("AbAb"), -1, DT_LEFT);
  CHECK_TRUE(wider.width > a.width);
  // Two lines are as wide as the wider one.
  CHECK_EQ(Measure(dc, TEXT("Ab\nAbAb"), -1, DT_LEFT).width - wider.width, 0);
  CHECK_EQ(Measure(dc, TEXT("AbAb\nAb"), -1, DT_LEFT).width - wider.width, 0);
  // A count takes only that many units: here the first line.
  Measured counted = Measure(dc, TEXT("Ab\nAbAb"), 2, DT_LEFT);
  CHECK_EQ(counted.width - a.width, 0);
  CHECK_EQ(counted.height - a.height, 0);
  // Words wider than the box break onto lines of their own.
  Measured broken = Measure(dc, TEXT("Ab Cd Ef"), -1, DT_LEFT | DT_WORDBREAK, 1);
  CHECK_EQ(broken.height - 3 * a.height, 0);
}

// An empty text is no wide and, unless it is a single line, no high, yet the answer is a line's
// height; so is it for a count of 0, which leaves the rectangle as it was.
void Empty(HDC dc) {
  Measured line = Measure(dc, TEXT("Ab"), -1, DT_LEFT);
  Measured empty = Measure(dc, TEXT(""), -1, DT_LEFT);
  CHECK_EQ(empty.width, 0);
  CHECK_EQ(empty.height, 0);
  CHECK_EQ(empty.answer - line.height, 0);
  Measured single = Measure(dc, TEXT(""), -1, DT_SINGLELINE);
  CHECK_EQ(single.width, 0);
  CHECK_EQ(single.height - line.height, 0);
  Measured none = Measure(dc, TEXT("Ab"), 0, DT_LEFT);
  CHECK_EQ(none.answer - line.height, 0);
  CHECK_EQ(none.width, 200);
  CHECK_EQ(none.height, 0);
}

}  // namespace draw_text_checks

void ApiChecksDrawText(void) {
  using namespace draw_text_checks;
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(NULL);
  wc.lpszClassName = TEXT("VelloranApiChecksText");
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, TEXT("Text"), WS_POPUP, 0, 0, 240, 200, NULL,
                                NULL, wc.hInstance, NULL);
  HDC dc = GetDC(window);
  if (CHECK_TRUE(dc != NULL)) {
    Lines(dc);
    Widths(dc);
    Empty(dc);
    ReleaseDC(window, dc);
  }
  DestroyWindow(window);
  UnregisterClassW(wc.lpszClassName, wc.hInstance);
}
