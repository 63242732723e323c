// ShellExecuteEx: opens a program file, a shortcut's target, a folder or a document through the
// program associated with its extension.
#include <shellapi.h>

#include <memory>

#include "device/device.h"
#include "kernel/kernel.h"
#include "kernel/text.h"
#include "shell/program_path.h"

namespace {

constexpr int kMaxShortcutHops = 4;

// The program that opens a document, by its extension.
const char16_t* AssociatedProgram(const std::u16string& path) {
  static const struct {
    std::u16string_view extension;
    const char16_t* program;
  } kAssociations[] = {
      {u".htm", u"\\Windows\\iexplore.exe"}, {u".html", u"\\Windows\\iexplore.exe"},
      {u".txt", u"\\Windows\\notes.exe"},    {u".doc", u"\\Windows\\pword.exe"},
      {u".psw", u"\\Windows\\pword.exe"},
  };
  size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || path.find(u'\\', dot) != std::u16string::npos) return nullptr;
  std::u16string_view extension = std::u16string_view(path).substr(dot);
  for (const auto& a : kAssociations)
    if (kernel::EqualsNoCase(a.extension, extension)) return a.program;
  return nullptr;
}

bool EndsWithNoCase(const std::u16string& text, std::u16string_view suffix) {
  return text.size() >= suffix.size() &&
         kernel::EqualsNoCase(std::u16string_view(text).substr(text.size() - suffix.size()),
                              suffix);
}

// A bare name ("iexplore.exe") is looked for in \Windows, as the device does.
std::u16string FindFile(const std::u16string& name) {
  if (GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) return name;
  if (name.find(u'\\') == std::u16string::npos) {
    std::u16string in_windows = u"\\Windows\\" + name;
    if (GetFileAttributesW(in_windows.c_str()) != INVALID_FILE_ATTRIBUTES) return in_windows;
  }
  return u"";
}

// Starts what `file` names; returns the new process or 0 with *error set.
DWORD Open(const std::u16string& file, const std::u16string& parameters, int hops, DWORD* error) {
  kernel::Kernel& kernel = device::Device::Current().kernel();
  std::u16string path = FindFile(file);
  if (path.empty()) {
    *error = ERROR_FILE_NOT_FOUND;
    return 0;
  }
  if (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
    return kernel.StartProcess(u"\\Windows\\fexplore.exe", path, error);
  if (EndsWithNoCase(path, u".lnk")) {
    WCHAR target[MAX_PATH] = {};
    if (hops >= kMaxShortcutHops || !SHGetShortcutTarget(path.c_str(), target, MAX_PATH)) {
      *error = ERROR_FILE_NOT_FOUND;
      return 0;
    }
    shell::ProgramCommand command = shell::SplitProgramCommand(target);
    return Open(command.path, command.arguments, hops + 1, error);
  }
  if (EndsWithNoCase(path, u".exe")) return kernel.StartProcess(path, parameters, error);
  if (const char16_t* program = AssociatedProgram(path))
    return kernel.StartProcess(program, path, error);
  *error = ERROR_NO_ASSOCIATION;
  return 0;
}

}  // namespace

BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info) {
  device::Device& device = device::Device::Current();
  kernel::Kernel& kernel = device.kernel();
  if (!info || info->cbSize != sizeof(SHELLEXECUTEINFO)) {
    kernel.set_last_error(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!info->lpFile) {
    kernel.set_last_error(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  DWORD error = 0;
  DWORD pid = Open(info->lpFile, info->lpParameters ? info->lpParameters : u"", 0, &error);
  if (!pid) {
    kernel.set_last_error(error ? error : ERROR_FILE_NOT_FOUND);
    // hInstApp carries the shell's own small code for the failure (32 or below).
    uintptr_t code = error == ERROR_NO_ASSOCIATION ? 31 : (error && error <= 32 ? error : 2);
    info->hInstApp = reinterpret_cast<HINSTANCE>(code);
    return FALSE;
  }
  info->hInstApp = reinterpret_cast<HINSTANCE>(uintptr_t{33});  // above 32: success
  if (info->fMask & SEE_MASK_NOCLOSEPROCESS)
    info->hProcess = kernel::FromValue<HANDLE>(
        kernel.handles().Add(std::make_unique<kernel::ProcessHandle>(pid)));
  return TRUE;
}
