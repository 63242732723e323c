// Making a dialog from its template: the dialog window, its controls, the font, and the first
// WM_INITDIALOG.
#include <algorithm>
#include <cmath>
#include <string>

#include "controls/control_common.h"
#include "controls/controls.h"
#include "controls/dialog.h"
#include "gdi/gdi.h"
#include "kernel/text.h"

namespace controls {

namespace {
// The device's dialog font, "System" at 8 points, in pixels at 96 dpi.
constexpr int kSystemPoints = 8;
constexpr int kSystemBaseX = 7;
constexpr int kSystemBaseY = 13;

int ScaleOf(int screen_width, int screen_height) {
  // As the window manager's metrics: a VGA screen doubles every element.
  return std::min(screen_width, screen_height) >= 480 ? 2 : 1;
}

// The font the template names, which the dialog owns. "System" is the device's dialog face:
// on the device its 8 points are regular-weight text 11 pixels high at 96 dpi, narrower than
// the stock system font (bold, 12 pixels) that draws title bars and DCs by default.
HFONT MakeDialogFont(const DialogTemplate& t, int scale, bool* owned) {
  *owned = false;
  auto stock = reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  int points = t.point_size > 0 ? t.point_size : kSystemPoints;
  LOGFONTW font{};
  // Points to pixels at 96 dpi; a negative height asks for the character height.
  font.lfHeight = -static_cast<LONG>(std::lround(points * 96.0 / 72.0)) * scale;
  font.lfWeight = FW_NORMAL;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  if (!kernel::EqualsNoCase(t.face, u"System")) {
    size_t n = std::min<size_t>(t.face.size(), LF_FACESIZE - 1);
    std::copy(t.face.begin(), t.face.begin() + n, font.lfFaceName);
  }
  HFONT made = CreateFontIndirectW(&font);
  if (!made) return stock;
  *owned = true;
  return made;
}

// Where the dialog goes on the screen: centred for DS_CENTER, at its place on the screen for
// DS_ABSALIGN, else at its place in the owner's client area.
POINT DialogOrigin(const wm::WindowManager& wm, SIZE screen, const DialogTemplate& t, HWND owner,
                   const RECT& placed) {
  int x = placed.left, y = placed.top;
  int width = placed.right - placed.left, height = placed.bottom - placed.top;
  if (t.style & DS_CENTER) return POINT{(screen.cx - width) / 2, (screen.cy - height) / 2};
  if ((t.style & DS_ABSALIGN) || (t.style & WS_CHILD) || !wm.Get(owner)) return POINT{x, y};
  POINT origin = wm.ClientOrigin(owner);
  return POINT{origin.x + x, origin.y + y};
}

// A title given as a resource id is passed on as "#id", the form the resource calls read.
std::u16string ItemTitle(const DialogItem& item) {
  if (!item.title_ordinal) return item.title;
  return u"#" + kernel::Utf16(std::to_string(*item.title_ordinal));
}

// The template's rectangle in pixels, from dialog units.
RECT PixelsOf(int x, int y, int cx, int cy, BaseUnits base) {
  int left = DialogUnitsToPixels(x, base.x, 4), top = DialogUnitsToPixels(y, base.y, 8);
  return RECT{left, top, left + DialogUnitsToPixels(cx, base.x, 4),
              top + DialogUnitsToPixels(cy, base.y, 8)};
}

// The dialog's own window, hidden until WM_INITDIALOG has run, with the dialog manager's data
// and the template's font on it.
wm::CreateParams DialogWindowParams(const wm::WindowManager& wm, SIZE screen,
                                    const DialogTemplate& t, HINSTANCE instance, HWND owner,
                                    BaseUnits base) {
  wm::CreateParams p;
  p.ex_style = t.ex_style;
  p.class_name = u"Dialog";
  p.title = t.title;
  p.style = t.style & ~WS_VISIBLE;
  RECT placed = PixelsOf(t.x, t.y, t.cx, t.cy, base);
  POINT at = DialogOrigin(wm, screen, t, owner, placed);
  p.x = at.x;
  p.y = at.y;
  p.width = placed.right - placed.left;
  p.height = placed.bottom - placed.top;
  p.parent = owner;
  p.instance = instance;
  int scale = ScaleOf(screen.cx, screen.cy);
  p.prepare = [&t, base, scale](wm::Window& w) {
    auto data = std::make_unique<DialogData>();
    data->base_x = base.x;
    data->base_y = base.y;
    if (t.style & DS_SETFONT)
      data->font = MakeDialogFont(t, scale, &data->owns_font);
    else
      data->font = reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    w.font = data->font;
    w.extension = std::move(data);
  };
  return p;
}

// The device gives up on a dialog whose control cannot be made, for the control's reason (a
// class nobody registered, say).
kernel::Result<bool> CreateControls(wm::WindowManager& wm, const DialogTemplate& t, HWND dialog,
                                    HINSTANCE instance, DWORD pid, BaseUnits base) {
  for (const DialogItem& item : t.items) {
    wm::CreateParams c;
    c.ex_style = item.ex_style;
    c.class_name = item.class_name;
    c.title = ItemTitle(item);
    c.style = item.style | WS_CHILD;
    c.x = DialogUnitsToPixels(item.x, base.x, 4);
    c.y = DialogUnitsToPixels(item.y, base.y, 8);
    c.width = DialogUnitsToPixels(item.cx, base.x, 4);
    c.height = DialogUnitsToPixels(item.cy, base.y, 8);
    c.parent = dialog;
    c.id = item.id;
    c.instance = instance;
    c.param =
        item.creation_data.empty() ? nullptr : const_cast<uint8_t*>(item.creation_data.data());
    kernel::Result<HWND> control = wm.TryCreate(c, pid);
    if (!control) return kernel::Failed(control.error());
    DialogData* data = DataOf<DialogData>(dialog);
    // A control destroyed while it was made, or a dialog that went meanwhile, has no reason.
    if (!control.value() || !data) return kernel::Failed(ERROR_CANNOT_FIND_WND_CLASS);
    if (t.style & DS_SETFONT)
      wm.Send(control.value(), WM_SETFONT, reinterpret_cast<WPARAM>(data->font), FALSE);
  }
  return true;
}
}  // namespace

BaseUnits DialogBaseUnits(const DialogTemplate& t, int screen_width, int screen_height) {
  int scale = ScaleOf(screen_width, screen_height);
  int points = (t.style & DS_SETFONT) && t.point_size > 0 ? t.point_size : kSystemPoints;
  int x = std::max(1, DialogUnitsToPixels(kSystemBaseX, points, kSystemPoints));
  int y = std::max(1, DialogUnitsToPixels(kSystemBaseY, points, kSystemPoints));
  return BaseUnits{x * scale, y * scale};
}

int DialogUnitsToPixels(int units, int base, int units_per_base) {
  // Multiplies before dividing and rounds half away from zero, as the device's MulDiv does.
  long long product = static_cast<long long>(units) * base;
  long long half = units_per_base / 2;
  long long rounded =
      product >= 0 ? (product + half) / units_per_base : -((-product + half) / units_per_base);
  return static_cast<int>(rounded);
}

kernel::Result<HWND> Controls::CreateDialogFromTemplate(const DialogTemplate& t, HINSTANCE instance,
                                                        HWND owner, DLGPROC proc, LPARAM param) {
  DWORD pid = kernel_.CurrentPid();
  SIZE screen{gdi_.width(), gdi_.height()};
  BaseUnits base = DialogBaseUnits(t, screen.cx, screen.cy);
  kernel::Result<HWND> made =
      wm_.TryCreate(DialogWindowParams(wm_, screen, t, instance, owner, base), pid);
  if (!made || !made.value()) return made;
  HWND dialog = made.value();
  kernel::Result<bool> controls = CreateControls(wm_, t, dialog, instance, pid, base);
  if (!controls) {
    // The dialog procedure is not attached yet, so the program sees nothing of the half-made
    // dialog.
    if (wm_.Get(dialog)) wm_.Destroy(dialog);
    return kernel::Failed(controls.error());
  }
  wm::Window* w = wm_.Get(dialog);
  if (!w) return HWND{nullptr};
  w->WriteExtra(DWLP_DLGPROC, proc);
  HWND first = FirstTabStop(dialog);
  LRESULT focus_default = wm_.Send(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!wm_.Get(dialog)) return HWND{nullptr};  // the procedure destroyed it
  if (focus_default && first && wm_.Get(first)) FocusControl(first);
  if (t.style & WS_VISIBLE) wm_.Show(dialog, SW_SHOW);
  return wm_.Get(dialog) ? dialog : nullptr;
}

}  // namespace controls
