// The Pocket PC shell: the title bar with the tray and the notification icons, menu bars,
// popup menus, message boxes, the input panel, and what the state dump asks of them. The user's
// taps on them come from input, which keeps the stylus state.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/bubble.h"
#include "shell/input_panel.h"
#include "shell/menu.h"
#include "shell/menu_bar.h"
#include "shell/message_box.h"
#include "shell/notifications.h"
#include "shell/popup_menu.h"
#include "shell/start_menu.h"
#include "shell/title_bar.h"
#include "shell/tray.h"
#include <windows.h>

namespace kernel {
class Kernel;
}
namespace gdi {
class Gdi;
}
namespace storage {
class FileSystem;
}
namespace wm {
class WindowManager;
}

namespace shell {

class Shell {
 public:
  Shell(kernel::Kernel& kernel, gdi::Gdi& gdi, wm::WindowManager& wm);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Starts the shell program and draws the title bar. Everything the shell showed before (a
  // soft reset boots again) is forgotten.
  void Boot();
  DWORD pid() const { return pid_; }

  // The floors below that the shell's parts work with.
  kernel::Kernel& kernel() { return kernel_; }
  wm::WindowManager& wm() { return wm_; }
  Menus& menus() { return menus_; }

  Tray& tray() { return tray_; }
  Notifications& notifications() { return notifications_; }
  TitleBar& title_bar() { return title_bar_; }
  MenuBars& menu_bars() { return menu_bars_; }
  Bubble& bubble() { return bubble_; }
  StartMenu& start_menu() { return start_menu_; }

  // The menu bar the user sees: the foreground program's, else the newest live one.
  MenuBar* CurrentMenuBar();

  // --- State dump ---------------------------------------------------------------------------
  nlohmann::json DumpTray();
  nlohmann::json DumpNotifications() const;
  nlohmann::json DumpMenuBar();
  nlohmann::json DumpMessageBoxes() const;
  nlohmann::json DumpPopupMenus() const;

  // --- Modal windows ------------------------------------------------------------------------
  OpenPopup* open_popup() { return open_popup_; }
  void set_open_popup(OpenPopup* popup) { open_popup_ = popup; }
  std::shared_ptr<PopupRecord> RecordPopup(const std::vector<MenuItem>& items);
  // Open message boxes, the newest last: taps and answers go to the newest.
  std::vector<OpenBox*>& open_boxes() { return open_boxes_; }
  OpenBox* FindBox(HWND window);
  std::shared_ptr<BoxRecord> RecordBox(BoxRecord record);

  // --- Input panel, fonts --------------------------------------------------------------------
  bool input_panel_shown() const { return input_panel_.up(); }
  void set_input_panel_shown(bool shown) { input_panel_.Show(shown, pid_); }
  InputPanel& input_panel() { return input_panel_; }
  // The shell's fonts (bold or normal), made on first use and kept for the device's life.
  HFONT Font(bool bold);

 private:
  void RegisterClasses();

  kernel::Kernel& kernel_;
  gdi::Gdi& gdi_;
  wm::WindowManager& wm_;
  int foreground_hook_ = 0;
  int text_hook_ = 0;
  int process_ended_hook_ = 0;
  DWORD pid_ = 0;
  Menus menus_{kernel_};
  Tray tray_{wm_};
  Notifications notifications_;
  TitleBar title_bar_{*this};
  MenuBars menu_bars_{wm_, menus_};
  Bubble bubble_{*this};
  InputPanel input_panel_{*this};
  OpenPopup* open_popup_ = nullptr;
  StartMenu start_menu_{*this};
  std::vector<OpenBox*> open_boxes_;
  // Kept for the state dump; bounded so that a long session does not grow without end.
  std::deque<std::shared_ptr<PopupRecord>> popup_history_;
  std::deque<std::shared_ptr<BoxRecord>> box_history_;
  HFONT fonts_[2] = {nullptr, nullptr};
};

}  // namespace shell
