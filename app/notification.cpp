#include "app/notification.h"

#include <windows.h>

#include <aygshell.h>

#include "app/app_ids.h"
#include "app/app_state.h"
#include "resources/resource.h"

const CLSID TitleBarNotificationClass = {
    0x7a3c51e2, 0x94d0, 0x4b6f, {0x8e, 0x21, 0x5c, 0x0f, 0xb3, 0x6a, 0xd9, 0x47}};

LRESULT AddTitleBarNotification() {
  static const WCHAR kNoHtml[] = TEXT("");
  SHNOTIFICATIONDATA& data = AppState.TitleBarNotification;
  memset(&data, 0, sizeof(data));
  AppState.NotificationIcon = static_cast<HICON>(
      LoadImageW(AppState.Instance, MAKEINTRESOURCE(IDI_NOTIFICATION), IMAGE_ICON, 16, 16, 0));
  data.cbStruct = sizeof(data);
  data.dwID = TitleBarNotificationId;
  data.npPriority = SHNP_INFORM;
  data.csDuration = 1;
  data.hicon = AppState.NotificationIcon;
  data.grfFlags = SHNF_STRAIGHTTOTRAY;
  data.clsid = TitleBarNotificationClass;
  data.hwndSink = AppState.MainWindow;
  data.pszHTML = kNoHtml;
  data.pszTitle = AppState.WindowTitle;
  SHNotificationRemove(&data.clsid, data.dwID);
  return SHNotificationAdd(&data);
}

void RemoveTitleBarNotification() {
  const SHNOTIFICATIONDATA& data = AppState.TitleBarNotification;
  SHNotificationRemove(&data.clsid, data.dwID);
}
