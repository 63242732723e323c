// The Pocket PC shell: the title bar with the tray and the notification icons, menu bars,
// popup menus, message boxes, gestures, the input panel, and what the runner's script and the
// state dump ask of them.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/bubble.h"
#include "shell/menu_bar.h"
#include "shell/message_box.h"
#include "shell/notifications.h"
#include "shell/popup_menu.h"
#include "shell/title_bar.h"
#include "shell/tray.h"
#include <windows.h>

namespace device {
class Device;
}

namespace shell {

class Shell {
 public:
  explicit Shell(device::Device& device);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Starts the shell program and draws the title bar. Everything the shell showed before (a
  // soft reset boots again) is forgotten.
  void Boot();
  DWORD pid() const { return pid_; }

  Tray& tray() { return tray_; }
  Notifications& notifications() { return notifications_; }
  TitleBar& title_bar() { return title_bar_; }
  MenuBars& menu_bars() { return menu_bars_; }
  Bubble& bubble() { return bubble_; }

  // --- Input --------------------------------------------------------------------------------
  // The input subsystem says whether the tap it is about to deliver is a tap-and-hold.
  void set_stylus_hold(bool hold) { stylus_hold_ = hold; }
  bool stylus_hold() const { return stylus_hold_; }
  // Takes a tap while a popup menu is open (an item chooses it, elsewhere dismisses) or a
  // message box is open (its buttons answer it, elsewhere nothing happens). False otherwise.
  bool RouteTap(POINT screen, bool hold);

  // --- The runner's script: each returns false, changing nothing, when there is nothing to act
  // on; the runner settles the device afterwards.
  bool TapTray(const std::u16string& tip, bool hold);
  bool TapNotification(bool hold);  // the first notification icon of the title bar
  bool TapMenuBar(const std::u16string& text);
  bool TapMenuBar(int position);                    // 1-based, counting hidden buttons too
  bool ChooseMenuItem(const std::u16string& text);  // in the open popup menu
  bool DismissMenu();
  bool AnswerMessageBox(int id);  // false when the open box has no such button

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
  bool input_panel_shown() const { return input_panel_shown_; }
  void set_input_panel_shown(bool shown) { input_panel_shown_ = shown; }
  HFONT Font(bool bold);

 private:
  void RegisterClasses();
  // The menu bar of the foreground program, else the newest live one.
  MenuBar* CurrentMenuBar();
  bool TapMenuBarButton(size_t index);

  device::Device& device_;
  DWORD pid_ = 0;
  Tray tray_;
  Notifications notifications_;
  TitleBar title_bar_;
  MenuBars menu_bars_;
  Bubble bubble_;
  bool stylus_hold_ = false;
  bool input_panel_shown_ = false;
  OpenPopup* open_popup_ = nullptr;
  std::vector<OpenBox*> open_boxes_;
  // Kept for the state dump; bounded so that a long session does not grow without end.
  std::deque<std::shared_ptr<PopupRecord>> popup_history_;
  std::deque<std::shared_ptr<BoxRecord>> box_history_;
  HFONT fonts_[2] = {nullptr, nullptr};
};

}  // namespace shell
