#include "config/popup_menu.h"

UINT ChooseFromMenu(HMENU menu, int x, int y, HWND window) {
  UINT chosen = static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD, x, y, window, NULL));
  DestroyMenu(menu);
  return chosen;
}
