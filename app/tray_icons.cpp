#include "app/tray_icons.h"

#include "app/app_ids.h"

BOOL SetTrayIcon(HWND window, DWORD action, UINT id, HICON icon, LPCWSTR tip) {
  NOTIFYICONDATA data;
  memset(&data, 0, sizeof(data));
  data.cbSize = sizeof(data);
  data.hWnd = window;
  data.uID = id;
  data.uFlags = NIF_MESSAGE | NIF_TIP | (icon != NULL ? NIF_ICON : 0);
  data.uCallbackMessage = TrayCallbackMessage;
  data.hIcon = icon;
  if (tip != NULL) wcsncpy(data.szTip, tip, 63);
  data.szTip[63] = 0;
  return Shell_NotifyIcon(action, &data) ? TRUE : FALSE;
}

void AddTaskTrayIcon(HWND window, const IconItem* task) {
  if (task->TrayId == 0) return;
  SetTrayIcon(window, NIM_ADD, task->TrayId, task->Icon, task->Title);
}

void DeleteTaskTrayIcon(HWND window, const IconItem* task) {
  if (task->TrayId == 0) return;
  SetTrayIcon(window, NIM_DELETE, task->TrayId, NULL, task->Title);
}
