// Processes: starting them, finding them, ending them and releasing what they held.
#include "kernel/kernel.h"

namespace kernel {

Kernel::Kernel(bool real_time) : real_time_(real_time) {}

Kernel::~Kernel() {
  for (auto& [pid, process] : processes_)
    if (process->thread.joinable()) process->thread.join();
}

DWORD Kernel::last_error() const {
  DWORD pid = CurrentPid();
  auto it = processes_.find(pid);
  return it == processes_.end() ? driver_last_error_ : it->second->last_error;
}

void Kernel::set_last_error(DWORD error) {
  Process* process = CurrentProcess();
  (process ? process->last_error : driver_last_error_) = error;
}

void Kernel::RegisterNativeProgram(NativeProgram program) {
  native_programs_[program.name] = program;
}

const NativeProgram* Kernel::FindNativeProgram(const std::string& name) const {
  auto it = native_programs_.find(name);
  return it == native_programs_.end() ? nullptr : &it->second;
}

DWORD Kernel::StartProcess(const std::u16string& path, const std::u16string& command_line,
                           DWORD* error) {
  auto fail = [&](DWORD code) {
    if (error) *error = code;
    return DWORD{0};
  };
  std::optional<ProgramFile> file = find_program_file_ ? find_program_file_(path) : std::nullopt;
  if (!file) return fail(ERROR_FILE_NOT_FOUND);
  DWORD described = 0;
  const ProgramDescription* description = program_descriptions_.Describe(*file, &described);
  if (!description) return fail(described);
  const NativeProgram* native = nullptr;
  if (description->kind == ProgramDescription::Kind::Native) {
    native = FindNativeProgram(description->native);
    if (native == nullptr) return fail(ERROR_BAD_FORMAT);
  }

  // The device's loader knows a program by its file's stored name, however it was spelled.
  Process& p = AddProcess(file->stored_path, native);
  p.command_line = command_line;
  p.description = *description;
  start_history_.push_back({path, command_line, boots_});
  if (native) {
    p.command_buffer = command_line;
    StartThread(p);
  } else {
    p.state = ProcessState::Running;
    if (start_simulated_) p.step = RunAs(p.pid, [&] { return start_simulated_(p); });
  }
  if (error) *error = 0;
  return p.pid;
}

DWORD Kernel::StartFunctionProcess(const std::u16string& path, std::function<int()> body) {
  Process& p = AddProcess(path, nullptr);
  p.description.kind = ProgramDescription::Kind::Native;
  p.body = std::move(body);
  start_history_.push_back({path, u"", boots_});
  StartThread(p);
  return p.pid;
}

Process& Kernel::AddProcess(const std::u16string& path, const NativeProgram* native) {
  auto process = std::make_unique<Process>();
  Process& p = *process;
  p.pid = next_pid_;
  next_pid_ += 2;
  p.path = path;
  p.native = native;
  auto module = std::make_unique<Module>();
  module->name = path;
  module->pid = p.pid;
  if (native) {
    module->resources = native->resources;
    module->resources_size = native->resources_size;
  }
  p.module = FromValue<HINSTANCE>(handles_.Add(std::move(module)));
  processes_[p.pid] = std::move(process);
  return p;
}

void Kernel::StartThread(Process& process) {
  natives_.push_back(&process);
  process.thread = std::thread(&Kernel::ThreadMain, this, &process);
}

Process* Kernel::CurrentProcess() {
  return FindProcess(CurrentPid());
}

Process* Kernel::FindProcess(DWORD pid) {
  auto it = processes_.find(pid);
  return it == processes_.end() ? nullptr : it->second.get();
}

std::vector<Process*> Kernel::RunningProcesses() {
  std::vector<Process*> out;
  for (auto& [pid, process] : processes_)
    if (process->state != ProcessState::Exited) out.push_back(process.get());
  return out;
}

HMODULE Kernel::ModuleOf(DWORD pid) {
  Process* process = FindProcess(pid);
  return process ? process->module : nullptr;
}

HANDLE Kernel::OpenProcessHandle(DWORD pid) {
  auto handle = std::make_unique<ProcessHandle>(pid);
  handle->owner = CurrentPid();
  return FromValue<HANDLE>(handles_.Add(std::move(handle)));
}

void Kernel::ProgramEnded(DWORD pid, int exit_code) {
  Process* process = FindProcess(pid);
  if (!process || process->state == ProcessState::Exited || process->has_own_thread()) return;
  process->exit_code = exit_code;
  process->state = ProcessState::Exited;
  ReleaseWhatItHeld(*process);
}

// The process is over: what it held goes, as the device cleans up after a program that never
// destroyed its windows. The floors above drop their part first (windows, timers, queue, tray
// icons), which may free objects of its own; then the handles it still owns (GDI objects, image
// lists, device contexts, registry keys, file searches, the process handles it opened), its
// module and its memory.
void Kernel::ReleaseWhatItHeld(Process& process) {
  process_ended_hooks_.Run(process.pid);
  handles_.RemoveOwnedBy(process.pid);
  handles_.Remove(ToValue(process.module));
  heap_.ReleaseAllOf(process.pid);
}

void Kernel::TerminateProcess(DWORD pid, int exit_code) {
  Process* process = FindProcess(pid);
  if (!process || process->state == ProcessState::Exited) return;
  if (!process->has_own_thread()) {
    ProgramEnded(pid, exit_code);
    return;
  }
  process->exit_code = exit_code;
  process->terminating = true;
  if (BatonId() == pid) throw ProcessTerminated{};
  RunProcess(*process);  // it wakes inside its wait, unwinds and hands the baton back
}

void Kernel::TerminateAll() {
  shutting_down_ = true;
  for (Process* process : RunningProcesses()) TerminateProcess(process->pid, 0);
  JoinExited();
  shutting_down_ = false;
}

void Kernel::Reboot() {
  JoinExited();
  natives_.clear();
  processes_.clear();
  ++boots_;
  ClearHandles();
}

void Kernel::ClearHandles() {
  handles_ = HandleTable();
}

}  // namespace kernel
