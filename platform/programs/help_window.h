// The help viewer's page: the topic it was started with, or the device's help contents (each
// entry opens its page when tapped), in a child window of the viewer that scrolls with its
// vertical bar and the keys: up and down a line, left and right (or page up and page down) a
// page, home and end to the ends.
#pragma once
#include <string>

#include "programs/help_viewer.h"
#include <windows.h>

namespace programs {

// Gives the help viewer's window its page for a command line (see HelpViewerText), read with
// `read`; a command line that names nothing shows the contents. The page is the window's body,
// with the focus whenever the window has it. A page tapped in the contents is read later,
// through the file API, as the page keeps no reader.
void ShowHelp(HWND viewer, const std::u16string& command_line, const DocumentReader& read);

}  // namespace programs
