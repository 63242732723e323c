#include "app/app_state.h"
#include "app/notification.h"
#include "app/notification_led.h"
#include "app/startup.h"
#include "config/item_storage.h"

namespace {

void SavePaneLists() {
  for (int i = 0; i < MaxPanes; i++) {
    ItemList* list = AppState.PaneLists[i];
    // Panes that no longer exist lose their stored items; every existing pane is written.
    if (static_cast<DWORD>(i) >= AppState.Settings.PaneCount) ClearItemList(list);
    SaveItemList(list, TEXT("L"), i);
  }
}

void ReleaseLists() {
  for (int i = 0; i < MaxPanes; i++) {
    DeleteItemList(AppState.PaneLists[i]);
    AppState.PaneLists[i] = NULL;
  }
  ClearItemList(&AppState.HiddenList);
  FreeItemListStorage(&AppState.HiddenList);
  ClearItemList(&AppState.TaskList);
  FreeItemListStorage(&AppState.TaskList);
  DeleteIconItem(AppState.LauncherClipboard);
  AppState.LauncherClipboard = NULL;
}

}  // namespace

void ShutDown() {
  RemoveTitleBarNotification();
  SetNotificationLed(0, 0);
  SaveSettings();
  SavePaneLists();
  ReleaseDrawingResources();
  ReleaseLists();
  ReleaseSharedIcons();
  if (AppState.StartMenuPath != DefaultStartMenuPath) {
    LocalFree(const_cast<WCHAR*>(AppState.StartMenuPath));
  }
  AppState.StartMenuPath = NULL;
}
