// The STATIC control: text left, centred or right, or an icon (SS_ICON); with SS_NOTIFY a tap
// on it reaches the parent as STN_CLICKED.
#include "controls/control_common.h"

namespace controls {

namespace {

struct StaticData : wm::WindowExtension {
  HANDLE image = nullptr;
  UINT image_type = IMAGE_ICON;
  bool owns_icon = false;  // loaded from the title when the control was made
};

DWORD StaticTypeOf(const wm::Window& w) {
  return w.style & SS_TYPEMASK;
}

LRESULT OnStaticCreate(HWND window, const CREATESTRUCTW* create) {
  wm::Window* w = Wm().Get(window);
  auto data = std::make_unique<StaticData>();
  // An icon static names its icon in its title ("#110" for a resource id, as the dialog
  // manager passes it on).
  if (StaticTypeOf(*w) == SS_ICON && !w->title.empty()) {
    data->image = LoadIconW(create ? create->hInstance : w->instance, w->title.c_str());
    data->owns_icon = data->image != nullptr;
  }
  w->extension = std::move(data);
  return 0;
}

void OnStaticDestroy(HWND window) {
  StaticData* data = DataOf<StaticData>(window);
  if (data && data->owns_icon) DestroyIcon(static_cast<HICON>(data->image));
  if (data) data->owns_icon = false;
}

// Returns the previous image; the caller's image stays the caller's to destroy.
LRESULT SetImage(HWND window, UINT type, HANDLE image) {
  StaticData* data = DataOf<StaticData>(window);
  if (!data || (type != IMAGE_ICON && type != IMAGE_BITMAP)) return 0;
  HANDLE previous = data->image;
  data->image = image;
  data->image_type = type;
  data->owns_icon = false;
  Wm().Invalidate(window, true);
  return reinterpret_cast<LRESULT>(previous);
}

void DrawBitmap(HDC dc, HBITMAP bitmap) {
  BITMAP info{};
  if (!GetObjectW(bitmap, sizeof(info), &info)) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void DrawImage(HDC dc, const StaticData& data) {
  if (!data.image) return;
  if (data.image_type == IMAGE_BITMAP)
    DrawBitmap(dc, static_cast<HBITMAP>(data.image));
  else
    DrawIconEx(dc, 0, 0, static_cast<HICON>(data.image), GetSystemMetrics(SM_CXICON),
               GetSystemMetrics(SM_CYICON), 0, nullptr, DI_NORMAL);
}

void DrawLabel(HDC dc, HWND window, const wm::Window& w, RECT client) {
  SelectControlFont(window, dc);
  SetBkMode(dc, TRANSPARENT);
  if (IsDisabled(w)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  UINT align = StaticTypeOf(w) == SS_CENTER  ? DT_CENTER
               : StaticTypeOf(w) == SS_RIGHT ? DT_RIGHT
                                             : DT_LEFT;
  DrawTextW(dc, w.title.c_str(), -1, &client, align | DT_WORDBREAK | DT_EXPANDTABS);
}

LRESULT OnStaticPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  wm::Window* w = Wm().Get(window);
  StaticData* data = DataOf<StaticData>(window);
  if (dc && w && data) {
    RECT client = Wm().ClientRect(window);
    FillRect(dc, &client, ControlColours(window, dc, WM_CTLCOLORSTATIC));
    if (StaticTypeOf(*w) == SS_ICON)
      DrawImage(dc, *data);
    else
      DrawLabel(dc, window, *w, client);
  }
  EndPaint(window, &paint);
  return 0;
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnStaticCreate(window, reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_DESTROY: OnStaticDestroy(window); return 0;
    case WM_PAINT: return OnStaticPaint(window);
    case WM_LBUTTONUP: {
      wm::Window* w = Wm().Get(window);
      if (w && (w->style & SS_NOTIFY)) NotifyParent(window, STN_CLICKED);
      return 0;
    }
    case STM_SETICON: return SetImage(window, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    case STM_GETICON: {
      StaticData* data = DataOf<StaticData>(window);
      return data && data->image_type == IMAGE_ICON ? reinterpret_cast<LRESULT>(data->image) : 0;
    }
    case STM_SETIMAGE:
      return SetImage(window, static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam));
    default: return DefControlProc(window, message, wParam, lParam, {.shows_text = true});
  }
}

}  // namespace controls
