#include "shell/shell_menu.h"

#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

bool ShellMenu::Open(HMENU menu, UINT flags, int x, int y, DWORD shell_pid, HWND title_bar) {
  menu_ = menu;
  popup_ = std::make_unique<OpenPopup>(shell_);
  // The user's answer arrives on the driver's side; the shell acts on it in its own turn.
  popup_->on_done = [&wm = shell_.wm(), title_bar, message = done_message_] {
    wm.Post(title_bar, message, 0, 0);
  };
  if (!ShowPopup(*popup_, *shell_.menus().Find(menu_), flags, x, y, shell_pid)) {
    shell_.menus().DestroyTree(menu_);
    Forget();
    return false;
  }
  return true;
}

bool ShellMenu::Close(size_t entries, std::optional<size_t>* chosen) {
  if (!popup_ || !popup_->done) return false;
  std::optional<UINT> command = popup_->chosen;
  CloseOpenPopup(*popup_);
  shell_.menus().DestroyTree(menu_);
  Forget();
  chosen->reset();
  if (command && *command >= kFirstCommand && *command - kFirstCommand < entries)
    *chosen = *command - kFirstCommand;
  return true;
}

void ShellMenu::Forget() {
  if (popup_ && shell_.open_popup() == popup_.get()) shell_.set_open_popup(nullptr);
  popup_.reset();
  menu_ = nullptr;
}

}  // namespace shell
