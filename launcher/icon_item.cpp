#include "launcher/icon_item.h"

#include "app/app_state.h"
#include "resources/resource.h"

namespace {

const WCHAR kEmptyText[] = TEXT("");

// Stores a private heap copy of text in *field (null when text is null or memory is short).
void ReplaceText(WCHAR** field, const WCHAR* text) {
  if (*field != NULL) LocalFree(*field);
  *field = NULL;
  if (text == NULL) return;
  size_t units = wcslen(text) + 1;
  WCHAR* copy =
      static_cast<WCHAR*>(LocalAlloc(LMEM_FIXED, static_cast<UINT>(units * sizeof(WCHAR))));
  if (copy == NULL) return;
  memcpy(copy, text, units * sizeof(WCHAR));
  *field = copy;
}

HICON LoadSmallIcon(WORD id) {
  return static_cast<HICON>(
      LoadImageW(AppState.Instance, MAKEINTRESOURCE(id), IMAGE_ICON, 16, 16, 0));
}

}  // namespace

void LoadSharedIcons() {
  SharedIcons& shared = AppState.Icons;
  shared.Loaded = 1;
  DWORD logicalPixels = 96;
  DWORD size = sizeof(logicalPixels);
  shared.HighDpi = 0;
  if (ReadRegValue(HKEY_LOCAL_MACHINE, TEXT("Drivers\\Display\\GPE"), TEXT("LogicalPixelsX"),
                   &logicalPixels, &size) == ERROR_SUCCESS &&
      logicalPixels == 192) {
    shared.HighDpi = 1;
  }
  shared.DefaultIcon = LoadSmallIcon(IDI_PROGRAM);
  shared.ContactsIcon = LoadSmallIcon(IDI_CONTACTS);
  shared.CalendarIcon = LoadSmallIcon(IDI_CALENDAR);
  shared.TasksIcon = LoadSmallIcon(IDI_TASKS);
  shared.HelpIcon = LoadSmallIcon(IDI_HELP);
}

void ReleaseSharedIcons() {
  SharedIcons& shared = AppState.Icons;
  HICON icons[] = {shared.DefaultIcon, shared.ContactsIcon, shared.CalendarIcon, shared.TasksIcon,
                   shared.HelpIcon};
  for (HICON icon : icons) {
    if (icon != NULL) DestroyIcon(icon);
  }
  memset(&shared, 0, sizeof(shared));
}

IconItem* InitIconItem(IconItem* item, HWND window, const WCHAR* title, const WCHAR* path) {
  if (!AppState.Icons.Loaded) LoadSharedIcons();
  memset(item, 0, sizeof(IconItem));
  item->Window = window;
  item->Icon = AppState.Icons.DefaultIcon;
  item->SmallIcon = AppState.Icons.DefaultIcon;
  item->LargeIcon = AppState.Icons.DefaultIcon;
  item->ReservedText = kEmptyText;
  SetItemTitle(item, title);
  SetItemPath(item, path);
  ResolveItemIcon(item);
  return item;
}

void ReleaseIconItem(IconItem* item) {
  ReplaceText(&item->Title, NULL);
  ReplaceText(&item->Path, NULL);
  DropItemIcons(item);
}

void SetItemTitle(IconItem* item, const WCHAR* text) {
  ReplaceText(&item->Title, text);
}

void SetItemPath(IconItem* item, const WCHAR* text) {
  ReplaceText(&item->Path, text);
}

BOOL HasDefaultIcon(const IconItem* item) {
  return item->Icon == AppState.Icons.DefaultIcon;
}

IconItem* NewIconItem(HWND window, const WCHAR* title, const WCHAR* path) {
  IconItem* item = static_cast<IconItem*>(LocalAlloc(LMEM_FIXED, sizeof(IconItem)));
  if (item == NULL) return NULL;
  return InitIconItem(item, window, title, path);
}

void DeleteIconItem(IconItem* item) {
  if (item == NULL) return;
  ReleaseIconItem(item);
  LocalFree(item);
}
