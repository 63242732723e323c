// Applies script commands to a running device, one after the other, letting the device settle
// after each: every program runs until it waits for input again. A command that opens a menu
// or a message box leaves it open, so the next command acts inside it, as a person would.
// Device time passes only by `wait`.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "pocketpc/options.h"
#include "pocketpc/script.h"

namespace device {
class Device;
}

namespace pocketpc {

// The registry keys a script's state dump holds when the registry is too large to dump whole
// (Options::state_registry); by default Velloran's key.
using StateRegistryKeys = std::vector<std::string>;

// Applies one command; returns why it could not be applied, or nullopt.
std::optional<std::string> ApplyCommand(device::Device& device, const Command& command,
                                        const StateRegistryKeys& state_registry = {
                                            kVelloranRegistryKey});

// Applies the commands in order and stops at the first that cannot be applied.
std::optional<ScriptError> RunScript(device::Device& device, const std::vector<Command>& commands,
                                     const StateRegistryKeys& state_registry = {
                                         kVelloranRegistryKey});

}  // namespace pocketpc
