// The up-down control: two arrows, one above the other, that step a position within a range.
// A tap on the upper half steps up (towards the range's second bound), on the lower half down;
// the position stops at the bounds unless UDS_WRAP. With UDS_AUTOBUDDY the window made just
// before it becomes its buddy; UDS_ALIGNRIGHT sets it at the buddy's right edge, taking its
// width from the buddy; UDS_SETBUDDYINT reads the position from the buddy's text before a step
// and writes it back after; UDS_ARROWKEYS lets the up and down keys in the buddy step it.
// Each step tells the parent with WM_VSCROLL (SB_THUMBPOSITION and the new position).
// Unlike the device: no UDN_DELTAPOS, no thousands separators, no repeat while held.
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "controls/control_common.h"

namespace controls {

namespace {

struct UpDownData : wm::WindowExtension {
  HWND buddy = nullptr;
  WNDPROC buddy_proc = nullptr;  // the buddy's own procedure, while the arrow keys are caught
  int low = 100;                 // the device's range until the program sets one
  int high = 0;
  int position = 0;
  LRESULT version = 0;
};

DWORD StyleOf(HWND window) {
  wm::Window* w = Wm().Get(window);
  return w ? w->style : 0;
}

bool ReadNumber(HWND window, int* value) {
  WCHAR text[16];
  if (GetWindowTextW(window, text, 16) <= 0) return false;
  long long n = 0;
  int i = text[0] == u'-' ? 1 : 0;
  if (text[i] == 0) return false;
  for (; text[i]; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    n = std::min(n * 10 + (text[i] - u'0'), 1LL << 32);
  }
  *value = static_cast<int>(std::clamp(text[0] == u'-' ? -n : n, -(1LL << 31), (1LL << 31) - 1));
  return true;
}

void ShowInBuddy(HWND window, const UpDownData& data) {
  if (!data.buddy || !(StyleOf(window) & UDS_SETBUDDYINT)) return;
  std::u16string text;
  long long n = data.position;
  bool negative = n < 0;
  if (negative) n = -n;
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n);
  if (negative) text.insert(text.begin(), u'-');
  SetWindowTextW(data.buddy, text.c_str());
}

int Clamp(const UpDownData& data, long long value) {
  return static_cast<int>(
      std::clamp<long long>(value, std::min(data.low, data.high), std::max(data.low, data.high)));
}

// One step up (+1) or down (-1); up goes towards the second bound of the range.
void Step(HWND window, int direction) {
  wm::Window* w = Wm().Get(window);
  UpDownData* data = DataOf<UpDownData>(window);
  if (!w || !data || IsDisabled(*w) || data->low == data->high) return;
  if (w->style & UDS_SETBUDDYINT) ReadNumber(data->buddy, &data->position);
  long long next =
      data->position + static_cast<long long>(direction) * (data->high > data->low ? 1 : -1);
  long long bottom = std::min(data->low, data->high), top = std::max(data->low, data->high);
  if ((w->style & UDS_WRAP) && (next < bottom || next > top)) next = next < bottom ? top : bottom;
  data->position = Clamp(*data, next);
  ShowInBuddy(window, *data);
  if (w->is_child())
    Wm().Send(w->parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, data->position),
              reinterpret_cast<LPARAM>(window));
}

// The up-down control of a buddy: the sibling whose buddy it is.
HWND UpDownOf(HWND buddy) {
  wm::Window* b = Wm().Get(buddy);
  wm::Window* parent = b ? Wm().Get(b->parent) : nullptr;
  if (!parent) return nullptr;
  for (HWND sibling : parent->children) {
    UpDownData* data = DataOf<UpDownData>(sibling);
    if (data && data->buddy == buddy && data->buddy_proc) return sibling;
  }
  return nullptr;
}

// Stands in for the buddy's procedure: the up and down keys step the up-down control.
LRESULT CALLBACK BuddyKeysProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND up_down = UpDownOf(buddy);
  UpDownData* data = DataOf<UpDownData>(up_down);
  if (!data) return DefWindowProcW(buddy, message, wParam, lParam);
  if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
    Step(up_down, wParam == VK_UP ? 1 : -1);
    return 0;
  }
  return data->buddy_proc(buddy, message, wParam, lParam);
}

void ReleaseBuddy(UpDownData& data) {
  wm::Window* b = Wm().Get(data.buddy);
  if (b && data.buddy_proc && b->proc == BuddyKeysProc) b->proc = data.buddy_proc;
  data.buddy_proc = nullptr;
  data.buddy = nullptr;
}

// Sets the control at the buddy's right edge, as high as the buddy, the buddy giving up the
// width; the two frames share their column of pixels.
void AlignRight(HWND window, HWND buddy) {
  RECT own, b;
  HWND parent = GetParent(window);
  if (!parent || !GetWindowRect(window, &own) || !GetWindowRect(buddy, &b)) return;
  POINT corners[2] = {{b.left, b.top}, {b.right, b.bottom}};
  ScreenToClient(parent, &corners[0]);
  ScreenToClient(parent, &corners[1]);
  b = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  int width = own.right - own.left;
  int buddy_right = std::max(b.left, b.right - width + 1);
  MoveWindow(buddy, b.left, b.top, buddy_right - b.left, b.bottom - b.top, TRUE);
  MoveWindow(window, buddy_right - 1, b.top, width, b.bottom - b.top, TRUE);
}

LRESULT SetBuddy(HWND window, HWND buddy) {
  UpDownData* data = DataOf<UpDownData>(window);
  if (!data) return 0;
  HWND previous = data->buddy;
  ReleaseBuddy(*data);
  wm::Window* b = Wm().Get(buddy);
  if (!b) return reinterpret_cast<LRESULT>(previous);
  data->buddy = buddy;
  DWORD style = StyleOf(window);
  if ((style & UDS_ARROWKEYS) && b->proc != BuddyKeysProc) {
    data->buddy_proc = b->proc;
    b->proc = BuddyKeysProc;
  }
  if (style & UDS_ALIGNRIGHT) AlignRight(window, buddy);
  return reinterpret_cast<LRESULT>(previous);
}

LRESULT OnUpDownCreate(HWND window) {
  wm::Window* w = Wm().Get(window);
  if (!w) return -1;
  w->extension = std::make_unique<UpDownData>();
  if (w->style & UDS_AUTOBUDDY) SetBuddy(window, GetWindow(window, GW_HWNDPREV));
  return 0;
}

// An arrow: a triangle pointing up or down, centred in its half.
void DrawArrow(HDC dc, const RECT& half, bool up) {
  auto black = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  DrawFrame(dc, half, black);
  int rows = std::max(1, std::min((half.bottom - half.top) / 3, (half.right - half.left) / 4));
  int cx = (half.left + half.right) / 2, top = (half.top + half.bottom - rows) / 2;
  for (int row = 0; row < rows; ++row) {
    int reach = up ? row : rows - 1 - row;
    RECT line{cx - reach, top + row, cx + reach + 1, top + row + 1};
    FillRect(dc, &line, black);
  }
}

LRESULT OnUpDownPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (dc) {
    RECT client = Wm().ClientRect(window);
    FillRect(dc, &client, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int middle = (client.top + client.bottom) / 2;
    DrawArrow(dc, RECT{client.left, client.top, client.right, middle + 1}, true);
    DrawArrow(dc, RECT{client.left, middle, client.right, client.bottom}, false);
  }
  EndPaint(window, &paint);
  return 0;
}

LRESULT OnTap(HWND window, LPARAM where) {
  RECT client = Wm().ClientRect(window);
  int y = static_cast<short>(HIWORD(where));
  Step(window, y < (client.top + client.bottom) / 2 ? 1 : -1);
  return 0;
}

LRESULT OnSetRange(HWND window, WPARAM low, LPARAM high) {
  UpDownData* data = DataOf<UpDownData>(window);
  if (!data) return 0;
  data->low = static_cast<int>(low);
  data->high = static_cast<int>(high);
  data->position = Clamp(*data, data->position);
  return 0;
}

LRESULT OnGetRange(HWND window, WPARAM low, LPARAM high) {
  UpDownData* data = DataOf<UpDownData>(window);
  if (!data) return 0;
  if (auto* l = reinterpret_cast<int*>(low)) *l = data->low;
  if (auto* h = reinterpret_cast<int*>(high)) *h = data->high;
  return 0;
}

LRESULT OnSetPosition(HWND window, LPARAM position) {
  UpDownData* data = DataOf<UpDownData>(window);
  if (!data) return 0;
  int previous = data->position;
  data->position = Clamp(*data, static_cast<int>(position));
  ShowInBuddy(window, *data);
  return previous;
}

LRESULT OnGetPosition(HWND window, LPARAM failed) {
  UpDownData* data = DataOf<UpDownData>(window);
  if (!data) return 0;
  if (StyleOf(window) & UDS_SETBUDDYINT) ReadNumber(data->buddy, &data->position);
  if (auto* error = reinterpret_cast<BOOL*>(failed)) *error = FALSE;
  return data->position;
}

LRESULT OnSetVersion(HWND window, WPARAM version) {
  UpDownData* data = DataOf<UpDownData>(window);
  if (!data) return -1;
  LRESULT previous = data->version;
  data->version = static_cast<LRESULT>(version);
  return previous;
}

LRESULT UpDownMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  UpDownData* data = DataOf<UpDownData>(window);
  switch (message) {
    case UDM_SETRANGE32: return OnSetRange(window, wParam, lParam);
    case UDM_GETRANGE32: return OnGetRange(window, wParam, lParam);
    case UDM_SETPOS32: return OnSetPosition(window, lParam);
    case UDM_GETPOS32: return OnGetPosition(window, lParam);
    case UDM_SETBUDDY: return SetBuddy(window, reinterpret_cast<HWND>(wParam));
    case UDM_GETBUDDY: return data ? reinterpret_cast<LRESULT>(data->buddy) : 0;
    case CCM_SETVERSION: return OnSetVersion(window, wParam);
    case CCM_GETVERSION: return data ? data->version : 0;
    default: return 0;
  }
}

}  // namespace

LRESULT CALLBACK UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnUpDownCreate(window);
    case WM_DESTROY:
      if (UpDownData* data = DataOf<UpDownData>(window)) ReleaseBuddy(*data);
      return 0;
    case WM_PAINT: return OnUpDownPaint(window);
    case WM_LBUTTONDOWN: return OnTap(window, lParam);
    default: break;
  }
  if (message >= WM_USER) return UpDownMessage(window, message, wParam, lParam);
  return DefControlProc(window, message, wParam, lParam, {});
}

}  // namespace controls
