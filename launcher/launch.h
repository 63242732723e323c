// Everything the program starts: a launcher item through the shell, a control-panel page through
// the device's control-panel program, a page found by a word of its name, and a help topic in the
// device's help viewer. None of them waits for what it started or reports a failure.
#pragma once
#include <windows.h>

// A menu label holds a control-panel page's name (at most 31 units) or a search word.
constexpr int ControlPanelLabelSize = 32;

// A control-panel page as the launcher's gauge strip names it.
struct ControlPanelPage {
  int Number;                          // the page's position in the control panel's list
  WCHAR Label[ControlPanelLabelSize];  // for a menu line: "&&" shows one ampersand
};

// Opens a launcher item: its Path through the shell (a program, a shortcut's target with its
// arguments, a document in its program); an item without a path opens control-panel applet
// TrayId (0 for every launcher item).
void LaunchItem(const struct IconItem* item);
// Starts \Windows\ctlpnl.exe on the page, tab 0.
void OpenControlPanelPage(int number);
// The control panel's first page whose name contains word (exact case), with its name as label;
// otherwise the fallback number and the word itself ("Screen Light" for the backlight's 6).
ControlPanelPage LookUpControlPanelPage(LPCWSTR word, int fallbackNumber);
// Starts peghelp.exe on "file:<window title>.htm#<topic>". Returns whether it started.
BOOL OpenHelpTopic(LPCWSTR topic);
