#include "config/display_orientation.h"

#include "app/app_state.h"

namespace {

// Asks the display about an orientation without turning it; the answer comes back in the
// record's orientation field.
DWORD QueryOrientation(DWORD orientation) {
  DEVMODEW mode = OrientationRecord(DM_DISPLAYQUERYORIENTATION, orientation);
  AppState.DisplaySettingsFn(NULL, &mode, NULL, CDS_TEST, NULL);
  return mode.dmDisplayOrientation;
}

}  // namespace

DEVMODEW OrientationRecord(DWORD fields, DWORD orientation) {
  DEVMODEW mode;
  memset(&mode, 0, sizeof(mode));
  mode.dmSize = sizeof(mode);
  mode.dmFields = fields;
  mode.dmDisplayOrientation = orientation;
  return mode;
}

BOOL DisplayCanRotate() {
  if (AppState.DisplaySettingsFn == NULL) return FALSE;
  return QueryOrientation(DMDO_90) != 0 || QueryOrientation(DMDO_270) != 0;
}
