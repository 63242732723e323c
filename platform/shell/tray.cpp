#include "shell/tray.h"

#include <algorithm>

#include <shellapi.h>

#include "wm/wm.h"

namespace shell {

namespace {
void Apply(TrayIcon& icon, UINT flags, UINT callback, HICON handle, const std::u16string& tip) {
  if (flags & NIF_MESSAGE) icon.callback = callback;
  if (flags & NIF_ICON) icon.icon = handle;
  if (flags & NIF_TIP) icon.tip = tip;
}
}  // namespace

TrayIcon* Tray::Find(HWND owner, UINT id) {
  auto it = std::find_if(icons_.begin(), icons_.end(),
                         [&](const TrayIcon& i) { return i.owner == owner && i.id == id; });
  return it == icons_.end() ? nullptr : &*it;
}

bool Tray::Add(HWND owner, UINT id, UINT flags, UINT callback, HICON icon,
               const std::u16string& tip) {
  if (Find(owner, id)) return false;
  TrayIcon added;
  added.owner = owner;
  added.id = id;
  Apply(added, flags, callback, icon, tip);
  icons_.push_back(std::move(added));
  return true;
}

bool Tray::Modify(HWND owner, UINT id, UINT flags, UINT callback, HICON icon,
                  const std::u16string& tip) {
  TrayIcon* existing = Find(owner, id);
  if (!existing) return false;
  Apply(*existing, flags, callback, icon, tip);
  return true;
}

bool Tray::Delete(HWND owner, UINT id) {
  TrayIcon* existing = Find(owner, id);
  if (!existing) return false;
  icons_.erase(icons_.begin() + (existing - icons_.data()));
  return true;
}

bool Tray::DropOrphans() {
  return std::erase_if(icons_, [&](const TrayIcon& i) { return wm_.Get(i.owner) == nullptr; }) > 0;
}

}  // namespace shell
