// The device's shortcut calls over the desktop's shell links. A device keeps a shortcut as text,
// "<length>#<target>", where the target is a program path (in quotes when it holds blanks or is
// followed by arguments) and its arguments; a desktop keeps a binary shell link with the two
// apart. Both calls speak the device's target form.
#include <windows.h>

#include <objbase.h>
// The desktop's shell declarations first: <shellapi.h> declares only what they lack.
#include <shlobj.h>
#include <shellapi.h>
#include <stdio.h>

namespace {

// COM for the length of one call, on a thread that may or may not have it already.
struct ComScope {
  HRESULT result = CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
  ~ComScope() {
    if (SUCCEEDED(result)) CoUninitialize();
  }
};

// A shell link loaded from, or to be saved to, a file; empty when COM cannot make one.
struct LinkFile {
  IShellLinkW* link = NULL;
  IPersistFile* file = NULL;
  LinkFile() {
    if (FAILED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
      return;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))))
      file = NULL;
  }
  ~LinkFile() {
    if (file) file->Release();
    if (link) link->Release();
  }
  bool Usable() const { return link != NULL && file != NULL; }
};

}  // namespace

BOOL WINAPI SHGetShortcutTarget(LPCWSTR shortcut, LPWSTR target, int maxCount) {
  if (shortcut == NULL || target == NULL || maxCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ComScope com;
  LinkFile shellLink;
  WCHAR path[MAX_PATH] = {};
  WCHAR arguments[MAX_PATH] = {};
  if (!shellLink.Usable() || FAILED(shellLink.file->Load(shortcut, STGM_READ)) ||
      FAILED(shellLink.link->GetPath(path, MAX_PATH, NULL, 0)) ||
      FAILED(shellLink.link->GetArguments(arguments, MAX_PATH))) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  bool quoted = arguments[0] != 0 || wcschr(path, L' ') != NULL;
  int written = quoted ? _snwprintf(target, maxCount, L"\"%s\"%s%s", path,
                                    arguments[0] ? L" " : L"", arguments)
                       : _snwprintf(target, maxCount, L"%s", path);
  if (written < 0 || written >= maxCount) {
    target[0] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  return TRUE;
}

DWORD WINAPI SHCreateShortcut(LPWSTR shortcut, LPWSTR target) {
  if (shortcut == NULL || target == NULL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The program path, from its quotes or up to the first blank, then the arguments.
  WCHAR path[MAX_PATH] = {};
  const WCHAR* rest = target;
  WCHAR end = L' ';
  if (*rest == L'"') {
    end = L'"';
    ++rest;
  }
  size_t length = 0;
  while (rest[length] != 0 && rest[length] != end) ++length;
  if (length == 0 || length >= MAX_PATH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  wcsncpy(path, rest, length);
  rest += length;
  if (*rest == L'"') ++rest;
  while (*rest == L' ') ++rest;

  ComScope com;
  LinkFile shellLink;
  if (!shellLink.Usable() || FAILED(shellLink.link->SetPath(path)) ||
      FAILED(shellLink.link->SetArguments(rest)) || FAILED(shellLink.file->Save(shortcut, TRUE))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}
