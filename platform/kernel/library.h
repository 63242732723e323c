// A library of the device as LoadLibraryW finds it: a file in \Windows and the entries it
// exports. The kernel's own are built in; a floor above adds the libraries it provides (the
// image's control panel) without the kernel knowing them.
#pragma once
#include <string>
#include <vector>

#include <windows.h>

namespace kernel {

struct LibraryExport {
  std::u16string name;  // empty: exported by ordinal only
  WORD ordinal = 0;     // 0: exported by name only
  FARPROC address = nullptr;
};

struct Library {
  std::u16string file;  // the file name in \Windows, e.g. u"cplmain.cpl"
  std::vector<LibraryExport> exports;
};

// Exported addresses go through void (*)() so that the cast to FARPROC is a plain one.
template <class F>
FARPROC ExportOf(F* function) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

}  // namespace kernel
