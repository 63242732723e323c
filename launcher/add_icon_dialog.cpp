#include "launcher/add_icon_dialog.h"

#include <windows.h>

#include <aygshell.h>
#include <commctrl.h>

#include "app/app_state.h"
#include "app/dialog_templates.h"
#include "app/shell_services.h"
#include "config/item_storage.h"
#include "config/settings_dialog_common.h"
#include "launcher/browse_path.h"
#include "launcher/file_list.h"
#include "launcher/launch.h"
#include "launcher/menu_buttons.h"
#include "resources/resource.h"

namespace {

constexpr int ButtonsTop = 59;
constexpr int ButtonHeight = 20;
constexpr int ExtButtonWidth = 46;
constexpr int ListTop = ButtonsTop + ButtonHeight;
constexpr int ShortestFileName = 4;  // a name of 3 characters or fewer adds nothing
constexpr UINT ImageListFlags = ILC_COLORDDB | ILC_MASK;

// The menu buttons side by side under the fields, the list below them down to the bottom.
void PlaceControls(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  int width = client.right - client.left;
  int height = client.bottom - client.top;
  MoveWindow(GetDlgItem(dialog, IDC_FOLDER_BUTTON), 0, ButtonsTop, width - ExtButtonWidth,
             ButtonHeight, FALSE);
  MoveWindow(GetDlgItem(dialog, IDC_FILTER_BUTTON), width - ExtButtonWidth, ButtonsTop,
             ExtButtonWidth, ButtonHeight, FALSE);
  MoveWindow(GetDlgItem(dialog, IDC_FILE_LIST), 0, ListTop, width + 1, height - ListTop, FALSE);
}

// A small image list and one column as wide as the screen less its scroll bar; without the
// list-view classes or an image list the list gets neither.
void PrepareFileList(HWND dialog) {
  INITCOMMONCONTROLSEX classes = {sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  if (!InitCommonControlsEx(&classes)) return;
  HIMAGELIST images = ImageList_Create(16, 16, ImageListFlags, 1, 0);
  if (images == NULL) return;
  HWND list = GetDlgItem(dialog, IDC_FILE_LIST);
  SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
  LVCOLUMNW column;
  memset(&column, 0, sizeof(column));
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = GetSystemMetrics(SM_CXSCREEN) - GetSystemMetrics(SM_CXVSCROLL);
  column.iSubItem = 0;
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
}

// The first opening of the run starts in the Start menu's Programs folder with shortcuts.
void SetFirstBrowseState() {
  if (AppState.BrowseStateSet) return;
  CopyInto(AppState.BrowseFolder, TEXT("\\Windows\\Start Menu\\Programs"));
  CopyInto(AppState.BrowseFolderLabel, TEXT("Programs"));
  CopyInto(AppState.BrowseFilter, TEXT("*.Lnk"));
  CopyInto(AppState.BrowseFilterLabel, TEXT("*.Lnk"));
  AppState.BrowseStateSet = 1;
}

BOOL InitAddIconDialog(HWND dialog) {
  AppState.OpenDialog = dialog;
  InitFullScreenDialog(dialog);
  PlaceControls(dialog);
  PrepareFileList(dialog);
  SetFirstBrowseState();
  FillFileList(dialog);
  return FALSE;
}

void CloseAddIconDialog(HWND dialog) {
  SipShowIM(SIPF_OFF);
  DestroyWindow(dialog);
  ForgetOpenDialog(dialog);
}

// The typed name is taken as it stands, within the folder listed.
void AddChosenFile(HWND dialog) {
  WCHAR name[MAX_PATH] = {};
  WCHAR title[MAX_PATH] = {};
  GetDlgItemTextW(dialog, IDC_FILE_NAME, name, MAX_PATH);
  GetDlgItemTextW(dialog, IDC_ITEM_TITLE, title, MAX_PATH);
  ItemList* pane = AppState.PaneLists[AppState.Settings.CurrentPane];
  if (wcslen(name) >= ShortestFileName) {
    WCHAR path[MAX_PATH];
    JoinPath(path, MAX_PATH, AppState.BrowseFolder, name);
    IconItem* item = NewIconItem(NULL, title, path);
    if (item != NULL && !AppendItem(pane, item)) DeleteIconItem(item);
  }
  SipShowIM(SIPF_OFF);
  SaveItemList(pane, TEXT("L"), static_cast<int>(AppState.Settings.CurrentPane));
  DestroyWindow(dialog);
  ForgetOpenDialog(dialog);
}

void OnAddIconCommand(HWND dialog, WORD id) {
  switch (id) {
    case IDOK: CloseAddIconDialog(dialog); break;
    case IDC_ADD: AddChosenFile(dialog); break;
    case IDC_FOLDER_BUTTON: OnFolderMenu(dialog); break;
    case IDC_FILTER_BUTTON: OnFilterMenu(dialog); break;
    default: break;
  }
}

BOOL OnDrawItem(HWND dialog, WPARAM id) {
  if (id != IDC_FOLDER_BUTTON && id != IDC_FILTER_BUTTON) return FALSE;
  DrawMenuButton(dialog, static_cast<int>(id));
  return TRUE;
}

BOOL OnNotify(HWND dialog, WPARAM id, LPARAM lParam) {
  if (id == IDC_FILE_LIST) OnFileListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
  return FALSE;
}

// Another window became active: the dialog closes as Done closes it, adding nothing.
BOOL OnActivate(HWND dialog, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK AddIconProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return InitAddIconDialog(dialog);
    case WM_COMMAND: OnAddIconCommand(dialog, LOWORD(wParam)); return FALSE;
    case WM_DRAWITEM: return OnDrawItem(dialog, wParam);
    case WM_NOTIFY: return OnNotify(dialog, wParam, lParam);
    case WM_HELP: OpenHelpTopic(TEXT("Main_Contents")); return FALSE;
    case WM_ACTIVATE: return OnActivate(dialog, wParam);
    default: return FALSE;
  }
}

void OpenAddIconDialog() {
  AppState.OpenDialog = CreateDialogFromTemplate(IDD_ADD_ICON, AppState.MainWindow, AddIconProc);
}
