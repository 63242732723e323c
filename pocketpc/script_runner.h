// Applies script commands to a running device, one after the other, letting the device settle
// after each: every program runs until it waits for input again. A command that opens a menu
// or a message box leaves it open, so the next command acts inside it, as a person would.
// Device time passes only by `wait`.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "pocketpc/script.h"

namespace device {
class Device;
}

namespace pocketpc {

// Applies one command; returns why it could not be applied, or nullopt.
std::optional<std::string> ApplyCommand(device::Device& device, const Command& command);

// Applies the commands in order and stops at the first that cannot be applied.
std::optional<ScriptError> RunScript(device::Device& device, const std::vector<Command>& commands);

}  // namespace pocketpc
