// The system colours of a Pocket PC in its default scheme, and their shared brushes.
#include <array>

#include "gdi/dc.h"

namespace {

// Indexed by COLOR_ value, 0x00BBGGRR.
constexpr std::array<COLORREF, C_SYS_COLOR_TYPES> kSysColors = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(255, 255, 255),  // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(255, 255, 255),  // COLOR_STATIC
    RGB(0, 0, 0),        // COLOR_STATICTEXT
};

// An index may carry SYS_COLOR_INDEX_FLAG; -1 when it names no colour.
int IndexOf(int index) {
  index &= ~SYS_COLOR_INDEX_FLAG;
  return index >= 0 && index < C_SYS_COLOR_TYPES ? index : -1;
}

}  // namespace

DWORD GetSysColor(int index) {
  int i = IndexOf(index);
  return i < 0 ? 0 : kSysColors[static_cast<size_t>(i)];
}

HBRUSH GetSysColorBrush(int index) {
  int i = IndexOf(index);
  return i < 0 ? nullptr : gdi::TheGdi().SysColorBrush(i);
}
