#include "kernel/kernel.h"

#include <cassert>
#include <algorithm>
#include <chrono>

#include "device/device.h"

namespace kernel {

namespace {
bool IsNative(const Process& p) {
  return p.native != nullptr || p.body != nullptr;
}

// Guards against a process that never waits: the driver gets control back after this many
// hand-overs within one Settle.
constexpr int kMaxHandOvers = 100000;
}  // namespace

Kernel::Kernel(device::Device& device) : device_(device) {}

template <typename F>
auto Kernel::RunAs(DWORD pid, F&& code) {
  struct Restore {
    Acting& acting;
    Acting saved;
    ~Restore() { acting = saved; }
  } restore{acting_, acting_};
  acting_ = Acting{std::this_thread::get_id(), pid};
  return code();
}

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

  auto process = std::make_unique<Process>();
  Process& p = *process;
  p.pid = next_pid_;
  next_pid_ += 2;
  // The device's loader knows a program by its file's stored name, however it was spelled.
  p.path = file->stored_path;
  p.command_line = command_line;
  p.description = *description;
  p.native = native;
  auto module = std::make_unique<Module>();
  module->name = p.path;
  module->pid = p.pid;
  if (native) {
    module->resources = native->resources;
    module->resources_size = native->resources_size;
  }
  p.module = FromValue<HINSTANCE>(handles_.Add(std::move(module)));
  processes_[p.pid] = std::move(process);
  start_history_.push_back({path, command_line, boots_});

  if (native) {
    p.command_buffer = command_line;
    natives_.push_back(&p);
    p.thread = std::thread(&Kernel::ThreadMain, this, &p);
  } else {
    p.state = ProcessState::Running;
    if (start_simulated_) p.step = RunAs(p.pid, [&] { return start_simulated_(p); });
  }
  if (error) *error = 0;
  return p.pid;
}

DWORD Kernel::StartFunctionProcess(const std::u16string& path, std::function<int()> body) {
  auto process = std::make_unique<Process>();
  Process& p = *process;
  p.pid = next_pid_;
  next_pid_ += 2;
  p.path = path;
  p.description.kind = ProgramDescription::Kind::Native;
  p.body = std::move(body);
  auto module = std::make_unique<Module>();
  module->name = path;
  module->pid = p.pid;
  p.module = FromValue<HINSTANCE>(handles_.Add(std::move(module)));
  processes_[p.pid] = std::move(process);
  start_history_.push_back({path, u"", boots_});
  natives_.push_back(&p);
  p.thread = std::thread(&Kernel::ThreadMain, this, &p);
  return p.pid;
}

void Kernel::ThreadMain(Process* process) {
  {
    std::unique_lock lock(mutex_);
    thread_pids_[std::this_thread::get_id()] = process->pid;
    cv_.wait(lock, [&] { return baton_ == process->pid; });
  }
  int code = process->exit_code;
  if (!process->terminating) {
    process->state = ProcessState::Running;
    try {
      code = process->body ? process->body()
                           : process->native->entry(process->module, nullptr,
                                                    process->command_buffer.data(), SW_SHOW);
    } catch (const ProcessTerminated&) {
      code = process->exit_code;
    }
  }
  ReleaseWhatItHeld(*process);
  process->exit_code = code;
  process->state = ProcessState::Exited;
  std::unique_lock lock(mutex_);
  thread_pids_.erase(std::this_thread::get_id());
  baton_ = process->resumer;
  cv_.notify_all();
}

void Kernel::RunProcess(Process& process) {
  DWORD me = BatonId();
  {
    std::unique_lock lock(mutex_);
    process.resumer = me;
    baton_ = process.pid;
    cv_.notify_all();
    cv_.wait(lock, [&] { return baton_ == me; });
  }
  JoinExited();
}

void Kernel::Park(Process& process) {
  {
    std::unique_lock lock(mutex_);
    baton_ = process.resumer;
    cv_.notify_all();
    cv_.wait(lock, [&] { return baton_ == process.pid; });
  }
  if (process.terminating) throw ProcessTerminated{};
}

void Kernel::JoinExited() {
  std::erase_if(natives_, [](Process* process) {
    if (process->state != ProcessState::Exited) return false;
    if (process->thread.get_id() == std::this_thread::get_id()) return false;
    if (process->thread.joinable()) process->thread.join();
    return true;
  });
}

bool Kernel::OnDriverThread() const {
  return BatonId() == 0;
}

DWORD Kernel::BatonId() const {
  std::unique_lock lock(mutex_);
  auto it = thread_pids_.find(std::this_thread::get_id());
  return it == thread_pids_.end() ? 0 : it->second;
}

DWORD Kernel::CurrentPid() const {
  if (acting_.pid && acting_.thread == std::this_thread::get_id()) return acting_.pid;
  DWORD pid = BatonId();
  return pid ? pid : driver_pid_;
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
  if (!process || process->state == ProcessState::Exited || IsNative(*process)) return;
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
  if (!IsNative(*process)) {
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

Process* Kernel::NextRunnable() {
  for (Process* process : natives_) {
    if (process->state == ProcessState::Starting) return process;
    if (process->state == ProcessState::Waiting && process->wake && process->wake()) return process;
  }
  return nullptr;
}

bool Kernel::Pump(Process& process) {
  bool any = false;
  RunAs(process.pid, [&] {
    while (process.state != ProcessState::Exited && process.step()) any = true;
  });
  return any;
}

// A process that gets a message while the pass goes on is pumped in the same pass when its pid
// comes later, and in the next pass otherwise.
bool Kernel::PumpWaitingPrograms() {
  bool any = false;
  for (DWORD from = 0;;) {
    std::optional<DWORD> pid = next_waiting_(from);
    if (!pid) return any;
    from = *pid + 1;
    Process* process = FindProcess(*pid);
    if (!process || IsNative(*process) || !process->step) continue;
    if (process->state == ProcessState::Exited) continue;
    any = Pump(*process) || any;
  }
}

bool Kernel::PumpEveryProgram() {
  bool any = false;
  for (Process* process : RunningProcesses())
    if (!IsNative(*process) && process->step) any = Pump(*process) || any;
  return any;
}

void Kernel::RunSimulatedPrograms() {
  for (int round = 0; round < kMaxHandOvers; ++round) {
    bool any = next_waiting_ ? PumpWaitingPrograms() : PumpEveryProgram();
    if (!any) return;
  }
}

void Kernel::Settle() {
  for (int i = 0; i < kMaxHandOvers; ++i) {
    RunSimulatedPrograms();
    Process* process = NextRunnable();
    if (!process) break;
    RunProcess(*process);
  }
  if (OnDriverThread()) settled_hooks_.Run();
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

bool Kernel::WaitUntil(const std::function<bool()>& ready) {
  Process* process = FindProcess(BatonId());
  if (!process) {  // the driver: let everyone else run, then look
    Settle();
    return ready();
  }
  for (;;) {
    RunIncoming();
    if (ready()) return true;
    if (process->terminating) throw ProcessTerminated{};
    process->wake = [process, &ready] { return !process->incoming.empty() || ready(); };
    process->state = ProcessState::Waiting;
    Park(*process);
    process->state = ProcessState::Running;
    process->wake = nullptr;
  }
}

void Kernel::RunIncoming() {
  Process* process = FindProcess(BatonId());
  if (!process) return;
  while (!process->incoming.empty()) {
    SentCall* sent = process->incoming.front();
    process->incoming.erase(process->incoming.begin());
    sent->result = sent->call();
    sent->done = true;
  }
}

LRESULT Kernel::CallInProcess(DWORD pid, const std::function<LRESULT()>& call) {
  Process* target = FindProcess(pid);
  if (!target || !IsNative(*target) || BatonId() == pid) return call();
  if (target->state == ProcessState::Exited || target->terminating) return 0;
  SentCall sent{call};
  target->incoming.push_back(&sent);
  for (int i = 0; i < kMaxHandOvers && !sent.done; ++i) {
    if (target->state == ProcessState::Exited) break;
    RunProcess(*target);
  }
  if (!sent.done) {  // the process ended (or never waits): the call is dropped
    auto& queue = target->incoming;
    queue.erase(std::remove(queue.begin(), queue.end(), &sent), queue.end());
  }
  return sent.result;
}

void Kernel::AdvanceTime(uint64_t ms) {
  uint64_t target = now_ms_ + ms;
  Settle();
  // The clock moves from one wake-up to the next, each strictly later than the last, so every
  // timer due by the target fires at its own time and in order, however long the wait.
  for (;;) {
    std::optional<uint64_t> due = next_wake_up_ ? next_wake_up_(now_ms_) : std::nullopt;
    if (!due || *due > target) break;
    now_ms_ = *due;
    Settle();
  }
  now_ms_ = target;
  Settle();
}

void Kernel::Sleep(uint32_t ms) {
  if (OnDriverThread()) {
    AdvanceTime(ms);
    return;
  }
  if (device_.options().real_time) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  now_ms_ += ms;
  RunSimulatedPrograms();
}

}  // namespace kernel
