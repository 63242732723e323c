// The system colours of a Pocket PC in its default scheme.
#pragma once
#include <windows.h>

namespace gdi {

// The colour index a caller named, SYS_COLOR_INDEX_FLAG taken off; -1 when it names no colour.
int SysColorIndex(int index);
// The colour of an index without the flag (0x00BBGGRR); 0 when it names no colour.
COLORREF SysColor(int index);

}  // namespace gdi
