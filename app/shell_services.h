// What the program asks of the Pocket PC shell library, in one place: the menu bar's messages,
// gesture recognition and full-screen dialogs.
#pragma once
#include <windows.h>

// The popup menu of a drop-down button of the menu bar (40017 View, 40082 Tools); it can be
// changed in place.
HMENU GetMenuBarSubMenu(UINT buttonCommand);
void HideMenuBarButton(UINT buttonCommand, BOOL hide);
void PressMenuBarButton(UINT buttonCommand, BOOL pressed);
// TRUE when the stylus that went down at (x, y) in client is held (tap-and-hold); FALSE for a
// plain tap.
BOOL IsTapAndHold(HWND client, int x, int y);
// Full screen, the input panel down, and a Done button that sends IDOK to the dialog.
void InitFullScreenDialog(HWND dialog);
