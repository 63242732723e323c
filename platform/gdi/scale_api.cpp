// The scale of the code that calls: what the API entries of every floor convert coordinates with.
#include "gdi/api_common.h"

namespace gdi {

namespace {

int ResolveCodeScale(int scale) {
  if (scale != kernel::kProcessScale) return scale;
  device::Device& device = device::Device::Current();
  return device.gdi().ProcessScale(device.kernel().CurrentPid());
}

}  // namespace

int ProcessScale(DWORD pid) {
  return device::Device::Current().gdi().ProcessScale(pid);
}

int CallerScale() {
  return ResolveCodeScale(kernel::ThisThreadsCodeScale().caller);
}

int RunningScale() {
  return ResolveCodeScale(kernel::ThisThreadsCodeScale().running);
}

int ScaleOfDc(HDC dc) {
  const auto* context = Handles().Get<DeviceContext>(kernel::ToValue(dc));
  return context ? context->scale : 1;
}

}  // namespace gdi
