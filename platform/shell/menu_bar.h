// Menu bars (SHCreateMenuBar): a bar of buttons at the bottom of the screen, owned by a
// program's window and kept above it. A plain button posts its command to the owner; a
// drop-down button opens its popup above the bar, whose choice is posted to the owner. Every bar
// ends on the right with the input-panel button (shell/input_panel_button.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

namespace wm {
class WindowManager;
}

namespace shell {

class Menus;
class Shell;

inline constexpr char16_t kMenuBarClass[] = u"menu_worker";

struct MenuBarButton {
  int image = -1;  // index into the bar's bitmap, -1 for none
  UINT command = 0;
  BYTE state = 0;  // TBSTATE_ bits
  BYTE style = 0;  // TBSTYLE_ bits
  std::u16string text;
  HMENU popup = nullptr;  // drop-down buttons: the popup (a submenu of the bar's menu)
  bool hidden() const;
  bool pressed() const;
};

struct MenuBar {
  HWND window = nullptr;
  HWND owner = nullptr;
  DWORD pid = 0;
  HMENU menu = nullptr;      // the loaded menu whose popups the drop-downs open; the bar's
  HBITMAP bitmap = nullptr;  // the button images side by side; the bar's
  int image_count = 0;
  int image_size = 16;  // an image's side on the screen: doubled with a scaled program's bar
  bool own_background = false;
  COLORREF background = 0;
  std::vector<MenuBarButton> buttons;
  // TB_SETTOOLTIPS: the caller's texts, which must outlive the bar.
  const LPCWSTR* tips = nullptr;
  size_t tip_count = 0;
  int open_button = -1;  // the drop-down whose popup is open, drawn pressed

  MenuBarButton* FindCommand(UINT command);
  std::u16string Tip(size_t index) const;
};

class MenuBars {
 public:
  MenuBars(const wm::WindowManager& wm, Menus& menus) : wm_(wm), menus_(menus) {}

  MenuBar& Add(std::unique_ptr<MenuBar> bar);
  MenuBar* Find(HWND window);
  // Releases a bar's menu and bitmap and forgets it (its window is being destroyed).
  void Release(HWND window);
  // Bars whose window went without a WM_DESTROY (their process was ended) are released.
  void DropDead();
  // The live bar of a process made last, or of any process when pid is 0.
  MenuBar* Newest(DWORD pid);
  void Clear() { bars_.clear(); }

 private:
  const wm::WindowManager& wm_;
  Menus& menus_;
  std::vector<std::unique_ptr<MenuBar>> bars_;  // in the order they were made
};

// Destroys the bar's menu and bitmap.
void FreeMenuBarResources(Menus& menus, MenuBar& bar);

// Button rectangles in client coordinates, left to right, all left of the input-panel button; a
// hidden button, and every button from the first that does not fit there, gets an empty one.
std::vector<RECT> LayoutMenuBar(Shell& shell, const MenuBar& bar);
// The same on the current device's shell: for the API side and the tests.
std::vector<RECT> LayoutMenuBar(const MenuBar& bar);

// A menu bar window's messages (its class's procedure hands them here).
LRESULT MenuBarMessage(Shell& shell, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace shell
