#include "pocketpc/session.h"

#include <stdexcept>
#include <utility>

#include "kernel/kernel.h"
#include "kernel/text.h"
#include "pocketpc/programs.h"
#include "registry/registry.h"

namespace pocketpc {

namespace {
// The running Velloran that the device's StartUp folder started at boot, if any.
DWORD RunningVelloran(kernel::Kernel& kernel) {
  for (kernel::Process* process : kernel.RunningProcesses())
    if (kernel::EqualsNoCase(process->path, kVelloranPath)) return process->pid;
  return 0;
}
}  // namespace

Session::Session(const device::Options& options) : Session(options, ImageLock(options.image)) {}

Session::Session(const device::Options& options, ImageLock lock) : lock_(std::move(lock)) {
  // A device whose registry lived in memory only would lose every setting when it ends.
  if (std::optional<std::string> unsafe = reg::UnsafeRegistryFile(options.image))
    throw std::runtime_error(*unsafe + ": the device's registry cannot be kept safe; not started");
  device_ = std::make_unique<device::Device>(options);
  kernel::Kernel& kernel = device_->kernel();
  InstallPrograms(*device_);
  device_->Boot();
  // Started once: a second start would only bring the first one's window forward, which a
  // device that has just booted does not do.
  velloran_pid_ = RunningVelloran(kernel);
  if (!velloran_pid_) velloran_pid_ = kernel.StartProcess(kVelloranPath, u"", &start_error_);
  kernel.Settle();
}

// The device's destructor ends every program without running any more of its code.
Session::~Session() = default;

}  // namespace pocketpc
