// The display driver's escapes (display power) and display modes (rotation).
#include <cstring>

#include "device/device.h"
#include "hardware/hardware.h"
#include "kernel/api_guard.h"
#include "kernel/kernel.h"

namespace {

using kernel::Refuse;

// The escapes answer 1 when done, 0 when the driver does not know the escape, below 0 (with
// the last error set) on bad input.
constexpr int kEscapeFailed = -1;

bool Supports(const hw::Hardware& hardware, DWORD escape) {
  switch (escape) {
    case QUERYESCSUPPORT: return true;
    case SETPOWERMANAGEMENT:
    case GETPOWERMANAGEMENT: return hardware.display_power_escape();
    default: return false;
  }
}

// Copies the caller's input record, refusing one that is missing or too short.
template <typename T>
T InputRecord(int inputSize, LPCSTR input) {
  T record;
  if (!input || inputSize < static_cast<int>(sizeof(record))) Refuse(ERROR_INVALID_PARAMETER);
  std::memcpy(&record, input, sizeof(record));
  return record;
}

int SetPowerManagement(hw::Hardware& hardware, int inputSize, LPCSTR input) {
  auto request = InputRecord<VIDEO_POWER_MANAGEMENT>(inputSize, input);
  if (request.Length < sizeof(request)) Refuse(ERROR_INVALID_PARAMETER);
  switch (request.PowerState) {
    case VideoPowerOn: hardware.SetDisplayOn(true); return 1;
    // Stand-by and suspend darken the display like off does.
    case VideoPowerStandBy:
    case VideoPowerSuspend:
    case VideoPowerOff: hardware.SetDisplayOn(false); return 1;
    default: Refuse(ERROR_INVALID_PARAMETER);
  }
}

int GetPowerManagement(const hw::Hardware& hardware, int outputSize, LPSTR output) {
  if (!output || outputSize < static_cast<int>(sizeof(VIDEO_POWER_MANAGEMENT)))
    Refuse(ERROR_INVALID_PARAMETER);
  VIDEO_POWER_MANAGEMENT answer{sizeof(VIDEO_POWER_MANAGEMENT), 1, hardware.display_power_state()};
  std::memcpy(output, &answer, sizeof(answer));
  return 1;
}

}  // namespace

int ExtEscape(HDC dc, int escape, int inputSize, LPCSTR input, int outputSize, LPSTR output) {
  return kernel::Guarded(kEscapeFailed, [&] {
    device::Device& device = device::Device::Current();
    kernel::Object* object = device.kernel().handles().Find(kernel::ToValue(dc));
    if (!object || object->type != kernel::ObjectType::DeviceContext) Refuse(ERROR_INVALID_HANDLE);
    hw::Hardware& hardware = device.hardware();
    if (!Supports(hardware, static_cast<DWORD>(escape))) return 0;
    switch (escape) {
      case QUERYESCSUPPORT: return Supports(hardware, InputRecord<DWORD>(inputSize, input)) ? 1 : 0;
      case SETPOWERMANAGEMENT: return SetPowerManagement(hardware, inputSize, input);
      case GETPOWERMANAGEMENT: return GetPowerManagement(hardware, outputSize, output);
      default: return 0;
    }
  });
}

// The device has one display, so the device name is not looked at. A null mode record (which
// would ask for the registry's mode) is refused. The call answers with its result code and
// sets no last error; a failure inside the device answers DISP_CHANGE_FAILED.
LONG WINAPI ChangeDisplaySettingsEx(LPCWSTR, LPDEVMODEW devMode, HWND, DWORD flags, LPVOID) {
  return kernel::Guarded<LONG>(DISP_CHANGE_FAILED, [&]() -> LONG {
    if (!devMode || devMode->dmSize != sizeof(DEVMODEW)) return DISP_CHANGE_BADPARAM;
    hw::Hardware& hardware = device::Device::Current().hardware();
    if (flags & CDS_TEST) {
      // Questions: which turns the display can make, and how it stands now.
      if (devMode->dmFields & DM_DISPLAYQUERYORIENTATION)
        devMode->dmDisplayOrientation = hardware.rotatable() ? (DMDO_90 | DMDO_180 | DMDO_270) : 0;
      else if (devMode->dmFields & DM_DISPLAYORIENTATION)
        devMode->dmDisplayOrientation = hardware.orientation();
      return DISP_CHANGE_SUCCESSFUL;
    }
    if (devMode->dmFields & DM_DISPLAYORIENTATION)
      return hardware.Rotate(devMode->dmDisplayOrientation);
    return DISP_CHANGE_SUCCESSFUL;
  });
}
