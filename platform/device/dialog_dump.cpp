#include "device/dialog_dump.h"

#include <commctrl.h>

#include "controls/dialog.h"
#include "device/device.h"
#include "kernel/text.h"
#include "wm/wm.h"

namespace device {

namespace {

using kernel::Utf8;
using nlohmann::json;

json RectJson(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

bool IsDialog(const wm::Window& w) {
  return kernel::EqualsNoCase(w.class_name, u"Dialog") ||
         dynamic_cast<controls::DialogData*>(w.extension.get()) != nullptr;
}

// A window whose pixels can reach the screen: it and every parent shown, its top-level window
// not minimized.
bool Shown(wm::WindowManager& wm, const wm::Window& window) {
  for (const wm::Window* w = &window; w; w = wm.Get(w->parent)) {
    if (!w->visible() || w->destroying) return false;
    if (!w->is_child()) return !w->minimized;
  }
  return false;
}

// A list view's items, read through its messages as a program reads them. A row's rect is the
// part of the row inside the list, in screen coordinates, or null when none of it shows.
json ListItems(wm::WindowManager& wm, HWND list) {
  json items = json::array();
  auto count = static_cast<int>(wm.Send(list, LVM_GETITEMCOUNT, 0, 0));
  RECT client = wm.ClientRect(list);
  POINT origin = wm.ClientOrigin(list);
  for (int i = 0; i < count; ++i) {
    WCHAR text[MAX_PATH + 1] = {};
    LVITEMW item{};
    item.pszText = text;
    item.cchTextMax = MAX_PATH + 1;
    wm.Send(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    RECT row{};
    row.left = LVIR_BOUNDS;
    json rect = nullptr;
    if (wm.Send(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&row))) {
      RECT shown = wm::RectIntersection(row, client);
      if (!wm::RectEmpty(shown))
        rect = RectJson(RECT{shown.left + origin.x, shown.top + origin.y, shown.right + origin.x,
                             shown.bottom + origin.y});
    }
    items.push_back({{"text", Utf8(text)}, {"rect", rect}});
  }
  return items;
}

json DumpControl(wm::WindowManager& wm, const wm::Window& c) {
  HWND hwnd = c.hwnd();
  json control = {{"id", c.id},
                  {"class", Utf8(c.class_name)},
                  {"text", Utf8(c.title)},
                  {"style", c.style},
                  {"visible", Shown(wm, c)},
                  {"rect", RectJson(c.rect)},
                  {"focus", wm.focus() == hwnd}};
  if (kernel::EqualsNoCase(c.class_name, u"BUTTON"))
    control["checked"] = wm.Send(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (kernel::EqualsNoCase(c.class_name, WC_LISTVIEWW)) control["items"] = ListItems(wm, hwnd);
  return control;
}

json DumpDialog(wm::WindowManager& wm, const wm::Window& d) {
  json controls = json::array();
  std::vector<HWND> children = d.children;
  for (HWND child : children)
    if (wm::Window* c = wm.Get(child)) controls.push_back(DumpControl(wm, *c));
  return {{"title", Utf8(d.title)},
          {"rect", RectJson(d.rect)},
          {"foreground", wm.foreground() == d.hwnd()},
          {"controls", controls}};
}

// Dialogs inside a window (child dialogs, as property pages are), depth first, top child first.
void CollectDialogs(wm::WindowManager& wm, HWND window, std::vector<HWND>& found) {
  wm::Window* w = wm.Get(window);
  if (!w || !Shown(wm, *w)) return;
  if (IsDialog(*w)) found.push_back(window);
  std::vector<HWND> children = w->children;
  for (HWND child : children) CollectDialogs(wm, child, found);
}

}  // namespace

json DumpDialogs(Device& device) {
  wm::WindowManager& wm = device.wm();
  std::vector<HWND> dialogs;
  for (HWND top : wm.TopLevelWindows()) CollectDialogs(wm, top, dialogs);
  json out = json::array();
  for (HWND dialog : dialogs)
    if (wm::Window* d = wm.Get(dialog)) out.push_back(DumpDialog(wm, *d));
  return out;
}

}  // namespace device
