// The state dump: what the device shows, as JSON with stable names, for the runner and tests.
#pragma once
#include <nlohmann/json.hpp>

namespace device {

class Device;

nlohmann::json StateDump(Device& device);
nlohmann::json DumpProcesses(Device& device);
nlohmann::json DumpStarted(Device& device);
nlohmann::json DumpWindows(Device& device);

}  // namespace device
