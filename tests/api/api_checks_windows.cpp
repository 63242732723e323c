// Windows and messages: what a window procedure hears while its window is made, shown and
// destroyed; sending (its answer, and again from inside the procedure); posting and the order a
// message loop takes messages in; the z-order EnumWindows and GetWindow walk; visibility under a
// hidden parent; window texts and slots; timers through the loop; a destroyed window's handle.
#include <windows.h>

#include "api_checks.h"

#ifdef VELLORAN_DESKTOP
// The suite asks the desktop's own calls: the program's layer, which gives some of them their
// device meaning, is not linked into it.
#undef CreateWindowExW
#undef ShowWindow
#endif

namespace window_checks {

const WCHAR kClass[] = TEXT("VelloranApiChecksWindow");
const int kExtraBytes = 8;
// Messages of the checks' own: the answer is wParam + lParam; the outer one sends the inner one
// to its own window from inside the procedure and adds one to its answer.
const UINT kAnswer = WM_APP;
const UINT kOuter = WM_APP + 1;
const UINT kInner = WM_APP + 2;
const UINT kPosted = WM_APP + 10;  // kPosted .. kPosted + 9 for the queue's order

// The windows the checks make, each named by one letter (its creation parameter), so that what
// is heard and what a walk finds reads the same on both sides.
struct Named {
  HWND window;
  WCHAR name;
};
Named named[64];
int named_count = 0;

void Name(HWND window, WCHAR name) {
  if (named_count < 64) named[named_count++] = Named{window, name};
}

WCHAR NameOf(HWND window) {
  if (!window) return '0';
  for (int i = named_count - 1; i >= 0; --i)
    if (named[i].window == window) return named[i].name;
  return '?';
}

// What the procedure heard, in order: only the messages that a device documents and sends as
// the desktop does (the desktop's non-client and position-changing messages are left out).
WCHAR heard[600];
bool listening = false;

void Hear(HWND window, const WCHAR* what, WPARAM wParam, LPARAM lParam) {
  if (!listening) return;
  WCHAR line[80];
  wsprintfW(line, TEXT("%s%c:%s(%d,%d)"), heard[0] ? TEXT(" ") : TEXT(""), NameOf(window), what,
            (int)wParam, (int)lParam);
  WCHAR joined[600];
  ApiJoin(joined, 600, heard, line);
  ApiJoin(heard, 600, joined, NULL);
}

void Listen() {
  heard[0] = 0;
  listening = true;
}

// Heard with the parameters that matter: WM_SIZE's and WM_MOVE's sizes and places, the others'
// wParam only (their lParam is a pointer or a window).
void HearMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: Hear(window, TEXT("CREATE"), 0, 0); return;
    case WM_SIZE: Hear(window, TEXT("SIZE"), LOWORD(lParam), HIWORD(lParam)); return;
    case WM_MOVE: Hear(window, TEXT("MOVE"), LOWORD(lParam), HIWORD(lParam)); return;
    case WM_SHOWWINDOW: Hear(window, TEXT("SHOWWINDOW"), wParam, 0); return;
    case WM_ACTIVATE: Hear(window, TEXT("ACTIVATE"), LOWORD(wParam), 0); return;
    case WM_SETFOCUS: Hear(window, TEXT("SETFOCUS"), 0, 0); return;
    case WM_KILLFOCUS: Hear(window, TEXT("KILLFOCUS"), 0, 0); return;
    case WM_DESTROY: Hear(window, TEXT("DESTROY"), 0, 0); return;
    case WM_TIMER: Hear(window, TEXT("TIMER"), wParam, 0); return;
    default: return;
  }
}

LRESULT CALLBACK CheckProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const CREATESTRUCTW* create = (const CREATESTRUCTW*)lParam;
    Name(window, (WCHAR)(UINT_PTR)create->lpCreateParams);
  }
  HearMessage(window, message, wParam, lParam);
  switch (message) {
    case kAnswer: return (LRESULT)(wParam + lParam);
    case kOuter: {
      Hear(window, TEXT("outer"), 1, 0);
      LRESULT inner = SendMessageW(window, kInner, 0, 0);
      Hear(window, TEXT("outer"), 2, 0);
      return inner + 1;
    }
    case kInner: Hear(window, TEXT("inner"), 0, 0); return 100;
    case WM_TIMER: return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

bool Register() {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = CheckProc;
  wc.cbWndExtra = kExtraBytes;
  wc.hInstance = GetModuleHandleW(NULL);
  wc.lpszClassName = kClass;
  return RegisterClassW(&wc) != 0;
}

HWND Make(WCHAR name, DWORD style, HWND parent, int id = 0, DWORD ex_style = 0) {
  return CreateWindowExW(ex_style, kClass, TEXT("Velloran"), style, 10, 20, 100, 50, parent,
                         (HMENU)(UINT_PTR)id, GetModuleHandleW(NULL), (LPVOID)(UINT_PTR)name);
}

// Takes and dispatches whatever the windows made so far left waiting (paints, activation), so
// that a check of the queue starts from an empty one.
void Drain() {
  MSG msg;
  for (int i = 0; i < 200 && PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE); ++i) DispatchMessageW(&msg);
}

// What the procedures hear as windows are made, shown, activated in turn, hidden and destroyed.
void CreationOrder() {
  Listen();
  HWND top = Make('T', WS_POPUP, NULL);
  CHECK_TEXT(heard, TEXT("T:CREATE(0,0) T:SIZE(100,50) T:MOVE(10,20)"));
  Listen();
  HWND child = Make('c', WS_CHILD | WS_VISIBLE, top, 11);
  CHECK_TEXT(heard, TEXT("c:CREATE(0,0) c:SIZE(100,50) c:MOVE(10,20) c:SHOWWINDOW(1,0)"));
  Listen();
  CHECK_EQ(ShowWindow(top, SW_SHOW), FALSE);
  CHECK_TEXT(heard, TEXT("T:SHOWWINDOW(1,0) T:ACTIVATE(1,0) T:SETFOCUS(0,0)"));
  Listen();
  CHECK_EQ(ShowWindow(top, SW_SHOW) != FALSE, TRUE);  // already shown: nothing to hear
  CHECK_TEXT(heard, TEXT(""));
  Listen();
  HWND other = Make('U', WS_POPUP | WS_VISIBLE, NULL);
  CHECK_TEXT(heard,
             TEXT("U:CREATE(0,0) U:SIZE(100,50) U:MOVE(10,20) U:SHOWWINDOW(1,0) T:ACTIVATE(0,0) "
                  "U:ACTIVATE(1,0) T:KILLFOCUS(0,0) U:SETFOCUS(0,0)"));
  Listen();
  ShowWindow(other, SW_HIDE);
  CHECK_TEXT(heard, TEXT("U:SHOWWINDOW(0,0) U:ACTIVATE(0,0) T:ACTIVATE(1,0) U:KILLFOCUS(0,0) "
                         "T:SETFOCUS(0,0)"));
  Listen();
  DestroyWindow(top);
  CHECK_TEXT(heard, TEXT("T:ACTIVATE(0,0) T:KILLFOCUS(0,0) T:DESTROY(0,0) c:DESTROY(0,0)"));
  Listen();
  DestroyWindow(other);
  listening = false;
  CHECK_TEXT(heard, TEXT("U:DESTROY(0,0)"));
  CHECK_EQ(IsWindow(child), FALSE);
  Drain();
}

void Sending() {
  HWND window = Make('S', WS_POPUP, NULL);
  CHECK_EQ(SendMessageW(window, kAnswer, 40, 2), 42);
  // A message sent from inside the procedure to its own window runs at once, nested.
  Listen();
  CHECK_EQ(SendMessageW(window, kOuter, 0, 0), 101);
  listening = false;
  CHECK_TEXT(heard, TEXT("S:outer(1,0) S:inner(0,0) S:outer(2,0)"));
  DestroyWindow(window);
}

// The order the loop takes posted messages in, as the digits of their wParams.
void PostedOrder() {
  HWND window = Make('P', WS_POPUP, NULL);
  Drain();
  PostMessageW(window, kPosted + 1, 1, 0);
  PostMessageW(window, kPosted + 2, 2, 0);
  CHECK_EQ(PostMessageW(NULL, kPosted + 3, 3, 0), TRUE);  // to the thread, with no window
  PostMessageW(window, kPosted + 4, 4, 0);
  MSG msg = {};
  CHECK_EQ(PeekMessageW(&msg, NULL, kPosted, kPosted + 9, PM_NOREMOVE), TRUE);
  CHECK_EQ(msg.message, kPosted + 1);  // looked at, left in place
  int order = 0;
  // A range that names one message takes it ahead of the others.
  CHECK_EQ(PeekMessageW(&msg, NULL, kPosted + 3, kPosted + 3, PM_REMOVE), TRUE);
  CHECK_EQ(NameOf(msg.hwnd), '0');
  order = order * 10 + (int)msg.wParam;
  for (int i = 0; i < 3 && GetMessageW(&msg, window, kPosted, kPosted + 9) > 0; ++i) {
    CHECK_EQ(NameOf(msg.hwnd), 'P');
    order = order * 10 + (int)msg.wParam;
  }
  CHECK_EQ(order, 3124);
  CHECK_EQ(PeekMessageW(&msg, NULL, kPosted, kPosted + 9, PM_REMOVE), FALSE);

  // The quit message comes once the posted ones are taken, and ends GetMessageW's loop.
  PostMessageW(window, kPosted + 5, 5, 0);
  PostQuitMessage(7);
  PostMessageW(window, kPosted + 6, 6, 0);
  order = 0;
  for (int i = 0; i < 20 && GetMessageW(&msg, NULL, 0, 0) > 0; ++i) {
    if (msg.message >= kPosted && msg.message <= kPosted + 9)
      order = order * 10 + (int)msg.wParam;
    else
      DispatchMessageW(&msg);
  }
  CHECK_EQ(order, 56);
  CHECK_EQ(msg.message, WM_QUIT);
  CHECK_EQ(msg.wParam, 7);
  DestroyWindow(window);
}

struct Walk {
  WCHAR names[16];
  int count;
  WCHAR stop_at;
};

BOOL CALLBACK CollectOurs(HWND window, LPARAM param) {
  Walk* walk = (Walk*)param;
  WCHAR name = NameOf(window);
  if (name == '?' || walk->count >= 15) return TRUE;  // another program's window
  walk->names[walk->count++] = name;
  walk->names[walk->count] = 0;
  return name != walk->stop_at;
}

// Top-level windows in z-order: the newest first, an owned window above its owner. Children in
// theirs: the first made first.
void ZOrder() {
  HWND a = Make('A', WS_POPUP, NULL);
  HWND b = Make('B', WS_POPUP, NULL);
  HWND c = Make('C', WS_POPUP, NULL);
  Walk walk = {{0}, 0, 0};
  CHECK_EQ(EnumWindows(CollectOurs, (LPARAM)&walk), TRUE);
  CHECK_TEXT(walk.names, TEXT("CBA"));
  Walk stopped = {{0}, 0, 'B'};
  EnumWindows(CollectOurs, (LPARAM)&stopped);
  CHECK_TEXT(stopped.names, TEXT("CB"));

  HWND first = Make('1', WS_CHILD, a, 1);
  HWND second = Make('2', WS_CHILD, a, 2);
  HWND third = Make('3', WS_CHILD, a, 3);
  HWND owned = Make('O', WS_POPUP, a);
  struct {
    const WCHAR* name;
    HWND window;
    UINT command;
    WCHAR expected;
  } const cases[] = {
      {TEXT("first child"), a, GW_CHILD, '1'},
      {TEXT("next sibling"), first, GW_HWNDNEXT, '2'},
      {TEXT("previous sibling"), third, GW_HWNDPREV, '2'},
      {TEXT("no next sibling"), third, GW_HWNDNEXT, '0'},
      {TEXT("first sibling"), third, GW_HWNDFIRST, '1'},
      {TEXT("last sibling"), first, GW_HWNDLAST, '3'},
      {TEXT("no child"), second, GW_CHILD, '0'},
      {TEXT("child has no owner"), second, GW_OWNER, '0'},
      {TEXT("owner"), owned, GW_OWNER, 'A'},
      {TEXT("unowned"), b, GW_OWNER, '0'},
      {TEXT("below the newest"), owned, GW_HWNDNEXT, 'C'},
      {TEXT("below C"), c, GW_HWNDNEXT, 'B'},
  };
  for (const auto& row : cases) {
    ApiCheckCase(row.name);
    CHECK_EQ(NameOf(GetWindow(row.window, row.command)), row.expected);
  }
  ApiCheckCase(NULL);
  CHECK_EQ(NameOf(GetParent(owned)), 'A');  // a popup's parent is its owner
  CHECK_EQ(NameOf(GetParent(first)), 'A');
  // Destroying the owner destroys the window it owns.
  DestroyWindow(a);
  CHECK_EQ(IsWindow(owned), FALSE);
  CHECK_EQ(IsWindow(first), FALSE);
  DestroyWindow(b);
  DestroyWindow(c);
}

void Visibility() {
  HWND parent = Make('V', WS_POPUP, NULL);
  HWND child = Make('v', WS_CHILD | WS_VISIBLE, parent, 1);
  CHECK_EQ(IsWindowVisible(child), FALSE);  // its own style says visible; its parent is hidden
  CHECK_EQ((GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0, TRUE);
  CHECK_EQ(ShowWindow(parent, SW_SHOWNA), FALSE);  // it was hidden
  CHECK_EQ(IsWindowVisible(parent), TRUE);
  CHECK_EQ(IsWindowVisible(child), TRUE);
  CHECK_EQ(ShowWindow(child, SW_HIDE) != FALSE, TRUE);  // it was visible
  CHECK_EQ(IsWindowVisible(child), FALSE);
  CHECK_EQ(IsWindowVisible(parent), TRUE);
  CHECK_EQ(IsIconic(parent), FALSE);
  CHECK_EQ(IsIconic(child), FALSE);
  DestroyWindow(parent);
  CHECK_EQ(IsWindowVisible(parent), FALSE);
  CHECK_EQ(IsIconic(parent), FALSE);
  Drain();
}

void Texts() {
  HWND window = Make('X', WS_POPUP, NULL);
  CHECK_EQ(GetWindowTextLengthW(window), 8);  // "Velloran", as made
  CHECK_EQ(SetWindowTextW(window, TEXT("Brimwell")), TRUE);
  struct {
    int size;
    const WCHAR* text;
    int answer;
  } const reads[] = {
      {64, TEXT("Brimwell"), 8}, {9, TEXT("Brimwell"), 8}, {8, TEXT("Brimwel"), 7},
      {4, TEXT("Bri"), 3},       {1, TEXT(""), 0},
  };
  for (const auto& row : reads) {
    WCHAR size_name[16];
    wsprintfW(size_name, TEXT("size %d"), row.size);
    ApiCheckCase(size_name);
    WCHAR text[64] = TEXT("#####");
    CHECK_EQ(GetWindowTextW(window, text, row.size), row.answer);
    CHECK_TEXT(text, row.text);
  }
  ApiCheckCase(NULL);
  WCHAR untouched[8] = TEXT("#");
  CHECK_EQ(GetWindowTextW(window, untouched, 0), 0);
  CHECK_TEXT(untouched, TEXT("#"));
  CHECK_EQ(SetWindowTextW(window, TEXT("")), TRUE);
  CHECK_EQ(GetWindowTextLengthW(window), 0);
  WCHAR text[8] = TEXT("#");
  CHECK_EQ(GetWindowTextW(window, text, 8), 0);
  CHECK_TEXT(text, TEXT(""));
  SetWindowTextW(window, TEXT("x"));
  CHECK_EQ(SetWindowTextW(window, NULL), TRUE);
  CHECK_EQ(GetWindowTextLengthW(window), 0);
  DestroyWindow(window);
}

void Slots() {
  HWND parent = Make('L', WS_POPUP, NULL);
  HWND child = Make('l', WS_CHILD | WS_VISIBLE | WS_TABSTOP, parent, 11, WS_EX_CLIENTEDGE);
  CHECK_EQ(GetWindowLongW(child, GWL_STYLE), WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  CHECK_EQ(GetWindowLongW(child, GWL_EXSTYLE), WS_EX_CLIENTEDGE);
  CHECK_EQ(GetWindowLongW(child, GWL_ID), 11);
  CHECK_EQ(SetWindowLongW(child, GWL_ID, 12), 11);
  CHECK_EQ(GetWindowLongW(child, GWL_ID), 12);
  CHECK_EQ(SetWindowLongW(child, GWL_STYLE, WS_CHILD | WS_TABSTOP),
           WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  CHECK_EQ(GetWindowLongW(child, GWL_STYLE), WS_CHILD | WS_TABSTOP);

  // The class's extra bytes, a LONG at any offset that lies wholly inside them.
  CHECK_EQ(GetWindowLongW(child, 0), 0);
  CHECK_EQ(SetWindowLongW(child, 0, 0x12345678), 0);
  CHECK_EQ(SetWindowLongW(child, 4, -2), 0);
  CHECK_EQ(GetWindowLongW(child, 0), 0x12345678);
  CHECK_EQ(GetWindowLongW(child, 4), -2);
  CHECK_EQ(GetWindowLongW(child, 2), (LONG)0xFFFE1234);
  const int outside[] = {kExtraBytes, kExtraBytes - 3, 1000, -100};
  for (int index : outside) {
    WCHAR name[16];
    wsprintfW(name, TEXT("index %d"), index);
    ApiCheckCase(name);
    SetLastError(0);
    CHECK_EQ(GetWindowLongW(child, index), 0);
    CHECK_EQ(GetLastError(), ERROR_INVALID_INDEX);
    SetLastError(0);
    CHECK_EQ(SetWindowLongW(child, index, 5), 0);
    CHECK_EQ(GetLastError(), ERROR_INVALID_INDEX);
  }
  ApiCheckCase(NULL);
  DestroyWindow(parent);
}

UINT_PTR timer_proc_heard = 0;
HWND timer_proc_window = NULL;

void CALLBACK OnTimer(HWND window, UINT message, UINT_PTR id, DWORD) {
  if (message == WM_TIMER) timer_proc_heard = id;
  timer_proc_window = window;
}

// Waits, a millisecond at a time and a bounded number of times, for a WM_TIMER and dispatches
// it; false when none came.
bool TakeTimer(HWND window, MSG* msg) {
  for (int i = 0; i < 500; ++i) {
    if (PeekMessageW(msg, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      DispatchMessageW(msg);
      return true;
    }
    Sleep(1);
  }
  return false;
}

void Timers() {
  HWND window = Make('M', WS_POPUP, NULL);
  Drain();
  CHECK_EQ(SetTimer(window, 7, 1, NULL), 7);
  MSG msg = {};
  Listen();
  CHECK_EQ(TakeTimer(window, &msg), true);
  listening = false;
  CHECK_EQ(NameOf(msg.hwnd), 'M');
  CHECK_EQ(msg.wParam, 7);
  CHECK_TEXT(heard, TEXT("M:TIMER(7,0)"));
  CHECK_EQ(KillTimer(window, 7), TRUE);
  CHECK_EQ(KillTimer(window, 7), FALSE);
  Sleep(5);
  CHECK_EQ(PeekMessageW(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE), FALSE);

  // A timer procedure is called by DispatchMessageW, with the timer's window and id.
  CHECK_EQ(SetTimer(window, 8, 1, OnTimer), 8);
  CHECK_EQ(TakeTimer(window, &msg), true);
  CHECK_EQ(timer_proc_heard, 8);
  CHECK_EQ(NameOf(timer_proc_window), 'M');
  KillTimer(window, 8);

  // Without a window the timer gets an id of the system's, and the message no window.
  timer_proc_heard = 0;
  UINT_PTR id = SetTimer(NULL, 0, 1, OnTimer);
  CHECK_TRUE(id != 0);
  CHECK_EQ(TakeTimer(NULL, &msg), true);
  CHECK_EQ(NameOf(msg.hwnd), '0');
  CHECK_EQ(timer_proc_heard, id);
  CHECK_EQ(KillTimer(NULL, id), TRUE);
  DestroyWindow(window);
}

// Every call on a destroyed window fails with ERROR_INVALID_WINDOW_HANDLE.
long long CallSendMessage(HWND w) {
  return SendMessageW(w, kAnswer, 1, 2);
}
long long CallPostMessage(HWND w) {
  return PostMessageW(w, kAnswer, 1, 2);
}
long long CallSetWindowText(HWND w) {
  return SetWindowTextW(w, TEXT("x"));
}
long long CallGetWindowTextLength(HWND w) {
  return GetWindowTextLengthW(w);
}
long long CallGetWindowText(HWND w) {
  WCHAR text[8];
  return GetWindowTextW(w, text, 8);
}
long long CallGetWindowLong(HWND w) {
  return GetWindowLongW(w, GWL_STYLE);
}
long long CallSetWindowLong(HWND w) {
  return SetWindowLongW(w, GWL_ID, 3);
}
long long CallShowWindow(HWND w) {
  return ShowWindow(w, SW_SHOW);
}
long long CallGetWindow(HWND w) {
  return (long long)(UINT_PTR)GetWindow(w, GW_CHILD);
}
long long CallGetParent(HWND w) {
  return (long long)(UINT_PTR)GetParent(w);
}

void DestroyedHandle() {
  HWND window = Make('D', WS_POPUP, NULL);
  CHECK_EQ(IsWindow(window), TRUE);
  CHECK_EQ(DestroyWindow(window), TRUE);
  CHECK_EQ(IsWindow(window), FALSE);
  struct {
    const WCHAR* name;
    long long (*call)(HWND);
  } const calls[] = {
      {TEXT("SendMessageW"), CallSendMessage},
      {TEXT("PostMessageW"), CallPostMessage},
      {TEXT("SetWindowTextW"), CallSetWindowText},
      {TEXT("GetWindowTextLengthW"), CallGetWindowTextLength},
      {TEXT("GetWindowTextW"), CallGetWindowText},
      {TEXT("GetWindowLongW"), CallGetWindowLong},
      {TEXT("SetWindowLongW"), CallSetWindowLong},
      {TEXT("ShowWindow"), CallShowWindow},
      {TEXT("GetWindow"), CallGetWindow},
      {TEXT("GetParent"), CallGetParent},
  };
  for (const auto& row : calls) {
    ApiCheckCase(row.name);
    SetLastError(0);
    CHECK_EQ(row.call(window), 0);
    CHECK_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  }
  ApiCheckCase(NULL);
  // These fail too; Wine's last error for them (access denied, invalid handle) is its own.
  CHECK_EQ(DestroyWindow(window), FALSE);
  CHECK_EQ(SetTimer(window, 1, 10, NULL), 0);
}

}  // namespace window_checks

void ApiChecksWindows(void) {
  using namespace window_checks;
  named_count = 0;
  if (!CHECK_EQ(Register(), true)) return;
  CreationOrder();
  Sending();
  PostedOrder();
  ZOrder();
  Visibility();
  Texts();
  Slots();
  Timers();
  DestroyedHandle();
  UnregisterClassW(kClass, GetModuleHandleW(NULL));
}
