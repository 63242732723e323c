// Modeless dialogs made from the program's dialog templates.
#pragma once
#include <windows.h>

// Finds template id among the program's resources and creates it modeless with owner and proc;
// 0 when the template is missing or the dialog cannot be made.
HWND CreateDialogFromTemplate(WORD templateId, HWND owner, DLGPROC proc);
