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

// A device also takes a process handle for the module: the program file of that process.
DWORD WINAPI CeGetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  DWORD length = GetModuleFileNameW(module, fileName, size);
  if (length != 0 || module == NULL || GetLastError() != ERROR_MOD_NOT_FOUND) return length;
  DWORD units = size;
  if (!QueryFullProcessImageNameW(reinterpret_cast<HANDLE>(module), 0, fileName, &units)) return 0;
  return units;
}

// A device brings the window's last active owned window forward when the low bit is set.
BOOL WINAPI CeSetForegroundWindow(HWND window) {
  UINT_PTR value = reinterpret_cast<UINT_PTR>(window);
  if (value & 1) window = GetLastActivePopup(reinterpret_cast<HWND>(value & ~UINT_PTR{1}));
  return SetForegroundWindow(window);
}

// A device accepts a colour index marked with SYS_COLOR_INDEX_FLAG.
DWORD WINAPI CeGetSysColor(int index) { return GetSysColor(index & ~SYS_COLOR_INDEX_FLAG); }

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
