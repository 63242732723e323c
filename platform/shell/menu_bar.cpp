/*
 * Draws each menu bar window, lays out its buttons and answers the bar's messages, while MenuBars
 * keeps the bars in creation order for lookup by window or by process. Painting and tapping share
 * LayoutMenuBar, so a tap finds a button where it was drawn, and both keep the input-panel
 * button's rectangle at the right end free. A plain button posts WM_COMMAND to the owner; a
 * drop-down runs TrackPopup and posts the chosen command after it returns. A bar's menu and bitmap
 * are freed on WM_DESTROY, or by DropDead when its window vanished without one.
 */
#include "shell/menu_bar.h"

#include <algorithm>

#include <aygshell.h>
#include <commctrl.h>

#include "shell/input_panel_button.h"
#include "shell/menu.h"
#include "shell/paint.h"
#include "shell/popup_menu.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {

constexpr UINT kButtonTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

MenuBar* BarOf(Shell& shell, HWND window) {
  return shell.menu_bars().Find(window);
}

// Fills with the highlight colour when pressed, and draws grey text when TBSTATE_ENABLED is clear.
// With both image and text, the image sits 4 scaled pixels in and the text starts 4 past it. An
// image alone is centred: at scale 1, a button 22 wide with 16-pixel images gives image_x = 0 + 3.
void PaintButton(HDC dc, HFONT font, const MenuBar& bar, size_t index, const RECT& r,
                 bool pressed) {
  const MenuBarButton& button = bar.buttons[index];
  bool enabled = (button.state & TBSTATE_ENABLED) != 0;
  if (pressed) paint::Fill(dc, r, GetSysColor(COLOR_HIGHLIGHT));
  COLORREF text =
      GetSysColor(pressed ? COLOR_HIGHLIGHTTEXT : (enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  int s = paint::Scale();
  int x = r.left + 4 * s;
  if (button.image >= 0 && bar.bitmap) {
    HDC images = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(images, bar.bitmap);
    int y = r.top + (r.bottom - r.top - bar.image_size) / 2;
    int image_x = button.text.empty() ? r.left + (r.right - r.left - bar.image_size) / 2 : x;
    BitBlt(dc, image_x, y, bar.image_size, bar.image_size, images, button.image * bar.image_size, 0,
           SRCCOPY);
    if (old) SelectObject(images, old);
    DeleteDC(images);
    x = image_x + bar.image_size + 4 * s;
  }
  if (!button.text.empty()) {
    // Without an image the text is centred over the whole button; with one it is centred in what
    // remains right of the image.
    RECT text_rect{button.image >= 0 && bar.bitmap ? x : r.left, r.top, r.right, r.bottom};
    paint::Text(dc, button.text, text_rect, kButtonTextFormat, text, font);
  }
}

void PaintBar(Shell& shell, HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  MenuBar* bar = BarOf(shell, window);
  paint::Fill(dc, client,
              bar && bar->own_background ? bar->background : GetSysColor(COLOR_BTNFACE));
  // A one-pixel shadow line runs along the top edge; button rectangles start at y 1 so they do not
  // cover it.
  paint::Fill(dc, RECT{0, 0, client.right, 1}, GetSysColor(COLOR_BTNSHADOW));
  if (bar) {
    std::vector<RECT> rects = LayoutMenuBar(shell, *bar);
    for (size_t i = 0; i < rects.size(); ++i) {
      if (wm::RectEmpty(rects[i])) continue;
      // rects holds one entry per button, so i also indexes buttons. A drop-down whose popup is
      // open draws pressed even without TBSTATE_PRESSED.
      bool pressed = bar->buttons[i].pressed() || bar->open_button == static_cast<int>(i);
      PaintButton(dc, shell.Font(true), *bar, i, rects[i], pressed);
    }
  }
  // Drawn last, at the same rectangle OnTap tests first.
  PaintInputPanelButton(dc, InputPanelButtonRect(client));
  EndPaint(window, &ps);
}

// A drop-down button opens its popup above the bar, modal for the bar's program; the choice
// goes to the owner as WM_COMMAND.
void OpenDropDown(Shell& shell, HWND window, size_t index, const RECT& button) {
  MenuBar* bar = BarOf(shell, window);
  Menu* popup = shell.menus().Find(bar->buttons[index].popup);
  // A missing or empty popup makes the tap do nothing: no highlight, no command.
  if (!popup || popup->items.empty()) return;
  // The owner is read before the popup runs, so the chosen command can still be posted to it after
  // the bar itself is gone.
  HWND owner = bar->owner;
  bar->open_button = static_cast<int>(index);
  wm::WindowManager& wm = shell.wm();
  wm.Invalidate(window, true);
  POINT origin = wm.ClientOrigin(window);
  // Given the bar's top edge in screen coordinates with TPM_BOTTOMALIGN, the popup grows upward
  // from the button's left edge.
  std::optional<UINT> command =
      TrackPopup(shell, *popup, TPM_LEFTALIGN | TPM_BOTTOMALIGN, origin.x + button.left, origin.y);
  // The bar may have gone while the menu was open.
  if (MenuBar* after = BarOf(shell, window)) {
    after->open_button = -1;
    wm.Invalidate(window, true);
  }
  if (command) wm.Post(owner, WM_COMMAND, *command, 0);
}

void OnTap(Shell& shell, HWND window, POINT client) {
  MenuBar* bar = BarOf(shell, window);
  if (!bar) return;
  // Tested before the layout, against the same rectangle LayoutMenuBar keeps free.
  RECT input_panel_button = InputPanelButtonRect(shell.wm().ClientRect(window));
  if (PtInRect(&input_panel_button, client)) {
    ToggleInputPanel(shell);
    return;
  }
  std::vector<RECT> rects = LayoutMenuBar(shell, *bar);
  for (size_t i = 0; i < rects.size(); ++i) {
    if (!PtInRect(&rects[i], client)) continue;
    const MenuBarButton& button = bar->buttons[i];
    // A tap on a disabled button is swallowed and does not reach any other button.
    if (!(button.state & TBSTATE_ENABLED)) return;
    if (button.popup)
      OpenDropDown(shell, window, i, rects[i]);
    else
      shell.wm().Post(bar->owner, WM_COMMAND, button.command, 0);
    return;
  }
}

// TB_HIDEBUTTON, TB_PRESSBUTTON and the like: sets or clears a state bit of the button with a
// command. FALSE when the bar has no such button.
LRESULT SetButtonState(Shell& shell, HWND window, UINT command, BYTE bit, bool on) {
  MenuBar* bar = BarOf(shell, window);
  MenuBarButton* button = bar ? bar->FindCommand(command) : nullptr;
  if (!button) return FALSE;
  BYTE before = button->state;
  // Only a real change repaints; setting a bit that is already set still returns TRUE.
  button->state = on ? (button->state | bit) : (button->state & ~bit);
  if (button->state != before) shell.wm().Invalidate(window, true);
  return TRUE;
}

LRESULT ButtonState(MenuBar* bar, UINT command, BYTE bit) {
  MenuBarButton* button = bar ? bar->FindCommand(command) : nullptr;
  return button && (button->state & bit) ? TRUE : FALSE;
}

LRESULT SubMenu(MenuBar* bar, UINT command) {
  MenuBarButton* button = bar ? bar->FindCommand(command) : nullptr;
  return button ? reinterpret_cast<LRESULT>(button->popup) : 0;
}

LRESULT SetToolTips(MenuBar* bar, WPARAM count, LPARAM texts) {
  if (bar) {
    bar->tips = reinterpret_cast<const LPCWSTR*>(texts);
    // Only the caller's pointer is kept; a null array sets the count to 0, so Tip returns empty
    // for every index.
    bar->tip_count = bar->tips ? count : 0;
  }
  return 0;
}

}  // namespace

bool MenuBarButton::hidden() const {
  return (state & TBSTATE_HIDDEN) != 0;
}
bool MenuBarButton::pressed() const {
  return (state & TBSTATE_PRESSED) != 0;
}

MenuBarButton* MenuBar::FindCommand(UINT command) {
  for (MenuBarButton& button : buttons)
    if (button.command == command) return &button;
  return nullptr;
}

std::u16string MenuBar::Tip(size_t index) const {
  if (!tips || index >= tip_count || !tips[index]) return u"";
  return tips[index];
}

std::vector<RECT> LayoutMenuBar(Shell& shell, const MenuBar& bar) {
  int s = paint::Scale();
  RECT client = shell.wm().ClientRect(bar.window);
  // Buttons may use only x values below the input-panel button's left edge.
  int room = InputPanelButtonRect(client).left;
  std::vector<RECT> rects;
  int x = 0;
  for (const MenuBarButton& button : bar.buttons) {
    // Once x has reached room, every later button gets an empty rectangle, even one narrow enough
    // to fit in the space left.
    if (button.hidden() || x >= room) {
      rects.push_back(RECT{});
      continue;
    }
    bool image = button.image >= 0 && bar.bitmap;
    int text = button.text.empty()
                   ? 0
                   : paint::MeasureText(button.text, kButtonTextFormat, shell.Font(true)).cx;
    // Narrow enough that a program's two menus and six image buttons fit left of the
    // input-panel button.
    int width = 22 * s;  // an image alone, or an empty button
    // At scale 1, text 30 wide with a 16-pixel image gives 30 + 8 + 16 + 4 = 58; the same text
    // without an image gives 38.
    if (text > 0) width = text + 8 * s + (image ? bar.image_size + 4 * s : 0);
    if (x + width > room) {  // the input-panel button keeps its place: no room is left
      x = room;
      rects.push_back(RECT{});
      continue;
    }
    // Starting at y 1 leaves the shadow line visible; each rectangle reaches the client's bottom.
    rects.push_back(RECT{x, 1, x + width, client.bottom});
    x += width;
  }
  return rects;
}

namespace {

// The toolbar messages a program sends its bar: the buttons' states, count and tips.
LRESULT ToolbarMessage(Shell& shell, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  UINT command = static_cast<UINT>(wParam);
  // For the TB_ set messages, a non-zero LOWORD(lParam) sets the bit and zero clears it.
  bool on = LOWORD(lParam) != 0;
  MenuBar* bar = BarOf(shell, window);
  switch (message) {
    case TB_HIDEBUTTON: return SetButtonState(shell, window, command, TBSTATE_HIDDEN, on);
    case TB_PRESSBUTTON: return SetButtonState(shell, window, command, TBSTATE_PRESSED, on);
    case TB_CHECKBUTTON: return SetButtonState(shell, window, command, TBSTATE_CHECKED, on);
    case TB_ENABLEBUTTON: return SetButtonState(shell, window, command, TBSTATE_ENABLED, on);
    case TB_ISBUTTONHIDDEN: return ButtonState(bar, command, TBSTATE_HIDDEN);
    case TB_ISBUTTONPRESSED: return ButtonState(bar, command, TBSTATE_PRESSED);
    case TB_BUTTONCOUNT: return bar ? static_cast<LRESULT>(bar->buttons.size()) : 0;
    case TB_SETTOOLTIPS: return SetToolTips(bar, wParam, lParam);
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

LRESULT MenuBarMessage(Shell& shell, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: PaintBar(shell, window); return 0;
    // Returning 1 reports the background as erased, since WM_PAINT fills the whole client itself.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
      // The SHORT casts keep coordinates left of or above the client negative rather than near
      // 65535.
      OnTap(shell, window,
            POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      return 0;
    case WM_DESTROY: shell.menu_bars().Release(window); return 0;
    case WM_SETTINGCHANGE: {  // the screen may have turned: back to its bottom edge
      int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
      shell.wm().Move(window, RECT{0, height - GetSystemMetrics(SM_CYMENU), width, height}, true);
      return 0;
    }
    case SHCMBM_GETSUBMENU: return SubMenu(BarOf(shell, window), static_cast<UINT>(lParam));
    case SHCMBM_GETMENU: {
      MenuBar* bar = BarOf(shell, window);
      return bar ? reinterpret_cast<LRESULT>(bar->menu) : 0;
    }
    default: return ToolbarMessage(shell, window, message, wParam, lParam);
  }
}

// --- The shell's list of bars ------------------------------------------------------------

MenuBar& MenuBars::Add(std::unique_ptr<MenuBar> bar) {
  bars_.push_back(std::move(bar));
  return *bars_.back();
}

MenuBar* MenuBars::Find(HWND window) {
  if (!window) return nullptr;
  for (auto& bar : bars_)
    if (bar->window == window) return bar.get();
  return nullptr;
}

void FreeMenuBarResources(Menus& menus, MenuBar& bar) {
  menus.DestroyTree(bar.menu);
  if (bar.bitmap) DeleteObject(bar.bitmap);
  bar.menu = nullptr;
  bar.bitmap = nullptr;
}

void MenuBars::Release(HWND window) {
  auto it = std::find_if(bars_.begin(), bars_.end(),
                         [&](const auto& bar) { return bar->window == window; });
  if (it == bars_.end()) return;
  // The bar is moved out and erased before its resources are freed, so the list never holds a bar
  // whose menu is gone.
  std::unique_ptr<MenuBar> bar = std::move(*it);
  bars_.erase(it);
  FreeMenuBarResources(menus_, *bar);
}

void MenuBars::DropDead() {
  std::vector<std::unique_ptr<MenuBar>> dead;
  for (auto& bar : bars_)
    if (!wm_.Get(bar->window)) dead.push_back(std::move(bar));
  std::erase(bars_, nullptr);
  for (auto& bar : dead) FreeMenuBarResources(menus_, *bar);
}

MenuBar* MenuBars::Newest(DWORD pid) {
  // Walks from the back so the most recently added bar wins. A bar whose window no longer exists
  // is passed over, not removed.
  for (auto it = bars_.rbegin(); it != bars_.rend(); ++it)
    if (wm_.Get((*it)->window) && (pid == 0 || (*it)->pid == pid)) return it->get();
  return nullptr;
}

}  // namespace shell
