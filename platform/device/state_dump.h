// The state dump: what the device shows, as JSON with stable names, for the runner and tests.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace device {

class Device;

// A registry holding less than this (names and data, in bytes) is dumped whole; a larger one
// only in the device's own keys and the keys the caller asks for, so that a dump stays quick
// and small on a device that holds a large registry.
inline constexpr size_t kWholeRegistryDumpBytes = 1 << 20;

// registry_keys: full key paths ("HKEY_LOCAL_MACHINE\SOFTWARE\Apps\...") whose keys and
// sub-keys the registry's part holds besides the device's own keys.
nlohmann::json StateDump(Device& device, const std::vector<std::u16string>& registry_keys = {});
nlohmann::json DumpProcesses(Device& device);
nlohmann::json DumpStarted(Device& device);
nlohmann::json DumpWindows(Device& device);
nlohmann::json DumpRegistry(Device& device, const std::vector<std::u16string>& registry_keys);
// The keys the device image writes itself (the display driver's, the control panel's, the
// shell's file associations): every key that holds a value in the built-in registry.
std::vector<std::u16string> DeviceRegistryKeys(const Device& device);

}  // namespace device
