// Calls the program makes with their meaning on a device, where the desktop's differs. Each
// takes the device's arguments and answers as the device does, through the desktop's call.
#include <windows.h>

#undef GetModuleFileNameW
#undef SetForegroundWindow
#undef GetSysColor
#undef GetSysColorBrush
#undef ShowWindow
#undef CreateWindowExW
#undef CreateProcessW

// A device also takes a process for the module (its handle, which on a device is its
// identifier): the program file of that process. A desktop names a process by its identifier
// only, and answers for it through a handle opened for the purpose.
DWORD WINAPI CeGetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  DWORD length = GetModuleFileNameW(module, fileName, size);
  if (length != 0 || module == NULL || GetLastError() != ERROR_MOD_NOT_FOUND) return length;
  DWORD processId = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(module));
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == NULL) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  DWORD units = size;
  BOOL named = QueryFullProcessImageNameW(process, 0, fileName, &units);
  CloseHandle(process);
  return named ? units : 0;
}

namespace {

BOOL CALLBACK RepaintIfInGroup(HWND window, LPARAM root) {
  if (GetAncestor(window, GA_ROOTOWNER) == reinterpret_cast<HWND>(root) && IsWindowVisible(window))
    RedrawWindow(window, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  return TRUE;
}

// Brings the top owner of `window` to the top, activating it on the way (a desktop restacks
// a window it does not activate only in its own books, not always on the screen), with the
// windows it owns above it, and has the whole group paint itself again. A device repaints what a
// window's coming forward uncovers; a desktop that keeps a picture of every window shows the old
// one instead, so a program that draws what changed meanwhile only when asked to paint would show a
// stale picture.
void BringGroupForward(HWND window) {
  HWND root = GetAncestor(window, GA_ROOTOWNER);
  if (root == NULL) return;
  SetWindowPos(root, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EnumWindows(RepaintIfInGroup, reinterpret_cast<LPARAM>(root));
}

}  // namespace

// The low bit set asks a device to bring the window forward with its owner group (its top
// owner, and every window that one owns, above it) and to reactivate the window's last active
// owned window. A desktop moves only the activated window and what it owns to the top.
BOOL WINAPI CeSetForegroundWindow(HWND window) {
  UINT_PTR value = reinterpret_cast<UINT_PTR>(window);
  if (value & 1) {
    window = reinterpret_cast<HWND>(value & ~UINT_PTR{1});
    BringGroupForward(window);
    window = GetLastActivePopup(window);
  }
  return SetForegroundWindow(window);
}

// A device accepts a colour index marked with SYS_COLOR_INDEX_FLAG.
DWORD WINAPI CeGetSysColor(int index) {
  return GetSysColor(index & ~SYS_COLOR_INDEX_FLAG);
}

// A device accepts a colour index marked with SYS_COLOR_INDEX_FLAG.
HBRUSH WINAPI CeGetSysColorBrush(int index) {
  return GetSysColorBrush(index & ~SYS_COLOR_INDEX_FLAG);
}

// A device has no minimized state: SW_MINIMIZE sends the window behind the others and activates
// the next one; the window stays visible and is not iconic.
BOOL WINAPI CeShowWindow(HWND window, int command) {
  if (command != SW_MINIMIZE || GetParent(window) != NULL) return ShowWindow(window, command);
  BOOL wasVisible = IsWindowVisible(window);
  SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (GetForegroundWindow() == window) {
    HWND next = GetWindow(window, GW_HWNDFIRST);
    while (next != NULL && (next == window || !IsWindowVisible(next) || GetParent(next) != NULL))
      next = GetWindow(next, GW_HWNDNEXT);
    if (next != NULL) SetForegroundWindow(next);
  }
  return wasVisible;
}

// On a device a top-level window has a caption only when WS_CAPTION asks for one; the desktop
// gives every overlapped window a caption and a frame.
HWND WINAPI CeCreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                              int x, int y, int width, int height, HWND parent, HMENU menu,
                              HINSTANCE instance, LPVOID param) {
  if (!(style & WS_CHILD) && (style & WS_CAPTION) != WS_CAPTION) style |= WS_POPUP;
  return CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                         instance, param);
}

// A device takes null startup and process records; the new process's handles are then closed.
BOOL WINAPI CeCreateProcessW(LPCWSTR applicationName, LPWSTR commandLine,
                             LPSECURITY_ATTRIBUTES processAttributes,
                             LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles,
                             DWORD creationFlags, LPVOID environment, LPCWSTR currentDirectory,
                             LPSTARTUPINFOW startupInfo, LPPROCESS_INFORMATION processInformation) {
  STARTUPINFOW defaultStartup = {};
  defaultStartup.cb = sizeof(defaultStartup);
  PROCESS_INFORMATION ownInformation = {};
  BOOL started = CreateProcessW(applicationName, commandLine, processAttributes, threadAttributes,
                                inheritHandles, creationFlags, environment, currentDirectory,
                                startupInfo ? startupInfo : &defaultStartup,
                                processInformation ? processInformation : &ownInformation);
  if (started && processInformation == NULL) {
    CloseHandle(ownInformation.hThread);
    CloseHandle(ownInformation.hProcess);
  }
  return started;
}
