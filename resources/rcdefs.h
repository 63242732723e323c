// Style and flag values of the platform that the resource script uses. The script cannot include
// the platform's <windows.h> (llvm-rc's preprocessor reads C, not C++), so the values the
// script needs are repeated here; they are the platform's documented numbers. Values placed in
// RCDATA words carry no L suffix, so that they stay 16 bits wide.
#pragma once

// Windows and dialogs.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_BORDER 0x00800000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_EX_CAPTIONOKBTN 0x80000000L
#define DS_SETFONT 0x40L

// Static, edit and button controls.
#define SS_LEFT 0x0000L
#define SS_CENTER 0x0001L
#define SS_RIGHT 0x0002L
#define SS_ICON 0x0003L
#define SS_NOTIFY 0x0100L
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NUMBER 0x2000L
#define BS_OWNERDRAW 0x000BL

// Common controls.
#define UDS_SETBUDDYINT 0x0002L
#define UDS_ALIGNRIGHT 0x0004L
#define UDS_AUTOBUDDY 0x0010L
#define UDS_ARROWKEYS 0x0020L
#define LVS_REPORT 0x0001L
#define LVS_SINGLESEL 0x0004L
#define LVS_NOLABELWRAP 0x0080L
#define LVS_NOCOLUMNHEADER 0x4000L
#define LVS_NOSORTHEADER 0x8000L

// Menu-bar description words.
#define I_IMAGENONE 0xFFFE
#define NOMENU 0xFFFF
#define TBSTATE_ENABLED 0x04
#define TBSTYLE_DROPDOWN 0x08
#define TBSTYLE_AUTOSIZE 0x10
#define TBSTYLE_DROPDOWN_AUTOSIZE 0x18  // both of the above: RCDATA takes no expressions

// Version resource.
#define VS_VERSION_INFO 1
#define VS_FFI_FILEFLAGSMASK 0x3FL
#define VOS_WINDOWSCE 0x00050000L
#define VFT_APP 0x1L
