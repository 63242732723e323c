#include "launcher/file_list.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "app/app_state.h"
#include "config/wait_cursor.h"
#include "launcher/browse_path.h"
#include "launcher/menu_buttons.h"
#include "resources/resource.h"

namespace {

// The first entries show while the rest of a large folder is read.
constexpr int EarlyUpdateCount = 16;
// The key table starts with room for this many entries and doubles as the folder needs.
constexpr int FirstKeyCapacity = 64;
// The most entries the key table holds: its size in bytes must fit a UINT.
constexpr int MaxKeys = static_cast<int>(0x7FFFFFFFu / sizeof(FileSortKey));
// Item data is an entry's index into the key table, below MaxKeys: a value at or above 0 of the
// signed 32-bit LPARAM of a device, as of a 64-bit build.
static_assert(MaxKeys - 1 <= 0x7FFFFFFF, "item data must fit a 32-bit LPARAM");

// The list's state while one folder is read into it.
struct Listing {
  HWND dialog;
  HWND list;
  HIMAGELIST images;
  int count;
  // The sort key of each entry, at the index its item data holds. Once the table cannot grow
  // it is freed and keysLost set: the listing then stays in the order read, folders first.
  FileSortKey* keys;
  int capacity;
  BOOL keysLost;
};

// Frees the key table for good: the listing stays in the order read.
void LoseKeys(Listing& listing) {
  if (listing.keys != NULL) LocalFree(listing.keys);
  listing.keys = NULL;
  listing.keysLost = TRUE;
}

// Makes room for the key of entry listing.count; FALSE when the table cannot grow.
BOOL RoomForKey(Listing& listing) {
  if (listing.keysLost) return FALSE;
  if (listing.count < listing.capacity) return TRUE;
  if (listing.capacity > MaxKeys / 2) {
    LoseKeys(listing);
    return FALSE;
  }
  int capacity = listing.capacity == 0 ? FirstKeyCapacity : listing.capacity * 2;
  UINT bytes = static_cast<UINT>(capacity) * static_cast<UINT>(sizeof(FileSortKey));
  void* grown = listing.keys == NULL ? LocalAlloc(LMEM_FIXED, bytes)
                                     : LocalReAlloc(listing.keys, bytes, LMEM_MOVEABLE);
  if (grown == NULL) {
    LoseKeys(listing);
    return FALSE;
  }
  listing.keys = static_cast<FileSortKey*>(grown);
  listing.capacity = capacity;
  return TRUE;
}

void InsertEntry(Listing& listing, const WCHAR* name, int image, BOOL isFolder) {
  if (RoomForKey(listing)) listing.keys[listing.count] = MakeFileSortKey(name, isFolder);
  LVITEMW item;
  memset(&item, 0, sizeof(item));
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = listing.count;
  item.pszText = const_cast<WCHAR*>(name);
  item.iImage = image;
  item.lParam = listing.count;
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
      InsertEntry(listing, found.cFileName, 0, TRUE);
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
    InsertEntry(listing, found.cFileName, image, FALSE);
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

FileSortKey MakeFileSortKey(const WCHAR* name, BOOL isFolder) {
  FileSortKey key;
  key.group = isFolder ? 0 : 1;
  for (int i = 0; i < 3; i++) {
    key.units[i] = *name;
    if (*name) name++;
  }
  return key;
}

int CALLBACK CompareFileEntries(LPARAM first, LPARAM second, LPARAM keys) {
  const FileSortKey* table = reinterpret_cast<const FileSortKey*>(keys);
  const FileSortKey& a = table[first];
  const FileSortKey& b = table[second];
  if (a.group != b.group) return a.group < b.group ? -1 : 1;
  for (int i = 0; i < 3; i++)
    if (a.units[i] != b.units[i]) return a.units[i] < b.units[i] ? -1 : 1;
  return 0;
}

void FillFileList(HWND dialog) {
  Listing listing = {dialog, GetDlgItem(dialog, IDC_FILE_LIST), NULL, 0, NULL, 0, FALSE};
  SendMessageW(listing.list, LVM_DELETEALLITEMS, 0, 0);
  listing.images =
      reinterpret_cast<HIMAGELIST>(SendMessageW(listing.list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  if (listing.images) {
    ImageList_Remove(listing.images, -1);
    ImageList_ReplaceIcon(listing.images, -1, AppState.FolderIcon);
  }
  if (!FolderExists(AppState.BrowseFolder)) return;
  ShowWaitCursor();
  ListFolders(listing);
  ListFiles(listing);
  if (listing.keys != NULL) {
    SendMessageW(listing.list, LVM_SORTITEMS, reinterpret_cast<WPARAM>(listing.keys),
                 reinterpret_cast<LPARAM>(CompareFileEntries));
    LocalFree(listing.keys);
  }
  HideWaitCursor();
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
