// The state dump's "resources": what the device holds for its programs now (icons, GDI objects,
// image lists, windows, each process's local heap), so that a long run can show nothing grows.
#pragma once
#include <nlohmann/json.hpp>

namespace device {

class Device;

nlohmann::json DumpResources(Device& device);

}  // namespace device
