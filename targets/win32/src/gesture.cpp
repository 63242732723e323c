// Tap-and-hold over the desktop's mouse: the left button held down near where it went down for
// the hold time is a context-menu gesture.
#include <windows.h>

#include <aygshell.h>
#include <stdlib.h>

namespace {

constexpr DWORD kPollMs = 15;  // how often the button and pointer are looked at while waiting

// The physical button that acts as the left one.
int LeftButton() {
  return GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
}

// The left button is still down and the pointer within the drag distance of where it went down.
bool StillHolding(POINT down) {
  POINT at;
  if (!(GetAsyncKeyState(LeftButton()) & 0x8000) || !GetCursorPos(&at)) return false;
  return abs(at.x - down.x) <= GetSystemMetrics(SM_CXDRAG) &&
         abs(at.y - down.y) <= GetSystemMetrics(SM_CYDRAG);
}

// Runs the thread's queued messages. Pointer moves are dropped; a button message or WM_QUIT ends
// the hold (false) and stays queued for the program.
bool RunMessages() {
  MSG msg;
  while (PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
    bool mouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    if (msg.message == WM_QUIT || (mouse && msg.message != WM_MOUSEMOVE)) return false;
    PeekMessageW(&msg, NULL, msg.message, msg.message, PM_REMOVE);
    if (mouse) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

bool WaitForHold(POINT down, DWORD delay) {
  DWORD start = GetTickCount();
  for (;;) {
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= delay) return true;
    if (!StillHolding(down) || !RunMessages()) return false;
    DWORD wait = delay - elapsed < kPollMs ? delay - elapsed : kPollMs;
    MsgWaitForMultipleObjectsEx(0, NULL, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

}  // namespace

// The device answers for the stylus tap in progress, shows a ring of dots while it waits and,
// with SHRG_NOTIFYPARENT, also sends the parent WM_NOTIFY. Here the gesture is only answered,
// for the button press of the message being handled: where that message found the pointer is
// where the press began (a caller answering a tray icon's callback passes made-up ptDown). The
// hold lasts the double-click time, twice that with SHRG_LONGDELAY; the window captures the
// mouse meanwhile so that the release comes to it wherever the pointer goes.
DWORD WINAPI SHRecognizeGesture(SHRGINFO* info) {
  if (info == NULL || info->cbSize != sizeof(*info) || !IsWindow(info->hwndClient)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DWORD position = GetMessagePos();
  POINT down = {static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
  DWORD delay = GetDoubleClickTime() * ((info->dwFlags & SHRG_LONGDELAY) ? 2 : 1);
  SetCapture(info->hwndClient);
  bool held = WaitForHold(down, delay);
  if (GetCapture() == info->hwndClient) ReleaseCapture();
  return held ? GN_CONTEXTMENU : 0;
}
