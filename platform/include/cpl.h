// Control-panel applets: a library exports one entry, CPlApplet, that the caller drives with
// the messages below (start it, count its pages, describe each page, open one, let it go).
#pragma once
#include "windows.h"

// Stand-in: cplmain.cpl's pages are HKLM\ControlPanel\cplmain "Pages"; without it CPL_INIT is 0.

#define CPL_INIT 1        // answers nonzero when the applet can run
#define CPL_GETCOUNT 2    // answers the number of pages
#define CPL_INQUIRE 3     // lParam1 page, lParam2 CPLINFO*: resource numbers of the page
#define CPL_SELECT 4      // lParam1 page: the page was selected
#define CPL_DBLCLK 5      // lParam1 page: open it; answers 0 when it did
#define CPL_STOP 6        // lParam1 page: the caller is done with it
#define CPL_EXIT 7        // the caller lets the applet go
#define CPL_NEWINQUIRE 8  // lParam1 page, lParam2 NEWCPLINFO*: answers 0 when filled

// A page described by resource numbers of the applet library.
typedef struct tagCPLINFO {
  int idIcon;
  int idName;
  int idInfo;
  LONG lData;
} CPLINFO, *LPCPLINFO;

// A page described by its texts; the caller sets dwSize to the record's size.
typedef struct tagNEWCPLINFO {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHelpContext;
  LONG lData;
  HICON hIcon;
  WCHAR szName[32];
  WCHAR szInfo[64];
  WCHAR szHelpFile[128];
} NEWCPLINFO, *LPNEWCPLINFO;

// The entry an applet library exports under the name "CPlApplet".
typedef LONG(APIENTRY* APPLET_PROC)(HWND window, UINT message, LPARAM lParam1, LPARAM lParam2);
