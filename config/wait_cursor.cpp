#include "config/wait_cursor.h"

void ShowWaitCursor() {
  SetCursor(LoadCursorW(NULL, IDC_WAIT));
}

void HideWaitCursor() {
  SetCursor(NULL);
}
