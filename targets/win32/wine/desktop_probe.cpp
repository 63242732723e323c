/*
 * Helpers that run a program on a desktop and watch what it does: they start it, wait while
 * pumping messages, find its windows, count titled windows and notification-area icons, send taps
 * and key presses, and read the screen. CaptureScreen returns a top-down, 32-bit-per-pixel copy of
 * the screen in LocalAlloc'd memory, and the caller owns it. AreaChecksum, DistinctColours and
 * SavePng read that buffer using the width and height it reported. GDI+ runs only for the length
 * of one SavePng call.
 */
#include "desktop_probe.h"

#include <objidl.h>  // GDI+ builds on COM's streams and property ids

#include <gdiplus.h>
#include <shellapi.h>
#include <stdlib.h>

// The test runs before the timeout is checked, so it runs at least once even when timeoutMs is 0.
// Between tries, this thread's messages are dispatched so that windows it owns keep answering. The
// unsigned subtraction still gives the right elapsed time when GetTickCount wraps.
bool WaitUntil(DWORD timeoutMs, bool (*test)(void* context), void* context) {
  DWORD start = GetTickCount();
  for (;;) {
    if (test(context)) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(50);
  }
}

bool StartProgram(const WCHAR* commandLine, PROCESS_INFORMATION* started) {
  WCHAR line[MAX_PATH * 2];
  // Longer command lines are cut to MAX_PATH * 2 - 1 characters. The handles in *started belong to
  // the caller.
  lstrcpynW(line, commandLine, MAX_PATH * 2);  // CreateProcessW may write to its command line
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  return CreateProcessW(NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, started) != 0;
}

bool ProcessEnded(HANDLE process, DWORD* exitCode) {
  // A zero timeout makes this a check, not a wait. If the exit code cannot be read, it is reported
  // as ~0u.
  if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) return false;
  if (exitCode != NULL && !GetExitCodeProcess(process, exitCode)) *exitCode = ~0u;
  return true;
}

namespace {

struct WindowSearch {
  DWORD processId;
  const WCHAR* className;  // null: any class, but no owner
  HWND found;
};

// Returning FALSE stops EnumWindows, so found holds the first visible window of the process that
// the enumeration yields.
BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(param);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId != search->processId || !IsWindowVisible(window)) return TRUE;
  if (search->className == NULL) {
    if (GetWindow(window, GW_OWNER) != NULL) return TRUE;
  } else {
    // A class name longer than 63 characters is cut short and so never matches.
    WCHAR name[64] = L"";
    GetClassNameW(window, name, 64);
    if (lstrcmpW(name, search->className) != 0) return TRUE;
  }
  search->found = window;
  return FALSE;
}

HWND FindWindowOf(DWORD processId, const WCHAR* className) {
  WindowSearch search = {processId, className, NULL};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct TitledSearch {
  const WCHAR* except;
  int count;
};

// Counts every visible top-level window whose title is non-empty and does not contain except. The
// title is read up to 127 characters.
BOOL CALLBACK CountIfTitled(HWND window, LPARAM param) {
  TitledSearch* search = reinterpret_cast<TitledSearch*>(param);
  WCHAR title[128] = L"";
  if (!IsWindowVisible(window) || GetWindowTextW(window, title, 128) == 0) return TRUE;
  if (wcsstr(title, search->except) == NULL) ++search->count;
  return TRUE;
}

// A button event that carries where it happens, so that it never lands where the pointer was
// before a move the system has not taken in yet.
void SendButton(DWORD flags, POINT at) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // Absolute input maps 0 to screen size minus 1 onto 0 to 65535. For example, x = 959 on a screen
  // 1920 wide gives MulDiv(959, 65535, 1919) = 32750.
  input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof(input));
}

int CompareColours(const void* a, const void* b) {
  // Compares rather than subtracts, so large unsigned values cannot overflow into the wrong sign.
  DWORD x = *static_cast<const DWORD*>(a), y = *static_cast<const DWORD*>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

// The class identifier of GDI+'s encoder for `mimeType`.
bool FindEncoder(const WCHAR* mimeType, CLSID* encoder) {
  UINT count = 0, size = 0;
  // The first call gives the byte size of the codec array together with the strings it points to.
  // One block of that size holds both.
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
  Gdiplus::ImageCodecInfo* codecs = static_cast<Gdiplus::ImageCodecInfo*>(malloc(size));
  if (codecs == NULL) return false;
  bool found = false;
  if (Gdiplus::GetImageEncoders(count, size, codecs) == Gdiplus::Ok) {
    for (UINT i = 0; i < count && !found; ++i) {
      if (lstrcmpW(codecs[i].MimeType, mimeType) != 0) continue;
      *encoder = codecs[i].Clsid;
      found = true;
    }
  }
  free(codecs);
  return found;
}

}  // namespace

HWND VisibleWindowOf(DWORD processId) {
  return FindWindowOf(processId, NULL);
}

HWND VisibleWindowOfClass(DWORD processId, const WCHAR* className) {
  return FindWindowOf(processId, className);
}

int CountTitledWindows(const WCHAR* except) {
  TitledSearch search = {except, 0};
  EnumWindows(CountIfTitled, reinterpret_cast<LPARAM>(&search));
  return search.count;
}

int CountNotificationIcons(HWND window, UINT firstId, UINT count) {
  int present = 0;
  // Probes the ids firstId through firstId + count - 1. A modify with no flags succeeds only for
  // an icon that exists.
  for (UINT id = firstId; id < firstId + count; ++id) {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = id;
    data.uFlags = 0;  // changes nothing of an icon that is there
    if (Shell_NotifyIconW(NIM_MODIFY, &data)) ++present;
  }
  return present;
}

void Tap(POINT at) {
  // The button events also carry the position. The 30 ms gap lets the press register before the
  // release.
  SetCursorPos(at.x, at.y);
  SendButton(MOUSEEVENTF_LEFTDOWN, at);
  Sleep(30);
  SendButton(MOUSEEVENTF_LEFTUP, at);
}

void PressKeys(const WORD* keys, int count) {
  for (int i = 0; i < count; ++i) {
    // Each key goes down and up in one SendInput call, so no key stays held into the next. The
    // keys are 60 ms apart.
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = keys[i];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    Sleep(60);
  }
}

DWORD* CaptureScreen(int* width, int* height) {
  *width = GetSystemMetrics(SM_CXSCREEN);
  *height = GetSystemMetrics(SM_CYSCREEN);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = *width;
  info.bmiHeader.biHeight = -*height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(NULL);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = NULL;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
  DWORD* pixels = NULL;
  if (bitmap != NULL) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (BitBlt(memory, 0, 0, *width, *height, screen, 0, 0, SRCCOPY)) {
      SIZE_T bytes = static_cast<SIZE_T>(*width) * *height * sizeof(DWORD);
      pixels = static_cast<DWORD*>(LocalAlloc(LMEM_FIXED, bytes));
      // The pixels are copied because the section's memory goes away with DeleteObject.
      if (pixels != NULL) memcpy(pixels, bits, bytes);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(NULL, screen);
  return pixels;
}

DWORD AreaChecksum(const DWORD* pixels, int width, int height, RECT area) {
  DWORD sum = 2166136261u;  // FNV-1a over the colours, row by row
  // The area is clamped to the image bounds. The top byte of each pixel is masked off, so only the
  // colour counts.
  for (int y = area.top > 0 ? area.top : 0; y < area.bottom && y < height; ++y)
    for (int x = area.left > 0 ? area.left : 0; x < area.right && x < width; ++x)
      sum = (sum ^ (pixels[y * width + x] & 0xFFFFFF)) * 16777619u;
  return sum;
}

// Counts distinct colours in the clamped area by sorting a copy and counting changes between
// neighbours. For example, red, blue, red gives 2. An empty area gives 0.
int DistinctColours(const DWORD* pixels, int width, int height, RECT area) {
  if (area.left < 0) area.left = 0;
  if (area.top < 0) area.top = 0;
  if (area.right > width) area.right = width;
  if (area.bottom > height) area.bottom = height;
  if (area.right <= area.left || area.bottom <= area.top) return 0;
  int areaWidth = area.right - area.left;
  int count = areaWidth * (area.bottom - area.top);
  DWORD* colours = static_cast<DWORD*>(malloc(count * sizeof(DWORD)));
  if (colours == NULL) return 0;
  for (int y = area.top; y < area.bottom; ++y)
    memcpy(colours + (y - area.top) * areaWidth, pixels + y * width + area.left,
           areaWidth * sizeof(DWORD));
  qsort(colours, count, sizeof(DWORD), CompareColours);
  int distinct = 1;
  for (int i = 1; i < count; ++i)
    distinct += (colours[i] & 0xFFFFFF) != (colours[i - 1] & 0xFFFFFF);
  free(colours);
  return distinct;
}

bool SavePng(const DWORD* pixels, int width, int height, const WCHAR* path) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, NULL) != Gdiplus::Ok) return false;
  bool saved = false;
  CLSID png;
  if (FindEncoder(L"image/png", &png)) {
    // The Bitmap reads the caller's pixels with a stride of width * 4, and 32bppRGB ignores the
    // top byte. It is scoped inside this block so it is destroyed before GdiplusShutdown.
    Gdiplus::Bitmap picture(width, height, width * 4, PixelFormat32bppRGB,
                            reinterpret_cast<BYTE*>(const_cast<DWORD*>(pixels)));
    saved = picture.Save(path, &png, NULL) == Gdiplus::Ok;
  }
  Gdiplus::GdiplusShutdown(token);
  return saved;
}
