// Dialogs made from templates: the data the dialog manager keeps on a dialog's window and the
// conversion from dialog units to pixels (the dialog and its controls are made by
// Controls::CreateDialogFromTemplate).
// Unlike the device, the stand-in ignores a class named in a template: every dialog is "Dialog".
#pragma once
#include <windows.h>

#include "controls/dialog_template.h"
#include "wm/wm.h"

namespace controls {

struct DialogData : wm::WindowExtension {
  HFONT font = nullptr;
  bool owns_font = false;      // a font made for the template's face, deleted with the dialog
  int base_x = 0, base_y = 0;  // dialog base units in pixels
  HWND focus_save = nullptr;   // the control that had the focus last
  int result = 0;              // EndDialog's result
  bool ended = false;
};

struct BaseUnits {
  int x;  // average character width in pixels: four horizontal dialog units
  int y;  // character height in pixels: eight vertical dialog units
};

// The base units of a template's font on a screen of the given size. The device's "System"
// font at 8 points, its dialog font, measures 7 x 13 pixels at 96 dpi; other sizes scale from
// it, and a VGA screen (480 pixels or more across its narrow side) doubles it.
BaseUnits DialogBaseUnits(const DialogTemplate& t, int screen_width, int screen_height);

// Dialog units to pixels, rounded to the nearest pixel.
int DialogUnitsToPixels(int units, int base, int units_per_base);

}  // namespace controls
