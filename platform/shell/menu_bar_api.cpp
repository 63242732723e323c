// SHCreateMenuBar: a menu bar from a menu-bar description (or a menu) of the caller's
// resources, with its drop-down menus, button images and texts.
#include <aygshell.h>
#include <commctrl.h>

#include <memory>

#include "device/device.h"
#include "gdi/api_common.h"
#include "gdi/scale.h"
#include "gdi/scale.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"
#include "shell/menu.h"
#include "shell/menu_bar_template.h"
#include "shell/shell.h"
#include "wm/wm.h"

using namespace shell;

namespace shell {

std::vector<RECT> LayoutMenuBar(const MenuBar& bar) {
  return LayoutMenuBar(device::Device::Current().shell(), bar);
}

}  // namespace shell

namespace {

kernel::Kernel& Kernel() {
  return device::Device::Current().kernel();
}

// A scaled program's button images show doubled, as the device doubles all it draws: the bar
// keeps a copy of its images `scale` times as large in place of the loaded bitmap.
HBITMAP EnlargedImages(HBITMAP bitmap, int scale) {
  auto* source = gdi::Handles().Get<gdi::Bitmap>(kernel::ToValue(bitmap));
  if (scale == 1 || !source) return bitmap;
  auto copy = std::make_unique<gdi::Bitmap>();
  copy->surface = gdi::Enlarged(source->surface, scale);
  auto enlarged = kernel::FromValue<HBITMAP>(gdi::AddOwned(std::move(copy)));
  DeleteObject(bitmap);
  return enlarged;
}

// The error a failed call left, never 0: a failure must not read as success.
DWORD FailureError(DWORD fallback = ERROR_RESOURCE_NAME_NOT_FOUND) {
  DWORD error = Kernel().last_error();
  return error ? error : fallback;
}

std::u16string LoadText(HINSTANCE instance, UINT id) {
  if (id == 0) return u"";
  WCHAR buffer[128] = {};
  int length = LoadStringW(instance, id, buffer, 128);
  return std::u16string(buffer, static_cast<size_t>(length > 0 ? length : 0));
}

// Fills the buttons from the description resource; returns 0 or the error that stopped it.
DWORD ButtonsFromDescription(MenuBar& bar, const SHMENUBARINFO& info) {
  HRSRC found = FindResourceW(info.hInstRes, MAKEINTRESOURCE(info.nToolBarId), RT_RCDATA);
  if (!found) return FailureError();
  const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(info.hInstRes, found)));
  if (!bytes) return FailureError();
  std::optional<MenuBarTemplate> description =
      ParseMenuBarTemplate({bytes, SizeofResource(info.hInstRes, found)});
  if (!description) return ERROR_BAD_FORMAT;
  if (description->menu_id != 0) {
    bar.menu = LoadMenuW(info.hInstRes, MAKEINTRESOURCE(description->menu_id));
    if (!bar.menu) return FailureError();
  }
  if (info.nBmpId != 0 && info.cBmpImages > 0) {
    bar.bitmap = LoadBitmapW(info.hInstRes, MAKEINTRESOURCE(info.nBmpId));
    if (!bar.bitmap) return FailureError();
    bar.image_count = info.cBmpImages;
    int scale = gdi::ProcessScale(Kernel().CurrentPid());
    bar.bitmap = EnlargedImages(bar.bitmap, scale);
    bar.image_size *= scale;
  }
  for (const MenuBarTemplateButton& t : description->buttons) {
    MenuBarButton button;
    button.image = t.image < bar.image_count ? t.image : -1;  // I_IMAGENONE is never below
    button.command = t.command;
    button.state = static_cast<BYTE>(t.state);
    button.style = static_cast<BYTE>(t.style);
    button.text = LoadText(info.hInstRes, t.string_id);
    if (t.submenu != kNoSubmenu) {
      button.popup = bar.menu ? GetSubMenu(bar.menu, t.submenu) : nullptr;
      if (!button.popup) return ERROR_BAD_FORMAT;
    }
    bar.buttons.push_back(std::move(button));
  }
  return 0;
}

// SHCMBF_HMENU: the top items of a menu resource become the buttons, popups as drop-downs.
DWORD ButtonsFromMenu(MenuBar& bar, const SHMENUBARINFO& info) {
  bar.menu = LoadMenuW(info.hInstRes, MAKEINTRESOURCE(info.nToolBarId));
  if (!bar.menu) return FailureError();
  for (const MenuItem& item : FindMenu(bar.menu)->items) {
    if (item.separator()) continue;
    MenuBarButton button;
    button.command = item.id;
    button.state = item.grayed() ? 0 : TBSTATE_ENABLED;
    button.style = TBSTYLE_AUTOSIZE | (item.popup() ? TBSTYLE_DROPDOWN : 0);
    button.text = item.text;
    button.popup = item.popup() ? item.submenu : nullptr;
    bar.buttons.push_back(std::move(button));
  }
  return 0;
}

HWND CreateBarWindow(const SHMENUBARINFO& info) {
  int height = GetSystemMetrics(SM_CYMENU);
  wm::CreateParams params;
  params.class_name = kMenuBarClass;
  params.style = WS_POPUP | ((info.dwFlags & SHCMBF_HIDDEN) ? 0 : WS_VISIBLE);
  params.parent = info.hwndParent;  // the owner: the bar stays above it
  params.x = 0;
  params.y = GetSystemMetrics(SM_CYSCREEN) - height;
  params.width = GetSystemMetrics(SM_CXSCREEN);
  params.height = height;
  params.instance = info.hInstRes;
  params.no_activate = true;
  return device::Device::Current().wm().Create(params, Kernel().CurrentPid());
}

}  // namespace

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    if (!info || info->cbSize != sizeof(SHMENUBARINFO)) kernel::Refuse(ERROR_INVALID_PARAMETER);
    device::Device& device = device::Device::Current();
    kernel::Require(device.wm().Get(info->hwndParent), ERROR_INVALID_WINDOW_HANDLE);
    device.shell().menu_bars().DropDead();
    auto bar = std::make_unique<MenuBar>();
    bar->owner = info->hwndParent;
    bar->pid = Kernel().CurrentPid();
    bar->own_background = (info->dwFlags & SHCMBF_COLORBK) != 0;
    bar->background = info->clrBk;
    DWORD error = 0;
    if (!(info->dwFlags & SHCMBF_EMPTYBAR))
      error = (info->dwFlags & SHCMBF_HMENU) ? ButtonsFromMenu(*bar, *info)
                                             : ButtonsFromDescription(*bar, *info);
    if (error == 0) bar->window = CreateBarWindow(*info);
    if (error != 0 || !bar->window) {
      if (error == 0) error = FailureError(ERROR_INVALID_PARAMETER);
      FreeMenuBarResources(device.shell().menus(), *bar);
      kernel::Refuse(error);
    }
    info->hwndMB = bar->window;
    device.shell().menu_bars().Add(std::move(bar));
    return TRUE;
  });
}
