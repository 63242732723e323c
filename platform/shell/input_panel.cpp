#include "shell/input_panel.h"

#include "shell/overlay_window.h"
#include "shell/paint.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {

constexpr int kPanelHeight = 80;  // logical pixels
constexpr int kRows = 4;
constexpr int kColumns = 20;  // a letter key is two columns wide

// One row of keys: the letters, where they start (in columns), and the wide key at its end.
struct RowSpec {
  const char* letters;
  int first_column;
};
constexpr RowSpec kLetterRows[] = {{"qwertyuiop", 0}, {"asdfghjkl", 1}, {"zxcvbnm", 1}};

constexpr LPARAM kRepeatOnce = 1;  // WM_CHAR's lParam: a repeat count of one

}  // namespace

RECT InputPanel::PanelRect() {
  int width = GetSystemMetrics(SM_CXSCREEN);
  int bottom = GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYMENU);
  return RECT{0, bottom - kPanelHeight * paint::Scale(), width, bottom};
}

void InputPanel::Show(bool up, DWORD shell_pid) {
  wm::WindowManager& wm = shell_.wm();
  if (!up) {
    if (wm.Get(window_)) wm.Destroy(window_);
    window_ = nullptr;
    return;
  }
  if (wm.Get(window_)) return;
  window_ = MakeOverlayWindow(wm, PanelRect(), kInputPanelClass, shell_pid);
}

std::vector<InputPanel::Key> InputPanel::Keys() const {
  RECT panel = PanelRect();
  int width = panel.right - panel.left, height = panel.bottom - panel.top;
  auto cell = [&](int row, int from, int to) {  // columns [from, to) of a row
    return RECT{from * width / kColumns, row * height / kRows, to * width / kColumns,
                (row + 1) * height / kRows};
  };
  std::vector<Key> keys;
  for (int row = 0; row < 3; ++row) {
    int column = kLetterRows[row].first_column;
    for (const char* c = kLetterRows[row].letters; *c; ++c, column += 2)
      keys.push_back({cell(row, column, column + 2), static_cast<WCHAR>(*c),
                      std::u16string(1, static_cast<char16_t>(*c))});
  }
  keys.push_back({cell(2, 15, kColumns), VK_BACK, u"\u2190"});
  keys.push_back({cell(3, 4, 14), VK_SPACE, u"space"});
  keys.push_back({cell(3, 14, kColumns), VK_RETURN, u"enter"});
  return keys;
}

void InputPanel::Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  paint::Fill(dc, client, GetSysColor(COLOR_BTNSHADOW));
  int s = paint::Scale();
  for (const Key& key : Keys()) {
    RECT face{key.rect.left + s, key.rect.top + s, key.rect.right - s, key.rect.bottom - s};
    paint::Fill(dc, face, GetSysColor(COLOR_BTNFACE));
    paint::Frame(dc, face, GetSysColor(COLOR_WINDOWFRAME));
    paint::Text(dc, key.label, face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                GetSysColor(COLOR_BTNTEXT), shell_.Font(false));
  }
  EndPaint(window, &ps);
}

// The key's character goes to the window that takes typed text: the focus, else the active one.
void InputPanel::OnTap(POINT client) {
  wm::WindowManager& wm = shell_.wm();
  HWND target = wm.Get(wm.focus()) ? wm.focus() : wm.active();
  if (!wm.Get(target)) return;
  for (const Key& key : Keys()) {
    if (PtInRect(&key.rect, client)) {
      wm.Post(target, WM_CHAR, key.character, kRepeatOnce);
      return;
    }
  }
}

LRESULT InputPanel::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
      OnTap(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace shell
