// The paint of a simulated program's page of text: BeginPaint, the client area filled white,
// text drawn transparently in one colour (black unless told), EndPaint when the page goes.
#pragma once
#include <windows.h>

namespace programs {

class WhitePage {
 public:
  explicit WhitePage(HWND window, COLORREF text = RGB(0, 0, 0));
  ~WhitePage();
  WhitePage(const WhitePage&) = delete;
  WhitePage& operator=(const WhitePage&) = delete;

  HDC dc() const { return dc_; }
  const RECT& client() const { return client_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
  RECT client_{};
};

}  // namespace programs
