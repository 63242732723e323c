#include "launcher/file_list.h"

#include <shellapi.h>

#include "app/app_state.h"
#include "launcher/browse_path.h"
#include "launcher/menu_buttons.h"
#include "resources/resource.h"

namespace {

// The first entries show while the rest of a large folder is read.
constexpr int EarlyUpdateCount = 16;
// Each of the three units takes 16 bits, the group the bit above them.
constexpr int GroupShift = 48;
static_assert(sizeof(LPARAM) * 8 > GroupShift, "the sort key needs 49 bits of item data");

// The list's state while one folder is read into it.
struct Listing {
  HWND dialog;
  HWND list;
  HIMAGELIST images;
  int count;
};

void InsertEntry(Listing& listing, const WCHAR* name, int image, LPARAM key) {
  LVITEMW item;
  memset(&item, 0, sizeof(item));
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = listing.count;
  item.pszText = const_cast<WCHAR*>(name);
  item.iImage = image;
  item.lParam = key;
  SendMessageW(listing.list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  if (++listing.count == EarlyUpdateCount) UpdateWindow(listing.dialog);
}

// The shell's small icon of the file, appended to the image list; image 1 when it has none.
int FileImage(Listing& listing, const WCHAR* name) {
  WCHAR path[MAX_PATH];
  JoinPath(path, MAX_PATH, AppState.BrowseFolder, name);
  SHFILEINFO info;
  memset(&info, 0, sizeof(info));
  SHGetFileInfo(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON);
  if (info.hIcon == NULL) return 1;
  int image = ImageList_ReplaceIcon(listing.images, -1, info.hIcon);
  DestroyIcon(info.hIcon);
  return image >= 0 ? image : 1;
}

void ListFolders(Listing& listing) {
  WCHAR pattern[MAX_PATH];
  JoinPath(pattern, MAX_PATH, AppState.BrowseFolder, TEXT("*.*"));
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      InsertEntry(listing, found.cFileName, 0, FileSortKey(found.cFileName, TRUE));
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

void ListFiles(Listing& listing) {
  WCHAR pattern[MAX_PATH];
  JoinPath(pattern, MAX_PATH, AppState.BrowseFolder, AppState.BrowseFilter);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    int image = FileImage(listing, found.cFileName);
    InsertEntry(listing, found.cFileName, image, FileSortKey(found.cFileName, FALSE));
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// The device's root is the empty folder; its attributes are those of "\".
BOOL FolderExists(const WCHAR* folder) {
  DWORD attributes = GetFileAttributesW(folder[0] ? folder : TEXT("\\"));
  return attributes != INVALID_FILE_ATTRIBUTES;
}

void EnterFolder(HWND dialog, const WCHAR* path, const WCHAR* name) {
  SetDlgItemTextW(dialog, IDC_FILE_NAME, TEXT(""));
  SetDlgItemTextW(dialog, IDC_ITEM_TITLE, TEXT(""));
  CopyInto(AppState.BrowseFolder, path);
  CopyInto(AppState.BrowseFolderLabel, name);
  DrawMenuButton(dialog, IDC_FOLDER_BUTTON);
  FillFileList(dialog);
  SendMessageW(dialog, WM_PAINT, 0, 0);
}

// The File field takes the name, the Title field the name without its extension.
void ChooseFile(HWND dialog, const WCHAR* name) {
  WCHAR title[MAX_PATH];
  CopyBounded(title, MAX_PATH, name);
  if (WCHAR* dot = wcsrchr(title, '.')) *dot = 0;
  SetDlgItemTextW(dialog, IDC_FILE_NAME, name);
  SetDlgItemTextW(dialog, IDC_ITEM_TITLE, title);
}

}  // namespace

LPARAM FileSortKey(const WCHAR* name, BOOL isFolder) {
  ULONG_PTR key = isFolder ? 0 : 1;
  for (int i = 0; i < 3; i++) {
    WCHAR unit = *name;
    if (unit) name++;
    key = (key << 16) | unit;
  }
  return static_cast<LPARAM>(key);
}

int CALLBACK CompareFileSortKeys(LPARAM first, LPARAM second, LPARAM) {
  ULONG_PTR a = static_cast<ULONG_PTR>(first), b = static_cast<ULONG_PTR>(second);
  if (a < b) return -1;
  return a > b ? 1 : 0;
}

void FillFileList(HWND dialog) {
  Listing listing = {dialog, GetDlgItem(dialog, IDC_FILE_LIST), NULL, 0};
  SendMessageW(listing.list, LVM_DELETEALLITEMS, 0, 0);
  listing.images =
      reinterpret_cast<HIMAGELIST>(SendMessageW(listing.list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  if (listing.images) {
    ImageList_Remove(listing.images, -1);
    ImageList_ReplaceIcon(listing.images, -1, AppState.FolderIcon);
  }
  if (!FolderExists(AppState.BrowseFolder)) return;
  SetCursor(LoadCursorW(NULL, IDC_WAIT));
  ListFolders(listing);
  ListFiles(listing);
  SendMessageW(listing.list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(CompareFileSortKeys));
  SetCursor(NULL);
}

void OnFileListNotify(HWND dialog, const NMHDR* notification) {
  if (notification->code != LVN_ITEMCHANGED) return;
  const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(notification);
  WCHAR name[MAX_PATH] = {};
  LVITEMW item;
  memset(&item, 0, sizeof(item));
  item.iSubItem = 0;
  item.pszText = name;
  item.cchTextMax = MAX_PATH;
  SendMessageW(notification->hwndFrom, LVM_GETITEMTEXTW, static_cast<WPARAM>(change->iItem),
               reinterpret_cast<LPARAM>(&item));
  WCHAR path[MAX_PATH];
  JoinPath(path, MAX_PATH, AppState.BrowseFolder, name);
  DWORD attributes = GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    EnterFolder(dialog, path, name);
  else
    ChooseFile(dialog, name);
}
