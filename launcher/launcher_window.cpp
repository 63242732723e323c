// Placeholder until the launcher is painted and takes taps: it handles no message yet.
#include "launcher/launcher_window.h"

BOOL LauncherProc(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}
