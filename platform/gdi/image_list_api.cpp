// The image list's API entries. Until the image list is built every call fails.
#include <commctrl.h>

HIMAGELIST ImageList_Create(int, int, UINT, int, int) {
  return nullptr;
}
BOOL ImageList_Destroy(HIMAGELIST) {
  return FALSE;
}
int ImageList_ReplaceIcon(HIMAGELIST, int, HICON) {
  return -1;
}
BOOL ImageList_Remove(HIMAGELIST, int) {
  return FALSE;
}
int ImageList_GetImageCount(HIMAGELIST) {
  return 0;
}
BOOL ImageList_GetIconSize(HIMAGELIST, int*, int*) {
  return FALSE;
}
BOOL ImageList_Draw(HIMAGELIST, int, HDC, int, int, UINT) {
  return FALSE;
}
HICON ImageList_GetIcon(HIMAGELIST, int, UINT) {
  return nullptr;
}
