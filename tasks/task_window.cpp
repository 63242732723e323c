// What a top-level window tells about itself: its program file, its title, its class; and
// whether it is a task at all.
#include "tasks/task_window.h"

#include "app/app_state.h"

namespace {

constexpr int TitleUnits = 96;
constexpr int ClassNameUnits = 50;

// The program file of the process that owns window; FALSE when it cannot be named (such a
// window is skipped: a task without a program file could show no icon and no name).
BOOL ReadProgramPath(HWND window, WCHAR* path) {
  DWORD processId = 0;
  if (GetWindowThreadProcessId(window, &processId) == 0 || processId == 0) return FALSE;
  path[0] = 0;
  // The process identifier stands in for a module handle: the platform's way to name another
  // process's program file.
  HMODULE process = reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(processId));
  DWORD length = GetModuleFileNameW(process, path, MAX_PATH);
  if (length == 0) return FALSE;
  path[length < MAX_PATH ? length : MAX_PATH - 1] = 0;
  return TRUE;
}

void ReadTitle(HWND window, WCHAR* title) {
  int length = GetWindowTextW(window, title, TitleUnits);
  if (length < 0) length = 0;
  if (length > TitleUnits - 1) length = TitleUnits - 1;
  title[length] = 0;
}

}  // namespace

IconItem* ReadTaskWindow(HWND window) {
  WCHAR path[MAX_PATH];
  if (!ReadProgramPath(window, path)) return NULL;
  WCHAR title[TitleUnits];
  ReadTitle(window, title);
  WCHAR className[ClassNameUnits];
  className[0] = 0;
  GetClassNameW(window, className, ClassNameUnits);
  className[ClassNameUnits - 1] = 0;
  const WCHAR* backslash = wcsrchr(path, '\\');
  if (backslash == NULL) return NULL;
  const WCHAR* fileName = backslash + 1;
  if (wcscmp(fileName, TEXT("calc.exe")) == 0 && wcscmp(className, TEXT("ADVCALC")) == 0) {
    wcscpy(title, TEXT("Calculator"));
  } else if (title[0] == 0 || wcscmp(fileName, TEXT("shell32.exe")) == 0) {
    return NULL;
  }
  // Keeps the program's own window out of the list, with any window whose title holds its name.
  if (wcsstr(title, TEXT("Velloran")) != NULL) return NULL;
  return NewIconItem(window, title, path);
}
