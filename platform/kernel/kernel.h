// The kernel: checked handles, processes and the programs they run, the device clock, and the
// scheduler that lets exactly one party run at a time: the driver (the runner's loop or a
// test) or one native process thread. Native processes run on threads of their own but hand
// the baton back whenever they wait for input, so everything stays deterministic.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kernel/handles.h"
#include "kernel/hooks.h"
#include "kernel/library.h"
#include "kernel/local_heap.h"
#include "kernel/program.h"
#include "kernel/program_cache.h"
#include <windows.h>

namespace kernel {

using NativeEntry = int(WINAPI*)(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine,
                                 int show);

// A program linked into the runner, started when an executable file names it.
struct NativeProgram {
  std::string name;
  NativeEntry entry = nullptr;
  const uint8_t* resources = nullptr;  // the program's compiled resource file (.res)
  size_t resources_size = 0;
};

// Thrown inside a native process's thread when the process is ended from outside (device
// shut down, battery pulled, TerminateProcess). It unwinds the program's stack without
// running any of its code; it never leaves the process's thread.
struct ProcessTerminated {};

enum class ProcessState { Starting, Running, Waiting, Exited };

// A call that another thread asked a process to make on its own thread (a message sent to one
// of its windows): the program's code always runs on its own process's thread.
struct SentCall {
  std::function<LRESULT()> call;
  LRESULT result = 0;
  bool done = false;
};

// One step of a simulated program: it handles what waits in its queue, one message; false when
// nothing was waiting.
using SimulatedStep = std::function<bool()>;

struct Process {
  DWORD pid = 0;
  std::u16string path;          // device path of the program file
  std::u16string command_line;  // the arguments only
  ProgramDescription description;
  const NativeProgram* native = nullptr;
  std::function<int()> body;   // a process made from a function (tests): runs in place of WinMain
  SimulatedStep step;          // a simulated program: what the kernel pumps it with
  HINSTANCE module = nullptr;  // module handle: the program's resources
  ProcessState state = ProcessState::Starting;
  int exit_code = STILL_ACTIVE;
  DWORD last_error = 0;
  // While Waiting: true once the process can go on.
  std::function<bool()> wake;
  bool terminating = false;
  DWORD resumer = 0;                // who handed this process the baton: a pid, or 0 for the driver
  std::u16string command_buffer;    // the writable command line WinMain receives
  std::vector<SentCall*> incoming;  // sent calls waiting to run on this process's thread
  std::thread thread;

  // A native program (or a test's function) runs on a thread of its own; a simulated one runs
  // on whichever thread pumps it.
  bool has_own_thread() const { return native != nullptr || body != nullptr; }
};

struct StartRecord {
  std::u16string path;
  std::u16string command_line;
  int boot = 1;  // the boot of this run during which it started
};

// The object behind a process handle (CreateProcessW's hProcess); see OpenProcessHandle.
struct ProcessHandle : Object {
  static constexpr ObjectType kType = ObjectType::Process;
  explicit ProcessHandle(DWORD p) : Object(kType), pid(p) {}
  DWORD pid;
};

// The object behind a module handle: a library or a program's resources.
struct Module : Object {
  static constexpr ObjectType kType = ObjectType::Module;
  Module() : Object(kType) {}
  std::u16string name;
  const uint8_t* resources = nullptr;
  size_t resources_size = 0;
  DWORD pid = 0;  // the process whose program file this is, or 0 for a library
};

// What the kernel asks the floors above it; each answer is a single slot that the subsystem
// owning the answer fills (and empties when it goes).
// The program file at a device path, as storage finds it; nullopt when there is none.
using ProgramFileFinder = std::function<std::optional<ProgramFile>(const std::u16string& path)>;
// The earliest device time after `after` at which something falls due (a timer).
using NextWakeUp = std::function<std::optional<uint64_t>(uint64_t after)>;
// The lowest pid, `from` or above, of a process that has a message waiting (the window manager's
// queues, paint requests and due timers); nullopt when no such process is left.
using NextWaiting = std::function<std::optional<DWORD>(DWORD from)>;
// Starts a simulated process (it runs as that process) and returns the step that pumps it.
using SimulatedStarter = std::function<SimulatedStep(Process& process)>;

class Kernel {
 public:
  // real_time: a process that sleeps waits that long on the host too (the runner's window);
  // otherwise only the device clock moves.
  explicit Kernel(bool real_time);
  ~Kernel();

  HandleTable& handles() { return handles_; }
  LocalHeap& heap() { return heap_; }

  // Last error of the calling process (or of the driver).
  DWORD last_error() const;
  void set_last_error(DWORD error);

  // --- Clock -------------------------------------------------------------------------------
  uint64_t now() const { return now_ms_; }
  // Device time passes: timers fire in order, each process runs as they become due.
  void AdvanceTime(uint64_t ms);
  // The calling process sleeps: the clock moves on and other programs run meanwhile.
  void Sleep(uint32_t ms);

  // --- Programs and processes ---------------------------------------------------------------
  void RegisterNativeProgram(NativeProgram program);
  // The native program registered under that name, or null.
  const NativeProgram* FindNativeProgram(const std::string& name) const;
  // Starts the program that the executable file at a device path describes; the process's path
  // is the file's stored name, whatever the case of the path given. Returns the new pid, or 0
  // with the platform's error (file missing, not a program).
  DWORD StartProcess(const std::u16string& path, const std::u16string& command_line,
                     DWORD* error = nullptr);
  // Starts a native process that runs a function on its own thread, as a program would run its
  // WinMain; for tests that need code to run inside a process. Returns the pid.
  DWORD StartFunctionProcess(const std::u16string& path, std::function<int()> body);
  // Ends a process at once; its windows are destroyed and nothing of its code runs.
  void TerminateProcess(DWORD pid, int exit_code);
  // Ends every process (the battery is pulled, or the device resets).
  void TerminateAll();
  // Forgets every process and every handle (the start history stays, marked by boot): the device
  // boots again. Only on the driver thread, after TerminateAll.
  void Reboot();
  // Destroys every object the handles name (the device goes down; subsystems still exist).
  void ClearHandles();
  // Run on the driver thread whenever Settle has finished: every program waits for input again
  // (the device's soft reset and the end of a stylus tap hook in).
  HookList<>& settled_hooks() { return settled_hooks_; }
  // Run when a process has ended, however it ended, before its memory is released: the floors
  // above drop what belonged to it (its windows, timers and queue).
  HookList<DWORD>& process_ended_hooks() { return process_ended_hooks_; }
  void set_program_file_finder(ProgramFileFinder finder) { find_program_file_ = std::move(finder); }
  // Every program file's description, read once while the file stays as it is.
  ProgramDescriptions& program_descriptions() { return program_descriptions_; }
  void set_next_wake_up(NextWakeUp next) { next_wake_up_ = std::move(next); }
  // A simulated program is pumped only when a message waits for it, and the kernel asks only
  // about the processes that have one, so that idle programs cost nothing when the device
  // settles. Without it (no window manager yet) no simulated program is pumped.
  void set_next_waiting(NextWaiting next) { next_waiting_ = std::move(next); }
  void set_simulated_starter(SimulatedStarter starter) { start_simulated_ = std::move(starter); }
  // A library a floor above provides; LoadLibraryW finds it from now on, for the kernel's life.
  void AddLibrary(Library library) { libraries_.push_back(std::move(library)); }
  const std::vector<Library>& libraries() const { return libraries_; }
  // True while the whole device goes down: nothing is activated or told any more.
  bool shutting_down() const { return shutting_down_; }
  Process* FindProcess(DWORD pid);  // null for unknown pids; exited processes are kept
  std::vector<Process*> RunningProcesses();
  // Every program started in this run, across soft resets.
  const std::vector<StartRecord>& start_history() const { return start_history_; }
  // The boots of this run: 1 until the first soft reset.
  int boots() const { return boots_; }
  Process* CurrentProcess();  // the process whose code is running, null for the driver
  DWORD CurrentPid() const;   // that process's pid; 0 for the driver
  HMODULE ModuleOf(DWORD pid);
  // A new handle to a process, owned by the calling process: the one that opens the handle, not
  // the one it names. It goes when its opener ends, and keeps naming its process (for a wait or
  // the exit code) after that one has ended.
  HANDLE OpenProcessHandle(DWORD pid);
  // Called when the last window of a simulated program is gone.
  void ProgramEnded(DWORD pid, int exit_code);

  // --- Scheduling ---------------------------------------------------------------------------
  // Runs every process that can go on until all of them wait for input or have ended.
  void Settle();
  // Called by the running process: waits (handing the baton back) until ready() holds.
  // On the driver thread it settles the other processes and returns ready()'s answer.
  bool WaitUntil(const std::function<bool()>& ready);
  bool OnDriverThread() const;
  // Runs a call on a native process's own thread and returns its result; runs it right here
  // when the caller is that process. Returns 0 when the process ends before running it.
  LRESULT CallInProcess(DWORD pid, const std::function<LRESULT()>& call);
  // Runs the calls other threads have queued for the calling process.
  void RunIncoming();

 private:
  // A new process under the next pid, with the module of its program file; not running yet.
  Process& AddProcess(const std::u16string& path, const NativeProgram* native);
  // A native process's thread starts; it waits for the baton before it runs anything.
  void StartThread(Process& process);
  void ReleaseWhatItHeld(Process& process);

  // --- The scheduler (scheduler.cpp) ----------------------------------------------------------
  void ThreadMain(Process* process);
  // Hands the baton to a process until it comes back (from the driver or another process).
  void RunProcess(Process& process);
  void Park(Process& process);  // process side: hand the baton back until woken
  void JoinExited();
  Process* NextRunnable();
  void RunSimulatedPrograms();
  // One pass over the simulated programs that have a message waiting, in pid order, each pumped
  // until its queue is empty; true when any of them handled a message.
  bool PumpWaitingPrograms();
  bool Pump(Process& process);
  DWORD BatonId() const;  // the calling thread's pid, 0 on the driver thread
  // The simulated process whose code runs now, and the thread it runs on (simulated programs
  // have no thread of their own: they run on whichever thread pumps them).
  struct Acting {
    std::thread::id thread;
    DWORD pid = 0;
  };
  // Runs a simulated process's code on the calling thread as that process.
  template <typename F>
  auto RunAs(DWORD pid, F&& code) {
    struct Restore {
      Acting& acting;
      Acting saved;
      ~Restore() { acting = saved; }
    } restore{acting_, acting_};
    acting_ = Acting{std::this_thread::get_id(), pid};
    return code();
  }

  const bool real_time_;
  HandleTable handles_;
  LocalHeap heap_;  // before the processes: their threads may still release blocks
  uint64_t now_ms_ = 0;
  std::map<std::string, NativeProgram> native_programs_;
  std::map<DWORD, std::unique_ptr<Process>> processes_;
  // The native processes whose thread has not been joined yet, by pid: the only ones the
  // scheduler has to look at to hand the baton on or to join.
  std::vector<Process*> natives_;
  std::vector<StartRecord> start_history_;
  int boots_ = 1;
  DWORD next_pid_ = 0x1001;  // odd, so that no pid is ever a handle value
  DWORD driver_last_error_ = 0;
  bool shutting_down_ = false;
  HookList<> settled_hooks_;
  HookList<DWORD> process_ended_hooks_;
  ProgramFileFinder find_program_file_;
  ProgramDescriptions program_descriptions_;
  NextWakeUp next_wake_up_;
  NextWaiting next_waiting_;
  SimulatedStarter start_simulated_;
  std::vector<Library> libraries_;
  Acting acting_;

  mutable std::mutex mutex_;
  std::condition_variable cv_;
  DWORD baton_ = 0;  // 0: the driver runs; else the pid that runs
  std::map<std::thread::id, DWORD> thread_pids_;
};

}  // namespace kernel
