// The scheduler: exactly one party runs at a time, the driver (the runner's loop or a test) or
// one native process's thread. They pass a baton: a process hands it back whenever it waits,
// and Settle runs every process that can go on until all of them wait again. Simulated
// programs have no thread: the party that settles pumps those with a message waiting.
#include <algorithm>
#include <chrono>

#include "kernel/kernel.h"

namespace kernel {

namespace {
// Guards against a process that never waits: the driver gets control back after this many
// hand-overs within one Settle.
constexpr int kMaxHandOvers = 100000;
}  // namespace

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
  return BatonId();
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
    if (!process || process->has_own_thread() || !process->step) continue;
    if (process->state == ProcessState::Exited) continue;
    any = Pump(*process) || any;
  }
}

void Kernel::RunSimulatedPrograms() {
  if (!next_waiting_) return;  // no window manager: no simulated program has a message
  for (int round = 0; round < kMaxHandOvers; ++round)
    if (!PumpWaitingPrograms()) return;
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
  if (!target || !target->has_own_thread() || BatonId() == pid) return call();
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
  if (real_time_) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  now_ms_ += ms;
  RunSimulatedPrograms();
}

}  // namespace kernel
