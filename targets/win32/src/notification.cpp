// The device's title-bar notifications as desktop notification-area icons, owned by a hidden
// message window of the layer. Each notification, named by its class identifier and id, gets an
// icon of its own; a click on it sends the notification's sink WM_NOTIFY (SHNN_ICONCLICKED) as
// a tap on a device does. Both calls answer with an error code and set no last error.
#include <windows.h>

#include <aygshell.h>
#include <shellapi.h>
#include <string.h>

#include <vector>

// The layer makes its own windows with the desktop's call.
#undef CreateWindowExW

namespace {

constexpr UINT kIconMessage = WM_APP + 1;
constexpr WCHAR kIconWindowClass[] = L"VelloranNotificationIcons";

struct Notification {
  CLSID clsid;
  DWORD id;
  UINT iconId;  // the notification-area icon's id under the icon window
  HWND sink;
  LPARAM param;
};

std::vector<Notification> notifications;
UINT nextIconId = 1;

Notification* Find(const CLSID& clsid, DWORD id) {
  for (Notification& n : notifications)
    if (n.id == id && memcmp(&n.clsid, &clsid, sizeof(CLSID)) == 0) return &n;
  return NULL;
}

// A click on a notification's icon: its sink hears of it as a tap on the device's title bar.
void OnIconClicked(HWND window, UINT iconId) {
  for (const Notification& n : notifications) {
    if (n.iconId != iconId) continue;
    NMSHN note = {};
    note.hdr.hwndFrom = window;
    note.hdr.idFrom = n.id;
    note.hdr.code = SHNN_ICONCLICKED;
    note.lParam = n.param;
    GetCursorPos(&note.pt);
    SendMessageW(n.sink, WM_NOTIFY, n.id, reinterpret_cast<LPARAM>(&note));
    return;
  }
}

LRESULT CALLBACK IconWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kIconMessage && LOWORD(lParam) == WM_LBUTTONUP)
    OnIconClicked(window, static_cast<UINT>(wParam));
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND IconWindow() {
  static HWND window = NULL;
  if (window != NULL && IsWindow(window)) return window;
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = IconWindowProc;
  windowClass.hInstance = GetModuleHandleW(NULL);
  windowClass.lpszClassName = kIconWindowClass;
  RegisterClassW(&windowClass);  // already registered when an earlier window went
  window = CreateWindowExW(0, kIconWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL,
                           windowClass.hInstance, NULL);
  return window;
}

bool SetIcon(DWORD action, const Notification& n, const SHNOTIFICATIONDATA& data) {
  NOTIFYICONDATAW icon = {};
  icon.cbSize = sizeof(icon);
  icon.hWnd = IconWindow();
  icon.uID = n.iconId;
  icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon.uCallbackMessage = kIconMessage;
  icon.hIcon = data.hicon;
  if (data.pszTitle != NULL) lstrcpynW(icon.szTip, data.pszTitle, ARRAYSIZE(icon.szTip));
  return icon.hWnd != NULL && Shell_NotifyIconW(action, &icon);
}

}  // namespace

// A device first shows a bubble with the title and HTML text unless SHNF_STRAIGHTTOTRAY asks
// otherwise; here only the icon shows, with the title as its tip. A notification with the same
// class identifier and id is replaced in place. ERROR_NOT_READY when the desktop has no
// notification area to take the icon.
LRESULT WINAPI SHNotificationAdd(SHNOTIFICATIONDATA* data) {
  if (data == NULL || data->cbStruct != sizeof(*data)) return ERROR_INVALID_PARAMETER;
  Notification* existing = Find(data->clsid, data->dwID);
  Notification n = existing ? *existing : Notification{data->clsid, data->dwID, nextIconId, 0, 0};
  n.sink = data->hwndSink;
  n.param = data->lParam;
  if (!SetIcon(existing ? NIM_MODIFY : NIM_ADD, n, *data)) return ERROR_NOT_READY;
  if (existing != NULL) {
    *existing = n;
  } else {
    notifications.push_back(n);
    ++nextIconId;
  }
  return ERROR_SUCCESS;
}

// ERROR_NOT_FOUND for a notification that is not shown, as on the device.
LRESULT WINAPI SHNotificationRemove(const CLSID* clsid, DWORD id) {
  if (clsid == NULL) return ERROR_INVALID_PARAMETER;
  Notification* n = Find(*clsid, id);
  if (n == NULL) return ERROR_NOT_FOUND;
  NOTIFYICONDATAW icon = {};
  icon.cbSize = sizeof(icon);
  icon.hWnd = IconWindow();
  icon.uID = n->iconId;
  Shell_NotifyIconW(NIM_DELETE, &icon);
  notifications.erase(notifications.begin() + (n - notifications.data()));
  return ERROR_SUCCESS;
}
