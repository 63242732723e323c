// Errors, time, modules, libraries and processes.
#include "device/device.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"
#include "kernel/text.h"

namespace {

device::Device& Dev() {
  return device::Device::Current();
}
kernel::Kernel& Kern() {
  return Dev().kernel();
}

// The shell library's export number 9: the menu bar calls it after it is made. The stand-in's
// menu bar needs nothing more, so it does nothing.
INT_PTR WINAPI AygshellOrdinal9() {
  return 0;
}

// The kernel's own libraries; the floors above add theirs to the kernel.
const std::vector<kernel::Library>& BuiltInLibraries() {
  static const std::vector<kernel::Library> libraries = {
      {u"coredll.dll",
       {{u"ChangeDisplaySettingsEx", 0, kernel::ExportOf(&ChangeDisplaySettingsEx)}}},
      {u"aygshell.dll", {{u"", 9, kernel::ExportOf(&AygshellOrdinal9)}}},
  };
  return libraries;
}

std::u16string FileNameOf(std::u16string path) {
  size_t slash = path.find_last_of(u'\\');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// A library file may be named without its folder; a ".dll" may also be left off its name.
bool NamesLibrary(const std::u16string& file, const kernel::Library& library) {
  const std::u16string& known = library.file;
  if (kernel::EqualsNoCase(file, known)) return true;
  size_t dot = known.size() - std::min<size_t>(known.size(), 4);
  return kernel::EqualsNoCase(known.substr(dot), u".dll") &&
         kernel::EqualsNoCase(file, known.substr(0, dot));
}

const kernel::Library* FindLibrary(const std::u16string& name) {
  std::u16string file = FileNameOf(name);
  for (const auto* list : {&BuiltInLibraries(), &Kern().libraries()})
    for (const kernel::Library& library : *list)
      if (NamesLibrary(file, library)) return &library;
  return nullptr;
}

kernel::Module* LibraryModule(const kernel::Library& library) {
  for (kernel::Object* o : Kern().handles().All(kernel::ObjectType::Module)) {
    auto* m = static_cast<kernel::Module*>(o);
    if (m->pid == 0 && m->name == u"\\Windows\\" + library.file) return m;
  }
  return nullptr;
}

// A program named without a folder lives in \Windows; ".exe" may be left off.
std::u16string ResolveProgramPath(std::u16string name) {
  if (name.find(u'\\') == std::u16string::npos) name = u"\\Windows\\" + name;
  if (name.size() < 4 || !kernel::EqualsNoCase(name.substr(name.size() - 4), u".exe"))
    name += u".exe";
  return name;
}

// Splits "program args" or "\"program with blanks\" args" into the two.
std::pair<std::u16string, std::u16string> SplitCommandLine(const std::u16string& line) {
  size_t start = line.find_first_not_of(u' ');
  if (start == std::u16string::npos) return {};
  if (line[start] == u'"') {
    size_t end = line.find(u'"', start + 1);
    if (end == std::u16string::npos) return {line.substr(start + 1), u""};
    size_t args = line.find_first_not_of(u' ', end + 1);
    return {line.substr(start + 1, end - start - 1),
            args == std::u16string::npos ? u"" : line.substr(args)};
  }
  size_t end = line.find(u' ', start);
  if (end == std::u16string::npos) return {line.substr(start), u""};
  size_t args = line.find_first_not_of(u' ', end);
  return {line.substr(start, end - start), args == std::u16string::npos ? u"" : line.substr(args)};
}

}  // namespace

// The last error is read and written through the guard like every entry; the guard only sets it
// when the call itself fails, so reading it leaves it as it was.
DWORD GetLastError(void) {
  return kernel::Guarded<DWORD>(0, [] { return Kern().last_error(); });
}
void SetLastError(DWORD error) {
  kernel::Guarded([&] { Kern().set_last_error(error); });
}
// The process that sleeps may be ended meanwhile: that passes through the guard untouched.
void Sleep(DWORD milliseconds) {
  kernel::Guarded([&] { Kern().Sleep(milliseconds); });
}
DWORD GetTickCount(void) {
  return kernel::Guarded<DWORD>(0, [] { return static_cast<DWORD>(Kern().now()); });
}
DWORD GetCurrentProcessId(void) {
  return kernel::Guarded<DWORD>(0, [] { return Kern().CurrentPid(); });
}

HMODULE LoadLibraryW(LPCWSTR fileName) {
  return kernel::Guarded<HMODULE>(nullptr, [&]() -> HMODULE {
    const kernel::Library* library = fileName ? FindLibrary(fileName) : nullptr;
    if (!library) kernel::Refuse(ERROR_MOD_NOT_FOUND);
    if (kernel::Module* loaded = LibraryModule(*library))
      return kernel::FromValue<HMODULE>(loaded->handle);
    auto module = std::make_unique<kernel::Module>();
    module->name = u"\\Windows\\" + library->file;
    return kernel::FromValue<HMODULE>(Kern().handles().Add(std::move(module)));
  });
}

// Libraries stay loaded until the device ends; freeing one is accepted and does nothing.
BOOL FreeLibrary(HMODULE module) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    return Kern().handles().Get<kernel::Module>(kernel::ToValue(module)) != nullptr;
  });
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  return kernel::Guarded<HMODULE>(nullptr, [&]() -> HMODULE {
    if (!moduleName) {
      kernel::Process* process = Kern().CurrentProcess();
      return process ? process->module : nullptr;
    }
    const kernel::Library* library = FindLibrary(moduleName);
    kernel::Module* loaded = library ? LibraryModule(*library) : nullptr;
    return loaded ? kernel::FromValue<HMODULE>(loaded->handle) : nullptr;
  });
}

FARPROC GetProcAddressW(HMODULE module, LPCWSTR procName) {
  return kernel::Guarded<FARPROC>(nullptr, [&]() -> FARPROC {
    auto* m = Kern().handles().Get<kernel::Module>(kernel::ToValue(module));
    const kernel::Library* library = m && m->pid == 0 ? FindLibrary(m->name) : nullptr;
    if (!library || !procName) kernel::Refuse(m ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_HANDLE);
    for (const kernel::LibraryExport& e : library->exports) {
      bool by_ordinal = IS_INTRESOURCE(procName);
      if (by_ordinal && e.ordinal == static_cast<WORD>(reinterpret_cast<uintptr_t>(procName)))
        return e.address;
      if (!by_ordinal && !e.name.empty() && e.name == procName) return e.address;
    }
    kernel::Refuse(ERROR_PROC_NOT_FOUND);
  });
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  return kernel::Guarded<DWORD>(0, [&]() -> DWORD {
    std::u16string path;
    kernel::Process* process = nullptr;
    if (!module) {
      process = Kern().CurrentProcess();
    } else if (auto* m = Kern().handles().Get<kernel::Module>(kernel::ToValue(module))) {
      if (m->pid)
        process = Kern().FindProcess(m->pid);
      else
        path = m->name;
    } else {
      // The device also takes a process identifier in place of a module handle.
      process = Kern().FindProcess(kernel::ToValue(module));
    }
    if (process) path = process->path;
    if (path.empty() || !fileName || size == 0)
      kernel::Refuse(path.empty() ? ERROR_INVALID_HANDLE : ERROR_INSUFFICIENT_BUFFER);
    DWORD n = std::min<DWORD>(static_cast<DWORD>(path.size()), size - 1);
    std::copy(path.begin(), path.begin() + n, fileName);
    fileName[n] = 0;
    if (n < path.size()) Kern().set_last_error(ERROR_INSUFFICIENT_BUFFER);
    return n;
  });
}

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW,
                    LPPROCESS_INFORMATION info) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    std::u16string program, args;
    if (applicationName) {
      program = applicationName;
      args = commandLine ? commandLine : u"";
    } else if (commandLine) {
      std::tie(program, args) = SplitCommandLine(commandLine);
    }
    if (program.empty()) kernel::Refuse(ERROR_INVALID_PARAMETER);
    std::u16string path = ResolveProgramPath(program);
    // A name the device's file system cannot hold; any other path that names no program file
    // (a drive letter, a network name) is not found.
    if (path.size() >= MAX_PATH) kernel::Refuse(ERROR_FILENAME_EXCED_RANGE);
    DWORD error = 0;
    DWORD pid = Kern().StartProcess(path, args, &error);
    if (!pid) kernel::Refuse(error);
    if (info) {
      info->dwProcessId = pid;
      info->dwThreadId = pid;
      info->hProcess = Kern().OpenProcessHandle(pid);
      info->hThread = Kern().OpenProcessHandle(pid);
    }
    return TRUE;
  });
}

// CloseHandle closes process handles and the files that storage opens; handles of other kinds
// have calls of their own.
BOOL CloseHandle(HANDLE object) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    uint32_t value = kernel::ToValue(object);
    kernel::Object* found = Kern().handles().Find(value);
    bool closable = found && (found->type == kernel::ObjectType::Process ||
                              found->type == kernel::ObjectType::File);
    if (!closable) kernel::Refuse(ERROR_INVALID_HANDLE);
    return Kern().handles().Remove(value);
  });
}

namespace {
// The process a process handle names; a bad handle fails the guarded call.
kernel::Process* ProcessOf(HANDLE handle) {
  auto& h = kernel::Require(Kern().handles().Get<kernel::ProcessHandle>(kernel::ToValue(handle)),
                            ERROR_INVALID_HANDLE);
  return Kern().FindProcess(h.pid);
}
}  // namespace

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    kernel::Process* p = ProcessOf(process);
    if (!p) return FALSE;
    Kern().TerminateProcess(p->pid, static_cast<int>(exitCode));
    return TRUE;
  });
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    kernel::Process* p = ProcessOf(process);
    if (!p || !exitCode) return FALSE;
    *exitCode =
        p->state == kernel::ProcessState::Exited ? static_cast<DWORD>(p->exit_code) : STILL_ACTIVE;
    return TRUE;
  });
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  return kernel::Guarded<DWORD>(WAIT_FAILED, [&]() -> DWORD {
    kernel::Process* p = ProcessOf(object);
    if (!p) return WAIT_FAILED;
    uint64_t deadline = Kern().now() + milliseconds;
    auto ended = [p] { return p->state == kernel::ProcessState::Exited; };
    Kern().WaitUntil(
        [&] { return ended() || (milliseconds != INFINITE && Kern().now() >= deadline); });
    return ended() ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
  });
}
