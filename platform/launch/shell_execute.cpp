#include "launch/shell_execute.h"

#include <shellapi.h>

#include "kernel/kernel.h"
#include "kernel/text.h"
#include "launch/program_path.h"

namespace launch {

namespace {

// The default value of HKEY_CLASSES_ROOT\<path> as text; empty when there is none.
std::u16string ClassesRootText(const std::u16string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, 0, &key) != ERROR_SUCCESS) return u"";
  WCHAR text[MAX_PATH * 2] = {};
  DWORD type = 0, size = sizeof(text) - sizeof(WCHAR);
  LONG read = RegQueryValueExW(key, u"", nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) ? text : u"";
}

// The command line that opens a document, by the shell's associations in the registry: the
// extension's key names a class whose Shell\Open\Command holds the command, "%1" standing for
// the document. Empty when the type has no association.
std::u16string AssociatedCommand(const std::u16string& path) {
  size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || path.find(u'\\', dot) != std::u16string::npos) return u"";
  std::u16string file_class = ClassesRootText(path.substr(dot));
  if (file_class.empty()) return u"";
  std::u16string command = ClassesRootText(file_class + u"\\Shell\\Open\\Command");
  size_t mark = command.find(u"%1");
  if (mark == std::u16string::npos) return command.empty() ? u"" : command + u" " + path;
  return command.replace(mark, 2, path);
}

// A bare name ("iexplore.exe") is looked for in \Windows, as the device does. Empty with
// *error set when neither names a file: the lookup's own error for a path that can name nothing
// (too long, a drive letter), else ERROR_FILE_NOT_FOUND.
std::u16string FindFile(const std::u16string& name, DWORD* error) {
  if (GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) return name;
  DWORD lookup_error = GetLastError();
  if (name.find(u'\\') == std::u16string::npos) {
    std::u16string in_windows = u"\\Windows\\" + name;
    if (GetFileAttributesW(in_windows.c_str()) != INVALID_FILE_ATTRIBUTES) return in_windows;
  }
  bool missing = lookup_error == ERROR_FILE_NOT_FOUND || lookup_error == ERROR_PATH_NOT_FOUND;
  *error = missing ? ERROR_FILE_NOT_FOUND : lookup_error;
  return u"";
}

// Starts what `file` names; returns the new process or 0 with *error set.
DWORD Open(kernel::Kernel& kernel, const std::u16string& file, const std::u16string& parameters,
           int hops, DWORD* error) {
  std::u16string path = FindFile(file, error);
  if (path.empty()) return 0;
  if (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
    return kernel.StartProcess(u"\\Windows\\fexplore.exe", path, error);
  if (EndsWithNoCase(path, u".lnk")) {
    // A shortcut to a shortcut opens the second one's target; a ring of them (or one naming
    // itself) ends after a few hops with nothing started.
    WCHAR target[MAX_PATH] = {};
    if (hops >= kMaxShortcutHops || !SHGetShortcutTarget(path.c_str(), target, MAX_PATH)) {
      *error = ERROR_FILE_NOT_FOUND;
      return 0;
    }
    ProgramCommand command = SplitProgramCommand(target);
    return Open(kernel, command.path, command.arguments, hops + 1, error);
  }
  if (EndsWithNoCase(path, u".exe")) return kernel.StartProcess(path, parameters, error);
  std::u16string command = AssociatedCommand(path);
  if (command.empty()) {
    *error = ERROR_NO_ASSOCIATION;
    return 0;
  }
  ProgramCommand program = SplitProgramCommand(command);
  return kernel.StartProcess(program.path, program.arguments, error);
}

}  // namespace

kernel::Result<DWORD> OpenFile(kernel::Kernel& kernel, const std::u16string& file,
                               const std::u16string& parameters) {
  DWORD error = 0;
  DWORD pid = Open(kernel, file, parameters, 0, &error);
  if (!pid) return kernel::Failed(error ? error : ERROR_FILE_NOT_FOUND);
  return pid;
}

}  // namespace launch
