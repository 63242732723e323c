// Device paths compared as the device compares them: whole components, whatever their case.
#pragma once
#include <windows.h>

// TRUE when path names the folder itself or anything below it. A folder "\A\B" holds
// "\A\B\C.lnk" but not "\A\B2\C.lnk"; trailing backslashes on either side are ignored.
BOOL IsPathInFolder(LPCWSTR path, LPCWSTR folder);
