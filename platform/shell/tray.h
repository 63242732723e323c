// The notification tray: the icons programs put in the title bar with Shell_NotifyIcon, in
// the order they were added. An icon is named by its owner window and id.
#pragma once
#include <string>
#include <vector>

#include <windows.h>

namespace wm {
class WindowManager;
}

namespace shell {

struct TrayIcon {
  HWND owner = nullptr;
  UINT id = 0;
  UINT callback = 0;     // the message a tap sends the owner; 0 sends none
  HICON icon = nullptr;  // drawn as given: the owner keeps the icon alive
  std::u16string tip;
};

class Tray {
 public:
  explicit Tray(const wm::WindowManager& wm) : wm_(wm) {}

  // Each returns false when the request cannot be carried out (the icon exists already, or
  // is missing); `flags` are the NIF_ bits that say which fields count.
  bool Add(HWND owner, UINT id, UINT flags, UINT callback, HICON icon, const std::u16string& tip);
  bool Modify(HWND owner, UINT id, UINT flags, UINT callback, HICON icon,
              const std::u16string& tip);
  bool Delete(HWND owner, UINT id);
  // Icons whose owner window is gone go with it, as their program has ended.
  // Returns whether any went.
  bool DropOrphans();
  const std::vector<TrayIcon>& icons() const { return icons_; }
  void Clear() { icons_.clear(); }

 private:
  TrayIcon* Find(HWND owner, UINT id);
  const wm::WindowManager& wm_;
  std::vector<TrayIcon> icons_;
};

}  // namespace shell
