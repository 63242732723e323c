// What the Program Settings and Pane Settings dialogs share: the heading's font and colours,
// the arrows beside their number field, and letting go of OpenDialog.
#pragma once
#include <windows.h>

// The heading (control 1007) in the program's heading font.
void SetHeadingFont(HWND dialog);
// The heading in blue on white; other statics keep the dialog's colours (FALSE).
BOOL HeadingColours(HDC dc, HWND control);
// The up-down control (1024) beside the number field, holding it to low..high.
void PrepareArrows(HWND dialog, int low, int high);
// Clears OpenDialog when it still names this dialog (another may already hold the slot).
void ForgetOpenDialog(HWND dialog);
