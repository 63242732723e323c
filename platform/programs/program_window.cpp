#include "programs/program_window.h"

#include <string>

#include "kernel/kernel.h"
#include "programs/simulated_program.h"
#include "programs/today_screen.h"
#include "programs/white_page.h"

namespace programs {

namespace {

constexpr int kBodyId = kProgramBodyId;
constexpr int kTitleHeight = kProgramBodyTop;
constexpr char16_t kBodyClass[] = u"ProgramBody";

constexpr int kKernelSlot = 0;  // the window extra bytes' offset of the kernel

DWORD OwnerPid(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

BOOL CALLBACK CountWindowOf(HWND window, LPARAM param) {
  auto* count = reinterpret_cast<std::pair<DWORD, int>*>(param);
  if (OwnerPid(window) == count->first) ++count->second;
  return TRUE;
}

bool HasWindows(DWORD pid) {
  std::pair<DWORD, int> count{pid, 0};
  EnumWindows(&CountWindowOf, reinterpret_cast<LPARAM>(&count));
  return count.second > 0;
}

bool IsDesktop(HWND window) {
  WCHAR name[64] = {};
  GetClassNameW(window, name, 64);
  return std::u16string(name) == kDesktopClass;
}

// A simulated program's window: white, with its title at the top.
void PaintProgram(HWND window, HDC dc, const RECT& client) {
  FillSolid(dc, client, RGB(0xFF, 0xFF, 0xFF));
  WCHAR title[128] = {};
  GetWindowTextW(window, title, 128);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  RECT text = client;
  text.bottom = text.top + kTitleHeight;
  DrawTextW(dc, title, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The body: its text wrapped to its width, an ampersand shown as one (unlike a static control).
LRESULT CALLBACK BodyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  WhitePage paint(window);
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  RECT client = paint.client();
  DrawTextW(paint.dc(), text.c_str(), -1, &client, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  return 0;
}

// The body keeps to the window's width when the window is resized (the screen turned).
void OnSize(HWND window, int width, int height) {
  if (HWND body = GetDlgItem(window, kBodyId))
    MoveWindow(body, 4, kTitleHeight, width - 8, height - kTitleHeight - 4, TRUE);
}

// The body takes the focus the window is given, so that its keys reach it (the help viewer's
// page scrolls with them).
void OnSetFocus(HWND window) {
  if (HWND body = GetDlgItem(window, kBodyId)) SetFocus(body);
}

void OnProgramPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  if (IsDesktop(window))
    PaintToday(dc, client);
  else
    PaintProgram(window, dc, client);
  EndPaint(window, &paint);
}

// The program closes unless its description says it refuses; it ends with its last window.
void OnClose(HWND window) {
  auto* kernel = reinterpret_cast<kernel::Kernel*>(GetWindowLongPtrW(window, kKernelSlot));
  kernel::Process* owner = kernel ? kernel->FindProcess(OwnerPid(window)) : nullptr;
  if (!owner || !owner->description.closes) return;
  DWORD pid = owner->pid;
  DestroyWindow(window);
  if (!HasWindows(pid)) kernel->ProgramEnded(pid, 0);
}

}  // namespace

LRESULT CALLBACK ProgramWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE: OnClose(window); return 0;
    case WM_PAINT: OnProgramPaint(window); return 0;
    case WM_SIZE: OnSize(window, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_SETFOCUS: OnSetFocus(window); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

void KeepKernel(HWND window, kernel::Kernel& kernel) {
  SetWindowLongPtrW(window, kKernelSlot, reinterpret_cast<LONG_PTR>(&kernel));
}

void ShowBody(HWND window, const std::u16string& text) {
  if (text.empty()) return;
  RECT client;
  GetClientRect(window, &client);
  WNDCLASSW cls{};
  cls.lpfnWndProc = &BodyProc;
  cls.lpszClassName = kBodyClass;
  RegisterClassW(&cls);  // fails harmlessly when an earlier body registered it
  CreateWindowExW(0, kBodyClass, text.c_str(), WS_CHILD | WS_VISIBLE, 4, kTitleHeight,
                  client.right - 8, client.bottom - kTitleHeight - 4, window,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBodyId)), nullptr, nullptr);
}

std::optional<std::u16string> ShownBody(HWND window) {
  if (GetWindowLongPtrW(window, GWL_WNDPROC) != reinterpret_cast<LONG_PTR>(&ProgramWindowProc))
    return std::nullopt;
  HWND body = GetDlgItem(window, kBodyId);
  if (!body) return std::u16string();
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(body)) + 1, u'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(body, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace programs
