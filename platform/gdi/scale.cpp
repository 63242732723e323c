#include "gdi/scale.h"

#include <algorithm>

#include "device/device.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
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

int Resolve(int scale) {
  if (scale != kernel::kProcessScale) return scale;
  return ProcessScale(device::Device::Current().kernel().CurrentPid());
}

}  // namespace

int Gdi::ProcessScale(DWORD pid) {
  if (pid == 0) return 1;
  if (auto kept = process_scales_.find(pid); kept != process_scales_.end()) return kept->second;
  kernel::Kernel& kernel = device_.kernel();
  const kernel::Process* process = kernel.FindProcess(pid);
  if (!process) return 1;
  bool vga = std::min(width(), height()) >= kVgaNarrowSide;
  int scale = vga && !IsHiResAware(kernel, *process) ? 2 : 1;
  process_scales_[pid] = scale;
  return scale;
}

int ProcessScale(DWORD pid) {
  return device::Device::Current().gdi().ProcessScale(pid);
}

int CallerScale() {
  return Resolve(kernel::ThisThreadsCodeScale().caller);
}

int ScaleOfDc(HDC dc) {
  const auto* context =
      device::Device::Current().kernel().handles().Get<DeviceContext>(kernel::ToValue(dc));
  return context ? context->scale : 1;
}

int RunningScale() {
  return Resolve(kernel::ThisThreadsCodeScale().running);
}

}  // namespace gdi
