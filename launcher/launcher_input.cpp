#include "launcher/launcher_input.h"

LRESULT OnLauncherTap(HWND, UINT, WPARAM, LPARAM) {
  return 0;
}

LRESULT OnLauncherHelp(HWND) {
  return 0;
}
