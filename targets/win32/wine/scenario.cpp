// Velloran's desktop build, driven under Wine as a person would: it starts, a second program
// becomes a task with a notification icon, Velloran's window brought forward lists it and shows
// the launcher, Stop closes it, and Exit stores the settings. Every step says whether it held;
// the first that does not ends the run with its number as the exit code.
//   wine_scenario.exe VELLORAN_EXE SCREENSHOT_PNG
#include <windows.h>

#include <stdio.h>

#include "app/app_ids.h"
#include "desktop_probe.h"
#include "resources/resource.h"
#include "tasks/task_paint.h"

namespace {

const WCHAR kWindowClass[] = L"Brimwell Velloran";
const WCHAR kWindowTitle[] = L"Velloran";
const WCHAR kSettingsKey[] = L"SOFTWARE\\Apps\\Brimwell Velloran";
constexpr DWORD kSettingsSize = 340;
constexpr DWORD kStartMs = 30000;  // a first start in a new prefix loads much of Wine
constexpr DWORD kStepMs = 15000;

struct Scenario {
  const WCHAR* velloranPath;
  const WCHAR* screenshotPath;
  PROCESS_INFORMATION velloran;
  PROCESS_INFORMATION notepad;
  HWND main;
  HWND notepadWindow;
  int otherTasks;  // the tasks Velloran listed before Notepad started (Wine's tray, say)
  DWORD header;    // the header's pixels before a tap on it, as a checksum
  char why[256];   // why a step failed
  char note[128];  // what a step found, for the log
};

// A step fails with a reason, formatted into the scenario.
bool Fail(Scenario& s, const char* reason) {
  lstrcpynA(s.why, reason, sizeof(s.why));
  return false;
}

bool MainWindowShown(void* context) {
  Scenario& s = *static_cast<Scenario*>(context);
  s.main = FindWindowW(kWindowClass, kWindowTitle);
  return s.main != NULL && IsWindowVisible(s.main);
}

// The main window, or the launcher it owns, is the active one.
bool MainWindowInFront(void* context) {
  Scenario& s = *static_cast<Scenario*>(context);
  HWND front = GetForegroundWindow();
  return (front == s.main || GetWindow(front, GW_OWNER) == s.main) && IsWindowVisible(s.main) &&
         !IsIconic(s.main);
}

bool NotepadShown(void* context) {
  Scenario& s = *static_cast<Scenario*>(context);
  s.notepadWindow = VisibleWindowOf(s.notepad.dwProcessId);
  return s.notepadWindow != NULL;
}

bool NotepadInFront(void* context) {
  Scenario& s = *static_cast<Scenario*>(context);
  return GetForegroundWindow() == s.notepadWindow;
}

int TaskIcons(const Scenario& s) {
  return CountNotificationIcons(s.main, FirstTaskTrayId, TaskTrayIdCount);
}

// Velloran lists every other titled window: here, those Wine shows of its own.
bool OthersListed(void* context) {
  Scenario& s = *static_cast<Scenario*>(context);
  s.otherTasks = CountTitledWindows(kWindowTitle);
  return TaskIcons(s) == s.otherTasks;
}

bool NotepadIsATask(void* context) {
  Scenario& s = *static_cast<Scenario*>(context);
  return TaskIcons(s) == s.otherTasks + 1;
}

bool NotepadGone(void* context) {
  Scenario& s = *static_cast<Scenario*>(context);
  return ProcessEnded(s.notepad.hProcess, NULL) && TaskIcons(s) == s.otherTasks;
}

bool VelloranEnded(void* context) {
  return ProcessEnded(static_cast<Scenario*>(context)->velloran.hProcess, NULL);
}

// Where a person taps Notepad's row, on the screen: the newest task is listed last.
POINT NotepadRow(const Scenario& s) {
  POINT at = {40, HeaderHeight + s.otherTasks * RowHeight + RowHeight / 2};
  ClientToScreen(s.main, &at);
  return at;
}

// The row shows on the screen, in front, with its icon and title drawn: the program has
// painted the list since Notepad joined it (its table of rows dates from that paint too).
bool NotepadRowShown(void* context) {
  Scenario& s = *static_cast<Scenario*>(context);
  POINT row = NotepadRow(s);
  if (WindowFromPoint(row) != s.main) return false;
  int width = 0, height = 0;
  DWORD* screen = CaptureScreen(&width, &height);
  if (screen == NULL) return false;
  RECT cells = {row.x - 36, row.y - RowHeight / 2 + 1, row.x + 200, row.y + RowHeight / 2 - 1};
  int colours = DistinctColours(screen, width, height, cells);
  LocalFree(screen);
  return colours >= 4;
}

bool StartVelloran(Scenario& s) {
  if (!StartProgram(s.velloranPath, &s.velloran)) return Fail(s, "CreateProcess failed");
  if (!WaitUntil(kStartMs, MainWindowShown, &s)) return Fail(s, "no main window shown");
  if (CountNotificationIcons(s.main, OwnTrayId, 1) != 1) return Fail(s, "no own tray icon");
  if (!WaitUntil(kStepMs, OthersListed, &s)) return Fail(s, "the open windows are not all listed");
  wsprintfA(s.note, ", %d other task(s)", s.otherTasks);
  return true;
}

bool StartNotepad(Scenario& s) {
  if (!StartProgram(L"notepad.exe", &s.notepad)) return Fail(s, "CreateProcess failed");
  return WaitUntil(kStartMs, NotepadShown, &s) || Fail(s, "Notepad showed no window");
}

bool NotepadBecomesATask(Scenario& s) {
  return WaitUntil(kStepMs, NotepadIsATask, &s) || Fail(s, "no tray icon of Velloran's for it");
}

// A second start finds the running copy and asks it forward, as its own tray icon's tap does.
bool BringVelloranForward(Scenario& s) {
  PROCESS_INFORMATION second;
  if (!StartProgram(s.velloranPath, &second)) return Fail(s, "CreateProcess failed");
  DWORD code = 0;
  bool ended = WaitForSingleObject(second.hProcess, kStepMs) == WAIT_OBJECT_0 &&
               ProcessEnded(second.hProcess, &code);
  CloseHandle(second.hThread);
  CloseHandle(second.hProcess);
  if (!ended) return Fail(s, "the second start did not end");
  if (code != 0) return Fail(s, "the second start failed");
  return WaitUntil(kStepMs, MainWindowInFront, &s) || Fail(s, "the main window is not in front");
}

// Taps Notepad's row until done() holds. Should a tap go astray on a loaded machine (read as the
// start of a hold, so that the row's menu opens), a person closes the menu, brings Velloran
// forward again if Notepad came to the front meanwhile, and taps again.
bool TapRowUntil(Scenario& s, bool (*done)(void*)) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0 && WindowFromPoint(NotepadRow(s)) != s.main) {
      if (!BringVelloranForward(s)) return false;
      WaitUntil(kStepMs, NotepadRowShown, &s);
    }
    Tap(NotepadRow(s));
    if (WaitUntil(kStepMs / 3, done, &s)) {
      if (attempt > 0) wsprintfA(s.note + lstrlenA(s.note), ", row tapped %d times", attempt + 1);
      return true;
    }
    const WORD escape[] = {VK_ESCAPE};
    PressKeys(escape, 1);
  }
  return false;
}

// The launcher is drawn (a plain or black strip has a handful of colours at most), the screen is
// kept for a person to look at, and a tap on Notepad's row brings it forward.
bool ListsNotepadAndShowsLauncher(Scenario& s) {
  if (!WaitUntil(kStepMs, NotepadRowShown, &s)) return Fail(s, "Notepad's row does not show");
  Sleep(300);  // the rest of the paints that follow activation
  int width = 0, height = 0;
  DWORD* screen = CaptureScreen(&width, &height);
  if (screen == NULL) return Fail(s, "the screen could not be read");
  bool saved = SavePng(screen, width, height, s.screenshotPath);
  RECT main;
  GetWindowRect(s.main, &main);
  RECT launcher = {0, main.bottom, width, height - MenuBarHeight};
  int colours = DistinctColours(screen, width, height, launcher);
  LocalFree(screen);
  if (!saved) return Fail(s, "the screenshot could not be written");
  if (colours < 16) return Fail(s, "the launcher shows a blank strip");
  return TapRowUntil(s, NotepadInFront) || Fail(s, "a tap on the row did not bring it");
}

// The list's header as the screen shows it, as a checksum of its pixels.
DWORD HeaderPixels(const Scenario& s) {
  RECT header;
  GetClientRect(s.main, &header);
  header.bottom = HeaderHeight;
  MapWindowPoints(s.main, NULL, reinterpret_cast<POINT*>(&header), 2);
  int width = 0, height = 0;
  DWORD* screen = CaptureScreen(&width, &height);
  if (screen == NULL) return 0;
  DWORD sum = AreaChecksum(screen, width, height, header);
  LocalFree(screen);
  return sum;
}

// The header shows something else, and it is still Velloran's window that shows there.
bool HeaderChanged(void* context) {
  Scenario& s = *static_cast<Scenario*>(context);
  POINT at = {40, HeaderHeight / 2};
  ClientToScreen(s.main, &at);
  return WindowFromPoint(at) == s.main && HeaderPixels(s) != s.header;
}

// Taps the header and waits until its mode text changes.
bool SwitchToStopMode(Scenario& s) {
  // The paints that follow activation end first: the header reads the same twice running.
  s.header = 0;
  for (int look = 0; look < 20 && HeaderChanged(&s); ++look) {
    s.header = HeaderPixels(s);
    Sleep(300);
  }
  POINT at = {40, HeaderHeight / 2};
  ClientToScreen(s.main, &at);
  Tap(at);
  return WaitUntil(kStepMs, HeaderChanged, &s);
}

// A tap on the list's header switches it to STOP mode, where a tap on a row stops that task.
bool StopClosesNotepad(Scenario& s) {
  if (!BringVelloranForward(s)) return false;
  if (!WaitUntil(kStepMs, NotepadRowShown, &s)) return Fail(s, "Notepad's row does not show");
  if (!SwitchToStopMode(s)) return Fail(s, "a tap on the header did not switch the mode");
  return TapRowUntil(s, NotepadGone) || Fail(s, "Notepad or its tray icon is still there");
}

bool ExitStoresSettings(Scenario& s) {
  PostMessageW(s.main, WM_COMMAND, IDM_EXIT, 0);
  if (!WaitUntil(kStepMs, VelloranEnded, &s)) return Fail(s, "Velloran did not end");
  HKEY key = NULL;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return Fail(s, "Velloran's registry key is missing");
  DWORD type = 0, size = 0;
  LONG read = RegQueryValueExW(key, L"Settings", NULL, &type, NULL, &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS) return Fail(s, "no Settings value");
  if (type != REG_BINARY || size != kSettingsSize) return Fail(s, "Settings is not 340 bytes");
  return true;
}

// The screen as a failed step left it, beside the screenshot: NAME_failed.png.
void KeepFailedScreen(const Scenario& s) {
  WCHAR path[MAX_PATH];
  lstrcpynW(path, s.screenshotPath, MAX_PATH - 8);
  int length = lstrlenW(path);
  if (length >= 4 && lstrcmpiW(path + length - 4, L".png") == 0) path[length - 4] = 0;
  lstrcatW(path, L"_failed.png");
  int width = 0, height = 0;
  DWORD* screen = CaptureScreen(&width, &height);
  if (screen == NULL) return;
  if (SavePng(screen, width, height, path))
    printf("wine scenario: the screen is kept as %ls\n", path);
  LocalFree(screen);
}

void EndStarted(PROCESS_INFORMATION& started) {
  if (started.hProcess == NULL) return;
  if (!ProcessEnded(started.hProcess, NULL)) TerminateProcess(started.hProcess, 1);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
}

}  // namespace

int wmain(int argc, WCHAR** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: wine_scenario.exe VELLORAN_EXE SCREENSHOT_PNG\n");
    return 100;
  }
  const struct {
    const char* name;
    bool (*run)(Scenario&);
  } steps[] = {{"Velloran starts and lists the windows open", StartVelloran},
               {"Notepad starts", StartNotepad},
               {"Notepad becomes a task with a tray icon", NotepadBecomesATask},
               {"a second start brings Velloran's window forward", BringVelloranForward},
               {"the window lists Notepad and shows the launcher", ListsNotepadAndShowsLauncher},
               {"in STOP mode a tap on the row closes Notepad", StopClosesNotepad},
               {"Exit stores the Settings record", ExitStoresSettings}};
  const int count = sizeof(steps) / sizeof(steps[0]);
  Scenario s = {};
  s.velloranPath = argv[1];
  s.screenshotPath = argv[2];
  int failed = 0;
  for (int i = 0; i < count && failed == 0; ++i) {
    DWORD start = GetTickCount();
    s.note[0] = 0;
    bool held = steps[i].run(s);
    double seconds = (GetTickCount() - start) / 1000.0;
    if (held) {
      printf("wine scenario: step %d/%d, %s: ok (%.1f s%s)\n", i + 1, count, steps[i].name, seconds,
             s.note);
    } else {
      printf("wine scenario: step %d/%d, %s: FAILED: %s\n", i + 1, count, steps[i].name, s.why);
      KeepFailedScreen(s);
      failed = i + 1;
    }
    fflush(stdout);
  }
  EndStarted(s.notepad);
  EndStarted(s.velloran);
  return failed;
}
