// The BUTTON control: push and default push buttons, check boxes, radio buttons, group boxes
// and owner-drawn buttons. A tap on one (other than a group box) sends the parent BN_CLICKED;
// automatic check boxes and radio buttons change their mark first.
#include <algorithm>
#include <vector>

#include "controls/control_common.h"
#include "kernel/text.h"

namespace controls {

namespace {

// Created at WM_CREATE as the window's extension; `check` holds a BST_ value and answers
// BM_GETCHECK.
struct ButtonData : wm::WindowExtension {
  int check = BST_UNCHECKED;
  bool pressed = false;  // the stylus is down on it
};

// The button's type is the low BS_TYPEMASK bits of its style; the remaining style bits are ignored
// here.
DWORD ButtonTypeOf(const wm::Window& w) {
  return w.style & BS_TYPEMASK;
}

bool HasCheckMark(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
         type == BS_AUTORADIOBUTTON;
}

bool IsRadio(DWORD type) {
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The class name is compared without regard to case, so a sibling of another class whose style
// bits happen to match BS_AUTORADIOBUTTON is not unchecked.
bool IsAutoRadio(HWND window) {
  wm::Window* w = Wm().Get(window);
  return w && kernel::EqualsNoCase(w->class_name, u"BUTTON") &&
         ButtonTypeOf(*w) == BS_AUTORADIOBUTTON;
}

// Repaints only when the mark actually changes; a window without ButtonData is left alone.
void SetCheck(HWND window, int check) {
  ButtonData* data = DataOf<ButtonData>(window);
  if (!data || data->check == check) return;
  data->check = check;
  Wm().Invalidate(window, true);
}

// An automatic radio button clears the others of its group: the siblings from the nearest
// WS_GROUP at or before it up to the next WS_GROUP.
void CheckInGroup(HWND window) {
  wm::Window* w = Wm().Get(window);
  wm::Window* parent = w ? Wm().Get(w->parent) : nullptr;
  if (!parent) return;
  std::vector<HWND> siblings = parent->children;
  auto self = std::find(siblings.begin(), siblings.end(), window);
  if (self == siblings.end()) return;
  auto has_group = [](HWND h) {
    wm::Window* s = Wm().Get(h);
    return s && (s->style & WS_GROUP);
  };
  auto first = self;
  while (first != siblings.begin() && !has_group(*first)) --first;
  // The forward scan starts after the button, so its own WS_GROUP does not end the range; `last`
  // is exclusive, so the next group's leader stays out. With siblings A(WS_GROUP), B, C,
  // D(WS_GROUP), clicking C clears A..C except C.
  auto last = self + 1;
  while (last != siblings.end() && !has_group(*last)) ++last;
  // Only automatic radio buttons in the range are cleared; a check box inside it keeps its mark.
  for (auto it = first; it != last; ++it)
    if (*it != window && IsAutoRadio(*it)) SetCheck(*it, BST_UNCHECKED);
  SetCheck(window, BST_CHECKED);
}

// Group boxes never notify. Automatic check boxes toggle and automatic radio buttons take the
// group's mark; plain BS_CHECKBOX and BS_RADIOBUTTON only notify and leave the mark to the parent.
void Click(HWND window) {
  wm::Window* w = Wm().Get(window);
  ButtonData* data = DataOf<ButtonData>(window);
  if (!w || !data || ButtonTypeOf(*w) == BS_GROUPBOX) return;
  if (ButtonTypeOf(*w) == BS_AUTOCHECKBOX)
    SetCheck(window, data->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  else if (ButtonTypeOf(*w) == BS_AUTORADIOBUTTON)
    CheckInGroup(window);
  // Sent after the mark changes, so a parent asking BM_GETCHECK from its handler sees the new
  // state.
  NotifyParent(window, BN_CLICKED);
}

int MarkSize() {
  // The mark scales with the icon width: a 32-pixel icon gives 11 pixels, a 64-pixel one 22.
  return 11 * GetSystemMetrics(SM_CXICON) / 32;
}

void DrawMark(HDC dc, const RECT& client, DWORD type, int check) {
  int size = MarkSize();
  // The mark is centred vertically: client 0..20 with size 11 puts its top at 4.
  int top = (client.top + client.bottom - size) / 2;
  RECT box{client.left + 1, top, client.left + 1 + size, top + size};
  FillRect(dc, &box, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  auto black = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  DrawFrame(dc, box, black);
  if (check != BST_CHECKED) return;
  if (IsRadio(type)) {
    // Inset by 3 on every side, so an 11-pixel box holds a 5-pixel dot.
    RECT dot{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
    FillRect(dc, &dot, black);
    return;
  }
  // A tick: down from the left to the bottom third, then up to the top right.
  POINT tick[] = {{box.left + 2, top + size / 2},
                  {box.left + size / 3 + 1, box.bottom - 3},
                  {box.right - 3, box.top + 2}};
  SelectObject(dc, GetStockObject(BLACK_PEN));
  Polyline(dc, tick, 3);
}

void DrawCheckButton(HDC dc, HWND window, const wm::Window& w, const ButtonData& data,
                     RECT client) {
  FillRect(dc, &client, ControlColours(window, dc, WM_CTLCOLORSTATIC));
  // Must follow ControlColours, which resets the text colour to black.
  if (IsDisabled(w)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawMark(dc, client, ButtonTypeOf(w), data.check);
  RECT text = client;
  // The text starts 5 pixels past the mark's width, after the mark's one-pixel left margin.
  text.left += MarkSize() + 5;
  DrawTextW(dc, w.title.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void DrawPushButton(HDC dc, HWND window, const wm::Window& w, const ButtonData& data, RECT client) {
  // Push buttons ask the parent with WM_CTLCOLORBTN, whereas check buttons and group boxes use
  // WM_CTLCOLORSTATIC.
  HBRUSH face = ControlColours(window, dc, WM_CTLCOLORBTN);
  auto black = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // A pressed button shows inverted: white text on black.
  FillRect(dc, &client, data.pressed ? black : face);
  DrawFrame(dc, client, black);
  if (ButtonTypeOf(w) == BS_DEFPUSHBUTTON) {
    RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    DrawFrame(dc, inner, black);
  }
  if (data.pressed) SetTextColor(dc, RGB(255, 255, 255));
  // Set after the pressed white, so a disabled button's text stays gray even while pressed.
  if (IsDisabled(w)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(dc, w.title.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// A group box frames the controls inside it; its inside is left alone, since they draw there.
void DrawGroupBox(HDC dc, HWND window, const wm::Window& w, RECT client) {
  HBRUSH back = ControlColours(window, dc, WM_CTLCOLORSTATIC);
  SIZE text{};
  GetTextExtentPoint32W(dc, w.title.c_str(), static_cast<int>(w.title.size()), &text);
  // The frame's top runs through the middle of the title's height, so the title sits on the line.
  RECT frame{client.left, client.top + text.cy / 2, client.right, client.bottom};
  DrawFrame(dc, frame, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (w.title.empty()) return;
  RECT label{client.left + 6, client.top, client.left + 10 + text.cx, client.top + text.cy};
  // Filling the title's backing with the parent's brush cuts a gap in the frame line from x+6 to
  // x+10 past the text's width; the text starts 8 pixels in.
  FillRect(dc, &label, back);
  label.left += 2;
  DrawTextW(dc, w.title.c_str(), -1, &label, DT_LEFT | DT_TOP | DT_SINGLELINE);
}

void DrawOwnerButton(HDC dc, HWND window, const wm::Window& w, RECT client) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(w.id);
  item.itemAction = ODA_DRAWENTIRE;
  // The parent learns only whether the button is disabled and whether it holds the focus.
  item.itemState = (IsDisabled(w) ? ODS_DISABLED : 0) | (Wm().focus() == window ? ODS_FOCUS : 0);
  item.hwndItem = window;
  item.hDC = dc;
  item.rcItem = client;
  Wm().Send(w.parent, WM_DRAWITEM, static_cast<WPARAM>(w.id), reinterpret_cast<LPARAM>(&item));
}

LRESULT OnButtonPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  wm::Window* w = Wm().Get(window);
  ButtonData* data = DataOf<ButtonData>(window);
  if (dc && w && data) {
    RECT client = Wm().ClientRect(window);
    SelectControlFont(window, dc);
    SetBkMode(dc, TRANSPARENT);
    DWORD type = ButtonTypeOf(*w);
    if (type == BS_OWNERDRAW)
      DrawOwnerButton(dc, window, *w, client);
    else if (type == BS_GROUPBOX)
      DrawGroupBox(dc, window, *w, client);
    else if (HasCheckMark(type))
      DrawCheckButton(dc, window, *w, *data, client);
    else
      DrawPushButton(dc, window, *w, *data, client);
  }
  // EndPaint runs even when the window or its data is not found, so it is always paired with
  // BeginPaint.
  EndPaint(window, &paint);
  return 0;
}

void SetPressed(HWND window, bool pressed) {
  ButtonData* data = DataOf<ButtonData>(window);
  if (!data || data->pressed == pressed) return;
  data->pressed = pressed;
  Wm().Invalidate(window, true);
}

LRESULT OnButtonStylusDown(HWND window) {
  wm::Window* w = Wm().Get(window);
  if (!w || ButtonTypeOf(*w) == BS_GROUPBOX) return 0;
  // Takes the focus before the pressed repaint, so a focus-showing repaint and the pressed one are
  // both pending together.
  if (Wm().focus() != window) Wm().SetFocus(window);
  SetPressed(window, true);
  return 0;
}

LRESULT OnButtonStylusUp(HWND window) {
  // The pressed state is cleared before Click, so the parent's BN_CLICKED handler sees the button
  // released.
  SetPressed(window, false);
  Click(window);
  return 0;
}

LRESULT OnSetCheck(HWND window, WPARAM check) {
  wm::Window* w = Wm().Get(window);
  // Any nonzero wParam checks the button: BST_INDETERMINATE (2) becomes BST_CHECKED. Buttons of
  // other types ignore the message.
  if (w && HasCheckMark(ButtonTypeOf(*w))) SetCheck(window, check ? BST_CHECKED : BST_UNCHECKED);
  return 0;
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Messages that arrive before this find no ButtonData, and their handlers return without
      // effect.
      if (wm::Window* w = Wm().Get(window)) w->extension = std::make_unique<ButtonData>();
      return 0;
    case WM_PAINT: return OnButtonPaint(window);
    case WM_LBUTTONDOWN: return OnButtonStylusDown(window);
    case WM_LBUTTONUP: return OnButtonStylusUp(window);
    case WM_CHAR:
      if (wParam == u' ') Click(window);  // the space bar presses the focused button
      return 0;
    case BM_GETCHECK: {
      ButtonData* data = DataOf<ButtonData>(window);
      return data ? data->check : 0;
    }
    case BM_SETCHECK: return OnSetCheck(window, wParam);
    case BM_CLICK: Click(window); return 0;
    default:
      // Buttons repaint on focus changes and on new text, and hand the focus back to their dialog
      // on reactivation.
      return DefControlProc(window, message, wParam, lParam,
                            {.shows_focus = true, .remembers_focus = true, .shows_text = true});
  }
}

}  // namespace controls
