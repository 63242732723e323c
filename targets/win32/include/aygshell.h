// The Pocket PC shell library (aygshell) for the desktop target: menu bar, gestures, full-screen
// dialogs, input panel, title-bar notifications. targets/win32/src gives them over the desktop's
// API.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tagSHMENUBARINFO {
  DWORD cbSize;
  HWND hwndParent;
  DWORD dwFlags;
  UINT nToolBarId;
  HINSTANCE hInstRes;
  int nBmpId;
  int cBmpImages;
  HWND hwndMB;
  COLORREF clrBk;
} SHMENUBARINFO, *PSHMENUBARINFO;

#define SHCMBF_EMPTYBAR 0x0001
#define SHCMBF_HIDDEN 0x0002
#define SHCMBF_HIDESIPBUTTON 0x0004
#define SHCMBF_COLORBK 0x0008
#define SHCMBF_HMENU 0x0010
BOOL WINAPI SHCreateMenuBar(SHMENUBARINFO* info);

#define SHCMBM_SETSUBMENU (WM_USER + 400)
#define SHCMBM_GETSUBMENU (WM_USER + 401)
#define SHCMBM_GETMENU (WM_USER + 402)

// A menu-bar description is an RCDATA resource: the menu id, the button count, then seven
// 16-bit words per button (image, command, state, style, string id, 0, submenu index).
#define SHMENUBAR RCDATA

typedef struct tagSHRGI {
  DWORD cbSize;
  HWND hwndClient;
  POINT ptDown;
  DWORD dwFlags;
} SHRGINFO, *PSHRGINFO;
#define SHRG_RETURNCMD 0x00000001
#define SHRG_NOTIFYPARENT 0x00000002
#define SHRG_LONGDELAY 0x00000008
#define GN_CONTEXTMENU 1000
DWORD WINAPI SHRecognizeGesture(SHRGINFO* info);

typedef struct tagSHINITDLGINFO {
  DWORD dwMask;
  HWND hDlg;
  DWORD dwFlags;
} SHINITDLGINFO, *PSHINITDLGINFO;
#define SHIDIM_FLAGS 0x0001
#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLG 0x0002
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
#define SHIDIF_FULLSCREENNOMENUBAR 0x0010
BOOL WINAPI SHInitDialog(PSHINITDLGINFO info);

#define SIPF_OFF 0x00000000
#define SIPF_ON 0x00000001
BOOL WINAPI SipShowIM(DWORD flags);

typedef enum _SHNP { SHNP_INFORM = 0x1B1, SHNP_ICONIC = 0 } SHNP;
#define SHNF_STRAIGHTTOTRAY 0x00000001
#define SHNF_CRITICAL 0x00000002
#define SHNF_FORCEMESSAGE 0x00000008
#define SHNF_DISPLAYON 0x00000010
#define SHNF_SILENT 0x00000020
typedef struct _SHNOTIFICATIONDATA {
  DWORD cbStruct;
  DWORD dwID;
  SHNP npPriority;
  DWORD csDuration;
  HICON hicon;
  DWORD grfFlags;
  CLSID clsid;
  HWND hwndSink;
  LPCWSTR pszHTML;
  LPCWSTR pszTitle;
  LPARAM lParam;
} SHNOTIFICATIONDATA;
LRESULT WINAPI SHNotificationAdd(SHNOTIFICATIONDATA* data);
LRESULT WINAPI SHNotificationRemove(const CLSID* clsid, DWORD id);

// WM_NOTIFY codes a notification's sink window receives; hdr.idFrom is the notification's id.
#define SHNN_FIRST (0U - 1000U)
#define SHNN_LINKSEL (SHNN_FIRST - 0)
#define SHNN_DISMISS (SHNN_FIRST - 1)
#define SHNN_SHOW (SHNN_FIRST - 2)
#define SHNN_ICONCLICKED (SHNN_FIRST - 6)
typedef struct _NMSHN {
  NMHDR hdr;
  LPARAM lParam;  // the notification's lParam
  DWORD dwReturn;
  union {
    LPCWSTR pszLink;
    BOOL fTimeout;
    POINT pt;  // SHNN_ICONCLICKED: where the icon was tapped, in screen coordinates
  };
} NMSHN, *LPNMSHN;

#ifdef __cplusplus
}
#endif
