#include <algorithm>

#include "gdi/gdi.h"
#include "kernel/kernel.h"

namespace gdi {

namespace {

// A VGA screen: 480 pixels or more across its narrow side, whichever way it is turned.
constexpr int kVgaNarrowSide = 480;

bool IsHiResAware(kernel::Kernel& kernel, const kernel::Process& process) {
  if (process.description.hi_res_aware) return true;
  const auto* module = kernel.handles().Get<kernel::Module>(kernel::ToValue(process.module));
  return module && kernel::DeclaresHiResAware(module->resources, module->resources_size);
}

}  // namespace

int Gdi::ProcessScale(DWORD pid) {
  if (pid == 0) return 1;
  if (auto kept = process_scales_.find(pid); kept != process_scales_.end()) return kept->second;
  const kernel::Process* process = kernel_.FindProcess(pid);
  if (!process) return 1;
  bool vga = std::min(width(), height()) >= kVgaNarrowSide;
  int scale = vga && !IsHiResAware(kernel_, *process) ? 2 : 1;
  process_scales_[pid] = scale;
  return scale;
}

}  // namespace gdi
